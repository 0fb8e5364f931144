// What the engine asks while it writes an archive anew from its own old entries, some left
// out and some renamed: nothing is read from disk and no entry is compressed again, so the old
// entries are copied as they are stored (encrypted ones stay encrypted). A renamed entry takes
// every property but its path from the old archive, as the engine's own tool does.
#pragma once

#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/compress/editplan.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <vector>

namespace bit7z::compress {

class EditCallback final : public engine::ComObject<engine::IArchiveUpdateCallback, engine::IArchiveUpdateCallbackFile,
                                                    engine::ICryptoGetTextPassword2, engine::ICryptoGetTextPassword> {
public:
    // The password the old archive was opened with, or the one of its encrypted entries, also
    // protects what the engine packs again (a solid block that loses an entry) and the new
    // listing, where the format encrypts it. repacks: the engine packs some old data anew;
    // without it no password is asked for, as copying encrypted entries needs none.
    EditCallback(const BitAbstractArchiveHandler& handler, const BitInputArchive& old, std::vector<KeptEntry> entries,
                 bool repacks);

    std::uint32_t entriesCount() const noexcept { return static_cast<std::uint32_t>(entries_.size()); }
    void rethrowError() const { scope_.rethrowError(); }
    // Whether an entry kept is encrypted.
    bool holdsEncrypted() const noexcept { return encrypted_; }
    // The password the edit used (given, known from the opening, or asked for), without asking.
    std::wstring passwordUsed();

    engine::HRESULT SetTotal(std::uint64_t total) noexcept override;
    engine::HRESULT SetCompleted(const std::uint64_t* completed) noexcept override;
    engine::HRESULT GetUpdateItemInfo(std::uint32_t index, std::int32_t* newData, std::int32_t* newProperties,
                                      std::uint32_t* indexInArchive) noexcept override;
    engine::HRESULT GetProperty(std::uint32_t index, engine::PROPID propId,
                                engine::PROPVARIANT* value) noexcept override;
    engine::HRESULT GetStream(std::uint32_t index, engine::ISequentialInStream** stream) noexcept override;
    engine::HRESULT SetOperationResult(std::int32_t result) noexcept override;
    engine::HRESULT GetStream2(std::uint32_t index, engine::ISequentialInStream** stream,
                               std::uint32_t notifyOp) noexcept override;
    // Each entry copied reaches the file callback by its path in the new archive.
    engine::HRESULT ReportOperation(std::uint32_t indexType, std::uint32_t index,
                                    std::uint32_t notifyOp) noexcept override;
    engine::HRESULT CryptoGetTextPassword2(std::int32_t* passwordIsDefined, engine::BSTR* password) noexcept override;
    engine::HRESULT CryptoGetTextPassword(engine::BSTR* password) noexcept override;

private:
    archive::CallbackScope scope_;
    const BitInputArchive& old_;
    std::vector<KeptEntry> entries_;
    // Position in entries_ of each old index kept.
    std::vector<std::uint32_t> positionOf_;
    bool encrypted_ = false;
    bool protected_ = false;
    bool repacks_ = false;
};

}  // namespace bit7z::compress
