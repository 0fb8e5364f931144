#include "operations/locate.h"

#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "formats/detection.h"
#include "formats/path_extension.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "session/messages.h"

namespace arcbridge::operations {

std::wstring firstVolume(const std::wstring& archive) {
    const bit7z::BitInFormat* format = formats::fileType(archive, ExtensionOnly, false);
    if (!format || *format != bit7z::BitFormat::Split) {
        return {};
    }
    if (formats::pathExtension(archive) == L"001") {
        return archive;
    }
    // A path without any dot (a bare number) is its own extension: the candidate is "001" alone.
    const std::wstring candidate = platform::withDetectionExtension(archive, L"001");
    return platform::pathExists(candidate) ? candidate : std::wstring();
}

const bit7z::BitInFormat* detectFormat(const std::wstring& path, Detection detection) {
    return detection == Detection::WholeArchive ? formats::wholeArchiveFormat(path) : formats::formatByContent(path);
}

bool isDiskImage(const Session& session, const std::wstring& path) {
    const bit7z::BitInFormat* format = formats::wholeArchiveFormat(path);
    if (format == nullptr || *format != bit7z::BitFormat::Dmg) {
        return false;
    }
    try {
        const bit7z::BitArchiveReader image(*session.library, path, bit7z::BitFormat::Dmg);
        return true;
    } catch (const bit7z::BitException&) {
        return false;
    }
}

const bit7z::BitInFormat* detectInto(Session& session, const std::wstring& path, Detection detection) {
    session.inFormat = detectFormat(path, detection);
    return session.inFormat;
}

Located locate(Session& session, std::wstring archive, Detection detection, EngineFallback fallback) {
    Located found;
    if (std::wstring first = firstVolume(archive); !first.empty()) {
        found.splitVolume = true;
        archive = std::move(first);
    }
    session.inFormat = detectFormat(archive, detection);
    if (session.inFormat == nullptr && fallback == EngineFallback::Yes) {
        session.inFormat = formats::recognisedByEngine(*session.library, archive);
    }
    found.archive = std::move(archive);
    found.format = session.inFormat;
    return found;
}

void reportUnsupportedFormat(Session& session, const std::wstring& archive) {
    session.Report(-2, messages::kUnsupportedFormat, archive);
}

}  // namespace arcbridge::operations
