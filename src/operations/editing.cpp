// Edits and tests of an existing archive: entries deleted or renamed, the integrity test.
// Each finds the archive as an extraction does (first volume, detection), asks for a password
// as an extraction does, and reports a failure once, with the archive path, and gives false.
#include "operations/editing.h"
#include "bit7z/bitarchiveeditor.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformattable.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "catalogue/CFileManger.h"
#include "operations/configure.h"
#include "operations/locate.h"
#include "operations/report.h"

namespace arcbridge::operations {

namespace {

template <typename Work>
bool runOnArchive(Session& handle, std::wstring archive, Work&& work) {
    archive = locate(handle, std::move(archive), Detection::WholeArchive, EngineFallback::No).archive;
    if (handle.inFormat == nullptr) {
        reportUnsupportedFormat(handle, archive);
        return false;
    }
    return runReporting(handle, Member::Edit, archive, [&] { std::forward<Work>(work)(*handle.inFormat, archive); });
}

// With tarballs read as their tar, the host sees a tarball's tar entries, which no edit here
// writes anew; editing its one stream instead would change what the host did not ask for.
void refuseTarball(const Session& handle, const bit7z::BitInFormat& format, const std::wstring& path) {
    if (!handle.tarballs || bit7z::BitFormatTable::has(format.value(), bit7z::BitFormatTable::SeveralItems)) {
        return;
    }
    const bit7z::BitArchiveReader reader(*handle.library, path, format, L"", L"", true);
    if (reader.detectedFormat() == bit7z::BitFormat::Tar) {
        throw bit7z::BitException("Cannot edit the archive: a tar inside a compressed stream is not edited",
                                  make_error_code(bit7z::BitError::UnsupportedOperation));
    }
}

template <typename Edit>
bool editArchive(Session& handle, std::wstring archive, Edit&& edit) {
    return runOnArchive(handle, std::move(archive), [&](const bit7z::BitInFormat& format, const std::wstring& path) {
        refuseTarball(handle, format, path);
        bit7z::BitArchiveEditor editor(*handle.library, format);
        configure(editor, handle, {Reading::AsMade, Reports::All, PasswordPolicy::StoredOrAsk});
        edit(editor, path);
    });
}

}  // namespace

bool deleteItems(Session& session, std::wstring archive, const std::vector<std::uint32_t>& indices) {
    return editArchive(session, std::move(archive), [&](bit7z::BitArchiveEditor& editor, const std::wstring& path) {
        editor.deleteItems(path, indices);
    });
}

// A new path can nest entries past what the catalogue takes; such an archive could no longer
// be opened here, so the rename is refused with the catalogue's reason.
bool renameItem(Session& session, std::wstring archive, std::uint32_t index, const std::wstring& newPath) {
    return editArchive(session, std::move(archive), [&](bit7z::BitArchiveEditor& editor, const std::wstring& path) {
        editor.setWrittenCheck([&session](const std::wstring& written, const std::wstring& password) {
            CFileManger catalogue{std::wstring()};
            catalogue.setRunState(true);
            try {
                catalogue.Cread(written, session.inFormat, session.library, 0, password);
            } catch (const bit7z::BitException& refusal) {
                throw bit7z::BitException(std::string("Cannot rename the item: the archive would no longer open: ") +
                                              refusal.what(),
                                          make_error_code(bit7z::BitError::InvalidArchivePath));
            }
        });
        editor.renameItem(path, index, newPath);
    });
}

bool testArchive(Session& session, std::wstring archive) {
    return runOnArchive(session, std::move(archive), [&](const bit7z::BitInFormat& format, const std::wstring& path) {
        bit7z::BitExtractor extractor(*session.library, format);
        // A password asked for while it opens is one of its encrypted listing.
        bool opening = true;
        configure(extractor, session, {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::StoredOrAsk, &opening});
        const bit7z::BitInputArchive opened(extractor, path);
        opening = false;
        opened.test();
    });
}

}  // namespace arcbridge::operations
