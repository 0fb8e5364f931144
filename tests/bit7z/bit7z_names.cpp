#include "bit7z_names.h"

#include "bit7z/bitarchivereader.hpp"
#include "bit7z_support.h"

#include <algorithm>

namespace bit7ztest {

std::vector<std::string> namesOf(const fixtures::fs::path& archive, const std::wstring& encoding, std::wstring* used) {
    const bit7z::BitArchiveReader reader(engine(), archive.wstring(), bit7z::BitFormat::Auto, L"", encoding);
    std::vector<std::string> names;
    for (const bit7z::BitArchiveItem& item : reader.archive().items()) {
        std::string path = fixtures::narrow(item.path());
        std::replace(path.begin(), path.end(), '\\', '/');
        names.push_back(path);
    }
    if (used != nullptr) {
        *used = reader.nameEncoding();
    }
    return names;
}

}  // namespace bit7ztest
