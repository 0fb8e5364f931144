// The mapping of an entry path to its place under the output folder, and the creation of the
// file there. A link planted in the output folder points outside it; whatever the entry path
// says, nothing may appear outside the output folder, through that link or otherwise.
#include "bit7z/archive/safepath.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "fuzz/support.h"

#include <unistd.h>

namespace {

void checkComponents(const std::vector<std::string>& components) {
    for (const auto& component : components) {
        if (component.empty() || component == "." || component == "..") {
            fuzz::finding("an empty, \".\" or \"..\" component");
        }
        if (component.find('/') != std::string::npos || component.find('\0') != std::string::npos) {
            fuzz::finding("a component holding \"/\" or a zero byte, which the file system reads differently");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::fs::path& scratch = fuzz::scratch();
    const fuzz::fs::path root = scratch / "root";
    const fuzz::fs::path outside = scratch / "outside";
    fuzz::fs::create_directories(root);
    fuzz::fs::create_directories(outside);
    std::error_code ignored;
    fuzz::fs::create_directory_symlink(outside, root / "link", ignored);
    fuzz::fs::create_directory_symlink(outside, root / "l", ignored);

    const std::wstring entryPath = fuzz::nameFrom(data, size);
    const std::vector<std::string> components = bit7z::archive::safeComponents(entryPath);
    checkComponents(components);
    if (!components.empty()) {
        try {
            bit7z::disk::OutputFolder folder(fuzz::wide(root));
            const int fd = folder.createFile(components);
            ::close(fd);
        } catch (const bit7z::BitException&) {
            // Names the file system refuses (too long, say) fail cleanly.
        }
    }
    fuzz::requireOnly(scratch, {"root", "outside"});
    if (!fuzz::fs::is_empty(outside)) {
        fuzz::finding("a file was written through a link to outside the output folder");
    }
    fuzz::clearFolder(root);
    return 0;
}
