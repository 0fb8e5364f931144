// The catalogue's format detection members, answered by formats/.
#include "catalogue/CFileManger.h"
#include "formats/detection.h"
#include "formats/extension_hash.h"
#include "formats/format_lookup.h"

const bit7z::BitInFormat* CFileManger::getFileType_s(const std::wstring& path, FileTypeMode mode,
                                                     bool preferSignature) {
    return arcbridge::formats::fileType(path, mode, preferSignature);
}

const bit7z::BitInFormat* CFileManger::getFileType(const std::wstring& path, FileTypeMode mode, bool preferSignature) {
    return getFileType_s(path, mode, preferSignature);
}

const bit7z::BitInFormat* CFileManger::getArchiveFormat_s(const std::wstring& path, bit7z::Bit7zLibrary* library) {
    return arcbridge::formats::archiveFormat(path, library);
}

const bit7z::BitInFormat* CFileManger::StringToEnum(std::wstring name) {
    return arcbridge::formats::formatByName(std::move(name));
}

const bit7z::BitInFormat* CFileManger::findFormatByExtension(const std::wstring& extension) {
    return arcbridge::formats::formatByExtension(extension);
}

std::uint64_t CFileManger::str_hash(const wchar_t* text) {
    return arcbridge::formats::extensionHash(text ? std::wstring_view(text) : std::wstring_view());
}
