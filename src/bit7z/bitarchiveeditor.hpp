// Edits of an existing archive file that the engine makes from the archive's own entries:
// entries left out or renamed, the others copied as they are stored (never compressed or
// encrypted anew). Like an update, the new archive is written beside the old one and takes its
// place only once the engine succeeded, so a failure, a stop or a killed process leaves the
// old archive as it was.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitformat.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bit7z {

class BitArchiveEditor : public BitAbstractArchiveHandler {
public:
    // The password opens an encrypted listing and decodes what the engine must pack again;
    // without one the password callback is asked when it is needed.
    BitArchiveEditor(const Bit7zLibrary& library, const BitInFormat& format, const std::wstring& password = L"");

    const BitInFormat& format() const noexcept override { return format_; }

    // The archive without the items at these indices; a folder item takes everything below
    // it along. Throws BitException, before anything is written, for an empty list, an index
    // out of range, a set of volumes, a file the user may not write, a format the engine
    // cannot write, and an archive of one entry (which cannot lose it).
    void deleteItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices) const;
    // The item at index under a new path ("\" or "/" separated); a folder item takes
    // everything below it along. Refusals as above, and those of a bad new path (see
    // compress::planRenaming); formats that store no item name (BZip2, Xz) are refused.
    void renameItem(const std::wstring& archive, std::uint32_t index, const std::wstring& newPath) const;

    // Called with the edited archive's temporary file, and the password that the edit used,
    // once the library found it sound and before it replaces the old archive: what it
    // throws refuses the edit, and the old archive stays.
    using WrittenCheck = std::function<void(const std::wstring& written, const std::wstring& password)>;
    void setWrittenCheck(WrittenCheck check) { writtenCheck_ = std::move(check); }
    const WrittenCheck& writtenCheck() const noexcept { return writtenCheck_; }

private:
    const BitInFormat& format_;
    WrittenCheck writtenCheck_;
};

}  // namespace bit7z
