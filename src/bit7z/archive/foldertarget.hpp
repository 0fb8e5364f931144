// Extraction into a folder: each entry at its safe place under the folder, folders recreated,
// existing files replaced (or as the overwrite question's answer says), links written as
// regular files, modification times restored. An
// entry that cannot be created (isEntryFailure) is skipped and the run goes on without it.
#pragma once

#include "bit7z/archive/extractcallback.hpp"
#include "bit7z/archive/outputfolder.hpp"
#include "bit7z/archive/overwritequestion.hpp"
#include "bit7z/streams/fileoutstream.hpp"

#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bit7z::archive {

class FolderTarget final : public ExtractTarget {
public:
    // ask: the overwrite question's callback, or empty to replace files without asking.
    FolderTarget(engine::IInArchive& archive, const std::wstring& outDir, const std::wstring& archivePath,
                 const OverwriteCallback& ask = {});

    engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) override;
    void close(std::uint32_t index, bool ok) override;
    void finish() override;

    // After a failed run: whether writing into the folder is what failed, and removal of the
    // files whose data did not come out whole: the one being written when the run ended and
    // those the engine found damaged (a truncated file passes for a good one).
    bool writeFailed() const noexcept;
    void dropUnsound();
    // After the run: throws the failure of the first entry that was skipped, if any.
    void throwIfSkipped() const;

private:
    // Runs a step that creates the entry at components. False when the entry is skipped;
    // other failures are remembered as a failed write and thrown.
    template <class Step>
    bool creating(const std::vector<std::string>& components, Step&& step);
    // The entry's file, under the name the question's answer gives it (components changed to
    // it); -1 when the entry is skipped.
    int createFile(std::vector<std::string>& components);

    engine::IInArchive& archive_;
    OutputFolder folder_;
    OverwriteQuestion question_;
    std::wstring unnamed_;
    engine::ComPtr<streams::FileOutStream> file_;
    std::vector<std::string> filePath_;
    std::vector<std::vector<std::string>> damaged_;
    bool writeFailed_ = false;
    std::optional<BitSkippedItems> skipped_;
    // Folder times are set last: writing into a folder changes its time.
    std::vector<std::pair<std::vector<std::string>, timespec>> folderTimes_;
};

}  // namespace bit7z::archive
