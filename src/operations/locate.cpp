#include "operations/locate.h"

#include "catalogue/CFileManger.h"
#include "extract/engine_recognition.h"
#include "formats/lower_case.h"
#include "formats/path_extension.h"
#include "platform/files.h"
#include "platform/path_parts.h"
#include "session/messages.h"

namespace arcbridge::operations {

namespace {

// Today's detection, asked through this one function so that the one rule replaces it here.
const bit7z::BitInFormat* fileType(const std::wstring& path, FileTypeMode mode) {
    return CFileManger::getFileType_s(path, mode, false);
}

}  // namespace

std::wstring firstVolume(const std::wstring& archive) {
    const bit7z::BitInFormat* format = fileType(archive, ExtensionOnly);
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
    if (detection == Detection::WholeArchive) {
        const std::wstring extension = formats::lowerCase(std::wstring(platform::fileExtension(path)));
        // These are recognised by name alone: their content often starts with another format's
        // signature.
        if (extension == L"dmg" || extension == L"mbr" || extension == L"lzma" || extension == L"gpt") {
            return fileType(path, ExtensionOnly);
        }
    }
    const bit7z::BitInFormat* format = fileType(path, SignatureOnly);
    if (format == nullptr) {
        format = fileType(path, ExtensionOnly);
    }
    // Iso images may carry UDF as well; the engine tells them apart when it opens the image.
    if (detection == Detection::WholeArchive && format != nullptr && *format == bit7z::BitFormat::Iso) {
        return &bit7z::BitFormat::Auto;
    }
    return format;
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
    if (fallback == EngineFallback::Yes) {
        extract::recogniseByEngine(session, archive);
    }
    found.archive = std::move(archive);
    found.format = session.inFormat;
    return found;
}

void reportUnsupportedFormat(Session& session, const std::wstring& archive) {
    session.Report(-2, messages::kUnsupportedFormat, archive);
}

}  // namespace arcbridge::operations
