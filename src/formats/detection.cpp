// Format detection by content, by extension, or both.
#include "catalogue/CFileManger.h"
#include "formats/lower_case.h"
#include "formats/path_extension.h"
#include "formats/signature_detection.h"
#include "platform/path_parts.h"

std::wstring arcbridge::formats::pathExtension(const std::wstring& path) {
    return lowerCase(std::wstring(arcbridge::platform::detectionExtension(path)));
}

const bit7z::BitInFormat* CFileManger::getFileType_s(const std::wstring& path, FileTypeMode mode,
                                                     bool preferSignature) {
    const auto bySignature = [&path] {
        const std::wstring name = detectSignatureName(path);
        return name.empty() ? nullptr : StringToEnum(name);
    };
    switch (mode) {
    case SignatureFirst: {
        const bit7z::BitInFormat* signature = bySignature();
        const bit7z::BitInFormat* extension = findFormatByExtension(arcbridge::formats::pathExtension(path));
        if (extension != nullptr && *extension == bit7z::BitFormat::Split) {
            return preferSignature ? signature : extension;
        }
        return signature != nullptr ? signature : extension;
    }
    case SignatureOnly: return bySignature();
    default: {
        const std::wstring extension = arcbridge::formats::pathExtension(path);
        if (const bit7z::BitInFormat* format = findFormatByExtension(extension)) {
            return format;
        }
        // A numbered volume such as .002 or .017, or a name ending in a dot.
        return isAllNum_s(extension) ? &bit7z::BitFormat::Split : nullptr;
    }
    }
}

const bit7z::BitInFormat* CFileManger::getFileType(const std::wstring& path, FileTypeMode mode, bool preferSignature) {
    return getFileType_s(path, mode, preferSignature);
}
