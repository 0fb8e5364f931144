#include "operations/staged_files.h"

#include "platform/random.h"
#include "platform/utf8.h"

#include <filesystem>
#include <system_error>

namespace arcbridge::operations {

bool isWrittenFile(const std::wstring& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ignored;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(arcbridge::platform::toUtf8(path), ignored));
}

std::wstring randomFolderName() { return platform::fromUtf8(platform::randomName(16)); }

}  // namespace arcbridge::operations
