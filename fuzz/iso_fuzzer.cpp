// Our own reading of ISO 9660 directory records on arbitrary images: the input is the image
// from its volume descriptors on (sector 16; the system area before it is never read). Every
// read stays inside the image, the walk ends, and every file it gives has data and a path of
// plain components.
#include "bit7z/archive/isorecords.hpp"
#include "fuzz/support.h"

#include <cstring>

namespace {

constexpr std::uint64_t kSystemArea = 16 * 2048;

void checkPath(const std::string& path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string component =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (component.empty() || component == "." || component == "..") {
            fuzz::finding("an empty, \".\" or \"..\" component in an ISO path");
        }
        if (slash == std::string::npos) {
            return;
        }
        start = slash + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = [&](std::uint64_t offset, char* into, std::size_t count) {
        if (offset < kSystemArea) {
            return false;
        }
        const std::uint64_t at = offset - kSystemArea;
        if (at > size || count > size - at) {
            return false;
        }
        std::memcpy(into, data + at, count);
        return true;
    };
    for (const bit7z::archive::IsoFile& file : bit7z::archive::readIsoFiles(read)) {
        if (file.size == 0) {
            fuzz::finding("an ISO file without data among those that share data");
        }
        checkPath(file.path);
    }
    return 0;
}
