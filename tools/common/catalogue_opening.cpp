#include "catalogue_opening.h"

#include <arcbridge/catalogue/CFileManger.h>
#include <arcbridge/interface/host_text.h>

#include <filesystem>
#include <system_error>

namespace hostkit {

std::wstring firstVolume(const std::wstring& archive) {
    const auto dot = archive.rfind(L'.');
    if (dot == std::wstring::npos || dot + 1 == archive.size()) {
        return archive;
    }
    const std::wstring number = archive.substr(dot + 1);
    if (number == L"001" || number.find_first_not_of(L"0123456789") != std::wstring::npos) {
        return archive;
    }
    const std::wstring first = archive.substr(0, dot + 1) + L"001";
    std::error_code error;
    return std::filesystem::is_regular_file(arcbridge::toUtf8(first), error) ? first : archive;
}

const bit7z::BitInFormat* catalogueFormat(const std::wstring& archive, bit7z::Bit7zLibrary* library) {
    return CFileManger::getArchiveFormat_s(archive, library);
}

Failure notAnArchive(const std::wstring& archive) { return {-2, L"没有支持的解压的格式", archive}; }

}  // namespace hostkit
