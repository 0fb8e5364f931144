// Output that reaches its folder only when the engine is done: the items are written into a
// fresh hidden folder inside the output folder (the same file system, so each move into place
// is a rename), then moved into place by name. Whatever is still in the hidden folder is
// removed when this object goes, entries that could not take their place included.
#pragma once

#include "bit7z/archive/outputfolder.hpp"

#include <optional>
#include <string>

namespace bit7z::archive {

class CheckedOutput {
public:
    // Creates the output folder when missing, and the hidden folder in it; throws BitException
    // when it cannot.
    explicit CheckedOutput(const std::wstring& outDir);
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;
    ~CheckedOutput();

    // Where the items are written first.
    const std::wstring& stagingPath() const noexcept { return stagingPath_; }
    // Moves what the hidden folder holds into the output folder (OutputFolder::moveInFrom),
    // asking the question before a file is replaced; gives the failure of the first entry
    // that could not take its place.
    std::optional<BitSkippedItems> moveIntoPlace(const OverwriteQuestion& question);
    // The output folder itself.
    OutputFolder& folder() noexcept { return output_; }

private:
    OutputFolder output_;
    std::string stagingName_;
    std::wstring stagingPath_;
};

}  // namespace bit7z::archive
