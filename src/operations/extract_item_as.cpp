// One entry of an interactive extraction written under a name of the host's.
#include "bit7z/bitinputarchive.hpp"
#include "operations/interactive.h"

namespace arcbridge::operations {

void extractItemAs(Session& session, bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                   std::wstring folder, const std::wstring& entryPath, const std::wstring& finalName) {
    if (!extractor) {
        return;
    }
    // Written into a hidden folder of its own inside folder, so that no file of the host's is
    // replaced under the entry's own name; on the same file system, the move to the final name
    // is a rename, which replaces a file there at once or not at all, as the overwrite question
    // says.
    bit7z::BitInputArchive(*extractor, archive).extractItemAs(folder, index, entryPath, finalName);
    if (session.fileNameDoneExCallback) {
        session.fileNameDoneExCallback(false);
    }
}

}  // namespace arcbridge::operations
