#include "bit7z/bitarchiveeditor.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/editcallback.hpp"
#include "bit7z/compress/editplan.hpp"
#include "bit7z/compress/oldarchive.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "platform/utf8.h"

namespace bit7z {

namespace {

using compress::KeptEntry;
using compress::OldEntries;

// Formats of one entry: the entry is the archive.
bool holdsOneEntry(const BitInFormat& format) {
    return format == BitFormat::GZip || format == BitFormat::BZip2 || format == BitFormat::Xz;
}

OldEntries entriesOf(const BitInputArchive& archive) {
    OldEntries entries{compress::entryPaths(archive), {}};
    entries.folders.reserve(entries.paths.size());
    for (std::uint32_t index = 0; index < entries.paths.size(); ++index) {
        entries.folders.push_back(archive.isItemFolder(index));
    }
    return entries;
}

// Opens the archive, plans the edit from its entries, and has the handler that read it write
// the new archive over it.
template <typename Plan>
void edit(const BitArchiveEditor& editor, const std::wstring& archive, Plan&& plan) {
    const std::string path = arcbridge::platform::toUtf8(archive);
    compress::checkEditable(path);
    const BitInputArchive old(editor, archive);
    const auto updater = compress::updaterOf(old);
    std::vector<KeptEntry> kept = std::forward<Plan>(plan)(old.detectedFormat(), entriesOf(old));
    const auto callback = engine::makeComObject<compress::EditCallback>(editor, old, std::move(kept));
    const auto target = compress::makeFileTarget(path);
    const engine::HRESULT result = updater->UpdateItems(target->stream(), callback->entriesCount(), callback.get());
    callback->rethrowError();
    if (result != engine::S_OK) {
        throw compress::compressionError(result);
    }
    target->commit();
}

}  // namespace

BitArchiveEditor::BitArchiveEditor(const Bit7zLibrary& library, const BitInFormat& format, const std::wstring& password)
    : BitAbstractArchiveHandler(library, password), format_(format) {}

void BitArchiveEditor::deleteItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices) const {
    edit(*this, archive, [&](const BitInFormat& format, const OldEntries& old) {
        if (holdsOneEntry(format)) {
            throw BitException("Cannot delete items: an archive of one entry cannot lose it",
                               make_error_code(BitError::UnsupportedOperation));
        }
        return compress::planDeletion(old, indices);
    });
}

void BitArchiveEditor::renameItem(const std::wstring& archive, std::uint32_t index, const std::wstring& newPath) const {
    edit(*this, archive, [&](const BitInFormat& format, const OldEntries& old) {
        if (format == BitFormat::BZip2 || format == BitFormat::Xz) {
            throw BitException("Cannot rename the item: the format stores no item names",
                               make_error_code(BitError::UnsupportedOperation));
        }
        return compress::planRenaming(old, index, newPath);
    });
}

}  // namespace bit7z
