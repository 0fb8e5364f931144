// Edits and tests of an existing archive: entries deleted or renamed, the integrity test.
// Each finds the archive as an extraction does (first volume, detection), asks for a password
// as an extraction does, and reports a failure once, with the archive path, and gives false.
#include "bit7z/bitarchiveeditor.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "extract/extraction_frame.h"
#include "handle/FileBit7zHandle.h"

namespace {

// The stored password, else the host's answer when the engine asks for one, then the adapters.
void prepare(FileBit7zHandle& handle, bit7z::BitAbstractArchiveHandler& handler) {
    if (!handle.extractPassword.empty()) {
        handler.setPassword(handle.extractPassword);
    } else {
        handler.setPasswordCallback([&handle] { return handle.OnPasswordRequest(false, std::wstring()); });
    }
    handle.InstallAdapters(handler);
}

template <typename Work>
bool runOnArchive(FileBit7zHandle& handle, std::wstring archive, Work&& work) {
    arcbridge::extract::useFirstVolume(archive);
    if (!handle.DetectArchiveFormat(archive)) {
        handle.ReportUnsupportedFormat(archive);
        return false;
    }
    try {
        std::forward<Work>(work)(*handle.inFormat, archive);
        return true;
    } catch (const bit7z::BitException& error) {
        handle.ReportException(error, FileBit7zHandle::ErrorNumber(error), archive);
    } catch (const std::exception& error) {
        handle.ReportException(error, -1, archive);
    }
    return false;
}

template <typename Edit>
bool editArchive(FileBit7zHandle& handle, std::wstring archive, Edit&& edit) {
    return runOnArchive(handle, std::move(archive), [&](const bit7z::BitInFormat& format, const std::wstring& path) {
        bit7z::BitArchiveEditor editor(*handle.library, format);
        prepare(handle, editor);
        edit(editor, path);
    });
}

}  // namespace

bool FileBit7zHandle::DeleteItems(std::wstring archive, const std::vector<std::uint32_t>& indices) {
    return editArchive(*this, std::move(archive), [&](const bit7z::BitArchiveEditor& editor, const std::wstring& path) {
        editor.deleteItems(path, indices);
    });
}

bool FileBit7zHandle::RenameItem(std::wstring archive, std::uint32_t index, const std::wstring& newPath) {
    return editArchive(*this, std::move(archive), [&](const bit7z::BitArchiveEditor& editor, const std::wstring& path) {
        editor.renameItem(path, index, newPath);
    });
}

bool FileBit7zHandle::TestArchive(std::wstring archive) {
    return runOnArchive(*this, std::move(archive), [&](const bit7z::BitInFormat& format, const std::wstring& path) {
        bit7z::BitExtractor extractor(*library, format);
        ApplyReadingOptions(extractor);
        prepare(*this, extractor);
        bit7z::BitInputArchive(extractor, path).test();
    });
}
