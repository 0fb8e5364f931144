// What the engine asks while it writes an archive: which entries are new, their properties and
// data (from disk, or decoded from an archive written anew), the password, and where the work
// stands. Every entry point runs under the call's
// scope, so reports reach the handler's callbacks one at a time and no exception unwinds into
// the engine; the compressor rethrows a kept exception once the engine has returned.
#pragma once

#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/compress/decodedentries.hpp"
#include "bit7z/compress/itemproperty.hpp"
#include "bit7z/compress/updatelist.hpp"
#include "bit7z/compress/walkfolder.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace bit7z::compress {

// The inputs that changed while they were read, and those left out, each as a sentence that
// names the file; filled from the engine's threads.
class InputProblems {
public:
    void add(std::string problem);
    std::vector<std::string> list() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> problems_;
};

class UpdateCallback final : public engine::ComObject<engine::IArchiveUpdateCallback, engine::ICryptoGetTextPassword2,
                                                      engine::ICryptoGetTextPassword> {
public:
    // keepGoing: a file that cannot be read is left out and listed, rather than failing the
    // archive.
    // owners: the format keeps owners, hard links and times to the nanosecond (tar).
    UpdateCallback(const BitAbstractArchiveHandler& handler, std::vector<UpdateEntry> entries, bool keepGoing,
                   bool owners)
        : scope_(handler), entries_(std::move(entries)), keepGoing_(keepGoing) {
        if (owners) {
            owners_.emplace();
        }
    }
    // Every entry new, with the data and properties of the decoded one at its index.
    UpdateCallback(const BitAbstractArchiveHandler& handler, const DecodedEntries& decoded)
        : scope_(handler), decoded_(&decoded) {}

    std::uint32_t entriesCount() const noexcept {
        return decoded_ != nullptr ? decoded_->count() : static_cast<std::uint32_t>(entries_.size());
    }
    // The engine call, run so that the caller's callbacks are made on its own thread.
    void runEngine(const std::function<void()>& engineCall) { scope_.runEngine(engineCall); }
    bool stopRequested() const noexcept { return scope_.stopRequested(); }
    // Rethrows what a caller's callback threw while the engine ran.
    void rethrowError() const { scope_.rethrowError(); }
    // What changed as it was read or was left out, once the engine has returned.
    std::vector<std::string> inputProblems() const { return problems_->list(); }

    engine::HRESULT SetTotal(std::uint64_t total) noexcept override;
    engine::HRESULT SetCompleted(const std::uint64_t* completed) noexcept override;
    engine::HRESULT GetUpdateItemInfo(std::uint32_t index, std::int32_t* newData, std::int32_t* newProperties,
                                      std::uint32_t* indexInArchive) noexcept override;
    engine::HRESULT GetProperty(std::uint32_t index, engine::PROPID propId,
                                engine::PROPVARIANT* value) noexcept override;
    engine::HRESULT GetStream(std::uint32_t index, engine::ISequentialInStream** stream) noexcept override;
    engine::HRESULT SetOperationResult(std::int32_t result) noexcept override;
    engine::HRESULT CryptoGetTextPassword2(std::int32_t* passwordIsDefined, engine::BSTR* password) noexcept override;
    engine::HRESULT CryptoGetTextPassword(engine::BSTR* password) noexcept override;

private:
    // The disk item written at the index, or null.
    const InputItem* newItem(std::uint32_t index) const noexcept;
    bool isNew(std::uint32_t index) const noexcept;
    // The data of a new item; null for a folder, and for a file left out. Throws BitException
    // naming a file that cannot be read.
    engine::ComPtr<engine::ISequentialInStream> openItem(const InputItem& item);

    archive::CallbackScope scope_;
    std::vector<UpdateEntry> entries_;
    const DecodedEntries* decoded_ = nullptr;
    bool keepGoing_ = false;
    FolderOpener opener_;
    std::optional<OwnerNames> owners_;
    std::shared_ptr<InputProblems> problems_ = std::make_shared<InputProblems>();
};

}  // namespace bit7z::compress
