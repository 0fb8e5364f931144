// Extraction pre-flight: first volume, format detection, default output folder and the
// password probe.
#include "bit7z/bitinputarchive.hpp"
#include "catalogue/CFileManger.h"
#include "formats/lower_case.h"
#include "formats/path_extension.h"
#include "handle/FileBit7zHandle.h"
#include "session/messages.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/path_parts.h"

namespace {

const bit7z::BitInFormat* signatureThenExtension(const std::wstring& archive) {
    const bit7z::BitInFormat* format = CFileManger::getFileType_s(archive, SignatureOnly, false);
    return format ? format : CFileManger::getFileType_s(archive, ExtensionOnly, false);
}

}  // namespace

std::wstring FileBit7zHandle::FindFirstVolume(std::wstring archive) {
    const bit7z::BitInFormat* format = CFileManger::getFileType_s(archive, ExtensionOnly, false);
    if (!format || *format != bit7z::BitFormat::Split) {
        return {};
    }
    if (arcbridge::formats::pathExtension(archive) == L"001") {
        return archive;
    }
    // A path without any dot (a bare number) is its own extension: the candidate is "001" alone.
    const std::wstring candidate = arcbridge::platform::withDetectionExtension(archive, L"001");
    return arcbridge::platform::pathExists(candidate) ? candidate : std::wstring();
}

std::wstring FileBit7zHandle::FileExtension(std::wstring path) {
    return std::wstring(arcbridge::platform::fileExtension(path));
}

const bit7z::BitInFormat* FileBit7zHandle::DetectArchiveFormat(const std::wstring& archive) {
    const std::wstring extension = arcbridge::formats::lowerCase(FileExtension(archive));
    // These are recognised by name alone: their content often starts with another format's
    // signature.
    if (extension == L"dmg" || extension == L"mbr" || extension == L"lzma" || extension == L"gpt") {
        inFormat = CFileManger::getFileType_s(archive, ExtensionOnly, false);
    } else {
        inFormat = signatureThenExtension(archive);
    }
    // Iso images may carry UDF as well; the engine tells them apart when it opens the image.
    if (inFormat && *inFormat == bit7z::BitFormat::Iso) {
        inFormat = &bit7z::BitFormat::Auto;
    }
    return inFormat;
}

const bit7z::BitInFormat* FileBit7zHandle::DetectPlainFormat(const std::wstring& archive) {
    inFormat = signatureThenExtension(archive);
    return inFormat;
}

void FileBit7zHandle::ReportUnsupportedFormat(const std::wstring& archive) {
    Report(-2, arcbridge::messages::kUnsupportedFormat, archive);
}

void FileBit7zHandle::ApplyDefaultOutputFolder(std::wstring& outDir) {
    if (outDir.empty()) {
        outDir = arcbridge::platform::desktopFolder();
    }
}

void FileBit7zHandle::ProbeArchive(bit7z::BitExtractor& extractor, std::wstring archive) {
    // The probe carries no adapters: nothing of the test reaches the host but a password
    // request.
    {
        // The extractor's format, not inFormat: a host callback may have reset the parameters.
        bit7z::BitExtractor probe(*library, extractor.format());
        probe.setPasswordCallback([this] { return OnPasswordRequest(false, std::wstring()); });
        bit7z::BitInputArchive input(probe, archive);
        input.test();
    }
    if (!extractPassword.empty()) {
        extractor.setPassword(extractPassword);
    }
}
