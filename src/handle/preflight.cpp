// The handle's pre-flight members: first volume, format detection, the default output folder.
#include "handle/FileBit7zHandle.h"
#include "operations/extraction.h"
#include "operations/locate.h"
#include "platform/path_parts.h"

std::wstring FileBit7zHandle::FindFirstVolume(std::wstring archive) {
    return arcbridge::operations::firstVolume(archive);
}

std::wstring FileBit7zHandle::FileExtension(std::wstring path) {
    return std::wstring(arcbridge::platform::fileExtension(path));
}

const bit7z::BitInFormat* FileBit7zHandle::DetectArchiveFormat(const std::wstring& archive) {
    inFormat = arcbridge::operations::detectFormat(archive, arcbridge::operations::Detection::WholeArchive);
    return inFormat;
}

const bit7z::BitInFormat* FileBit7zHandle::DetectPlainFormat(const std::wstring& archive) {
    inFormat = arcbridge::operations::detectFormat(archive, arcbridge::operations::Detection::Plain);
    return inFormat;
}

void FileBit7zHandle::ReportUnsupportedFormat(const std::wstring& archive) {
    arcbridge::operations::reportUnsupportedFormat(*this, archive);
}

void FileBit7zHandle::ApplyDefaultOutputFolder(std::wstring& outDir) {
    arcbridge::operations::applyDefaultOutputFolder(outDir);
}
