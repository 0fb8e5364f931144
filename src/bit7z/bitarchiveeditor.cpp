#include "bit7z/bitarchiveeditor.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformattable.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/compress/editcallback.hpp"
#include "bit7z/compress/editcheck.hpp"
#include "bit7z/compress/editfailure.hpp"
#include "bit7z/compress/editplan.hpp"
#include "bit7z/compress/oldarchive.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/compress/tarrename.hpp"
#include "bit7z/compress/ziprename.hpp"
#include "platform/utf8.h"

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace bit7z {

namespace {

using compress::KeptEntry;
using compress::OldEntries;

// Formats of one entry: the entry is the archive.
bool holdsOneEntry(const BitInFormat& format) {
    return !BitFormatTable::has(format.value(), BitFormatTable::SeveralItems);
}

OldEntries entriesOf(const BitInputArchive& archive) {
    OldEntries entries{compress::entryPaths(archive), {}};
    entries.folders.reserve(entries.paths.size());
    for (std::uint32_t index = 0; index < entries.paths.size(); ++index) {
        entries.folders.push_back(archive.isItemFolder(index));
    }
    return entries;
}

// The renamed entry of an archive whose headers the library rewrites itself (tar, zip),
// where the engine's writers lose what they do not know of the renamed entries.
struct Renaming {
    std::uint32_t index = 0;
};

bool rewritesHeaders(const BitInFormat& format) { return format == BitFormat::Tar || format == BitFormat::Zip; }

// The archive with the plan's names written into its headers, the rest copied; progress and
// a stop through the edit's callback.
void writeRenamed(const BitInputArchive& old, const std::string& path, const std::vector<KeptEntry>& plan,
                  std::uint32_t index, compress::EditCallback& callback, engine::IOutStream& output) {
    struct stat status {};
    callback.SetTotal(::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0);
    constexpr std::uint32_t kOutArchiveIndex = 3;  // the engine's index kind of a new entry
    const compress::RawReports reports{
        [&](std::uint64_t written) { return callback.SetCompleted(&written) == engine::S_OK; },
        [&](std::uint32_t entry) { return callback.ReportOperation(kOutArchiveIndex, entry, 0) == engine::S_OK; }};
    try {
        if (old.detectedFormat() == BitFormat::Tar) {
            compress::writeRenamedTar(path, plan, index, std::wstring(compress::bare(*plan[index].newPath)), output,
                                      reports);
        } else {
            compress::writeRenamedZip(path, plan, output, reports);
        }
    } catch (const BitException&) {
        callback.rethrowError();  // what the host's progress callback threw comes first
        throw;
    }
}

// Opens the archive, plans the edit from its entries, and has the handler that read it write
// the new archive (or, for a renaming in a tar, rewrites its headers), which replaces the old
// one once it opens with the planned entries.
template <typename Plan>
void edit(const BitArchiveEditor& editor, const std::wstring& archive, Plan&& plan,
          std::optional<Renaming> renaming = std::nullopt) {
    const std::string path = arcbridge::platform::toUtf8(archive);
    compress::checkEditable(path);
    compress::WrittenCheck check;  // set once the plan is known
    // Made first: it holds the archive locked from before it is read until it is replaced.
    const auto target = compress::makeFileTarget(path, [&check](const std::string& written) { check(written); });
    const BitInputArchive old(editor, archive);
    const auto updater = compress::updaterOf(old);
    std::vector<KeptEntry> kept = std::forward<Plan>(plan)(old, entriesOf(old));
    const bool repacks = compress::repacksBlocks(old, kept);
    const auto callback = engine::makeComObject<compress::EditCallback>(editor, old, kept, repacks);
    if (renaming && rewritesHeaders(old.detectedFormat())) {
        writeRenamed(old, path, kept, renaming->index, *callback, *target->stream());
    } else {
        const engine::HRESULT result = updater->UpdateItems(target->stream(), callback->entriesCount(), callback.get());
        callback->rethrowError();
        if (result != engine::S_OK) {
            throw compress::editFailure(result, repacks && callback->holdsEncrypted());
        }
    }
    check = [&](const std::string& written) {
        const std::wstring password = callback->passwordUsed();
        compress::checkEdited(old, kept, written, password, repacks);
        if (editor.writtenCheck()) {
            editor.writtenCheck()(arcbridge::platform::fromUtf8(written), password);
        }
    };
    target->commit();
}

}  // namespace

BitArchiveEditor::BitArchiveEditor(const Bit7zLibrary& library, const BitInFormat& format, const std::wstring& password)
    : BitAbstractArchiveHandler(library, password), format_(format) {}

void BitArchiveEditor::deleteItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices) const {
    edit(*this, archive, [&](const BitInputArchive& archived, const OldEntries& old) {
        if (holdsOneEntry(archived.detectedFormat())) {
            throw BitException("Cannot delete items: an archive of one entry cannot lose it",
                               make_error_code(BitError::UnsupportedOperation));
        }
        return compress::planDeletion(old, indices);
    });
}

void BitArchiveEditor::renameItem(const std::wstring& archive, std::uint32_t index, const std::wstring& newPath) const {
    edit(
        *this, archive,
        [&](const BitInputArchive& archived, const OldEntries& old) {
            if (BitFormatTable::has(archived.detectedFormat().value(), BitFormatTable::NamelessStream)) {
                throw BitException("Cannot rename the item: the format stores no item names",
                                   make_error_code(BitError::UnsupportedOperation));
            }
            return compress::planRenaming(old, index, newPath);
        },
        Renaming{index});
}

}  // namespace bit7z
