// Format detection by content, by extension, or both, and the one rule built from them.
#include "formats/detection.h"

#include "bit7z/bitformattable.hpp"
#include "formats/format_lookup.h"
#include "formats/lower_case.h"
#include "formats/path_extension.h"
#include "formats/signature_detection.h"
#include "platform/path_parts.h"

#include <algorithm>

namespace arcbridge::formats {

namespace {

const bit7z::BitInFormat* bySignature(const std::wstring& path) {
    const std::wstring name = detectSignatureName(path);
    return name.empty() ? nullptr : formatByName(name);
}

// Every code unit a decimal digit; the empty text qualifies.
bool allDigits(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

}  // namespace

std::wstring pathExtension(const std::wstring& path) {
    return lowerCase(std::wstring(platform::detectionExtension(path)));
}

const bit7z::BitInFormat* fileType(const std::wstring& path, FileTypeMode mode, bool preferSignature) {
    switch (mode) {
    case SignatureFirst: {
        const bit7z::BitInFormat* signature = bySignature(path);
        const bit7z::BitInFormat* extension = formatByExtension(pathExtension(path));
        if (extension != nullptr && *extension == bit7z::BitFormat::Split) {
            return preferSignature ? signature : extension;
        }
        return signature != nullptr ? signature : extension;
    }
    case SignatureOnly: return bySignature(path);
    default: {
        const std::wstring extension = pathExtension(path);
        if (const bit7z::BitInFormat* format = formatByExtension(extension)) {
            return format;
        }
        // A numbered volume such as .002 or .017, or a name ending in a dot.
        return allDigits(extension) ? &bit7z::BitFormat::Split : nullptr;
    }
    }
}

const bit7z::BitInFormat* formatByNameAlone(const std::wstring& path) {
    // The file-name extension, as the extraction names these formats.
    const bit7z::BitInFormat* named = formatByExtension(lowerCase(std::wstring(platform::fileExtension(path))));
    return named != nullptr && bit7z::BitFormatTable::has(named->value(), bit7z::BitFormatTable::ByExtensionOnly)
               ? named
               : nullptr;
}

const bit7z::BitInFormat* formatByContent(const std::wstring& path) {
    const bit7z::BitInFormat* format = fileType(path, SignatureOnly, false);
    return format != nullptr ? format : fileType(path, ExtensionOnly, false);
}

const bit7z::BitInFormat* archiveFormat(const std::wstring& path, const bit7z::Bit7zLibrary* engine) {
    if (const bit7z::BitInFormat* named = formatByNameAlone(path)) {
        return named;
    }
    if (const bit7z::BitInFormat* format = formatByContent(path)) {
        return format;
    }
    return engine != nullptr ? recognisedByEngine(*engine, path) : nullptr;
}

const bit7z::BitInFormat* wholeArchiveFormat(const std::wstring& path) {
    const bit7z::BitInFormat* format = archiveFormat(path, nullptr);
    return format != nullptr && *format == bit7z::BitFormat::Iso ? &bit7z::BitFormat::Auto : format;
}

}  // namespace arcbridge::formats
