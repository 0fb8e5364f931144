// Staged output: BZip2 archives and DMG images go through the staging folder.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "extract/staging_folder.h"
#include "handle/FileBit7zHandle.h"
#include "interactive/path_helpers.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/utf8.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

const wchar_t* const stagedFailure = L"解压失败";

struct ChosenEntry {
    std::uint32_t index = 0;
    std::wstring name;
};

// The largest file entry, the first of equal ones; entries of size 0 are never chosen.
ChosenEntry largestFileEntry(const bit7z::BitArchiveReader& reader) {
    ChosenEntry chosen;
    std::uint64_t largest = 0;
    for (const bit7z::BitArchiveItem& item : reader.items()) {
        if (!item.isDir() && item.size() > largest) {
            largest = item.size();
            chosen = {item.index(), item.name()};
        }
    }
    return chosen;
}

}  // namespace

void FileBit7zHandle::ExtractBZip2(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    const arcbridge::extract::StagingFolder staging;
    // A folder of this call's own: two extractions at once of archives with the same base
    // name must not share one staged file.
    const std::wstring folder = staging.createPrivateFolder(&FileBit7zHandle::RandomFolderName);
    // Also when the decompression itself fails: a partly written file must not stay behind.
    const arcbridge::extract::StagedRemoval removal(folder);
    const std::wstring name = fileBaseName(archive);
    const std::wstring staged = folder + name;
    {
        // The decompression into the staging folder is a run of its own, measured in packed
        // bytes (the unpacked size is not known before it ends), so the host's bar moves and
        // its Progress answer can stop a stream that expands without end. The staged file's
        // name is not shown: it is not what the host gets.
        extractor.setTotalCallback([this](std::uint64_t total) { OnTotal(total); });
        extractor.setProgressCallback([this](std::uint64_t done) { return OnProgress(done); });
        bit7z::BitInputArchive input(extractor, archive);
        input.extractTo(folder);
    }
    try {
        if (DetectPlainFormat(staged)) {
            bit7z::BitExtractor inner(*library, *inFormat);
            InstallAdapters(inner);
            bit7z::BitInputArchive input(inner, staged);
            input.extractTo(outDir);
            return;
        }
        // An empty outDir means no desktop is known: rather than guess a place (the root
        // folder, the working folder), the file is not delivered and the failure is reported.
        if (outDir.empty()) {
            throw std::runtime_error("no output folder");
        }
        const std::wstring target = outDir.back() == L'/' ? outDir + name : outDir + L'/' + name;
        // As for every other archive, a missing output folder is created.
        std::error_code ignored;
        std::filesystem::create_directories(arcbridge::platform::toUtf8(outDir), ignored);
        // Never replaces: a file the host already has at the target stays as it is, silently.
        // Any other failure would lose the file, so it is reported.
        const int moved = arcbridge::platform::moveNoReplace(staged, target);
        if (moved != 0 && moved != EEXIST) {
            throw std::system_error(moved, std::system_category());
        }
        if (fileNameCurOperatorCallback) {
            fileNameCurOperatorCallback(name);
        }
    } catch (...) {
        if (exceptionCallback) {
            exceptionCallback(-1, stagedFailure, archive);
        }
    }
}

void FileBit7zHandle::ExtractDmg(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    // Every failure of this flow, preparing its private folder included, is the one report.
    try {
        const arcbridge::extract::StagingFolder staging;
        const std::wstring folder = staging.createPrivateFolder(&FileBit7zHandle::RandomFolderName);
        const arcbridge::extract::StagedRemoval removal(folder);
        ChosenEntry chosen;
        {
            const bit7z::BitArchiveReader reader(extractor.library(), archive, extractor.format());
            chosen = largestFileEntry(reader);
        }
        {
            bit7z::BitInputArchive input(extractor, archive);
            input.extractTo(folder, {chosen.index});
        }
        const std::wstring image = folder + chosen.name;
        if (!DetectPlainFormat(image)) {
            if (exceptionCallback) {
                exceptionCallback(-1, stagedFailure, archive);
            }
            return;
        }
        bit7z::BitExtractor inner(*library, *inFormat);
        InstallAdapters(inner);
        bit7z::BitInputArchive input(inner, image);
        input.extractTo(outDir);
    } catch (...) {
        if (exceptionCallback) {
            exceptionCallback(-1, stagedFailure, archive);
        }
    }
}

void FileBit7zHandle::ExtractItemAs(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                                    std::wstring folder, const std::wstring& extractedName,
                                    const std::wstring& finalName) {
    if (!extractor) {
        return;
    }
    {
        bit7z::BitInputArchive input(*extractor, archive);
        input.extractTo(folder, {index});
    }
    if (folder.back() != L'/') {
        folder += L'/';
    }
    const std::wstring target = folder + finalName;
    const std::wstring source = folder + extractedName;
    // With equal names the file is already in place; removing the target would remove it.
    if (target != source) {
        if (arcbridge::platform::pathExists(target)) {
            arcbridge::platform::removeFile(target);
        }
        if (arcbridge::platform::copyReplacing(source, target)) {
            arcbridge::platform::removeFile(source);
        }
    }
    if (fileNameDoneExCallback) {
        fileNameDoneExCallback(false);
    }
}

std::wstring FileBit7zHandle::RandomFolderName() {
    std::wstring name;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t kind = arcbridge::platform::secureRandom() % 3;
        const std::uint32_t pick = arcbridge::platform::secureRandom();
        if (kind == 0) {
            name += static_cast<wchar_t>(L'A' + pick % 26);
        } else if (kind == 1) {
            name += static_cast<wchar_t>(L'a' + pick % 26);
        } else {
            name += static_cast<wchar_t>(L'0' + pick % 10);
        }
    }
    return name;
}
