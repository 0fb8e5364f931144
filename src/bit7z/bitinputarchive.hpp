// An archive opened through a handler (an extractor or a reader): its items, and extraction
// of all or some of them to a folder, memory or a stream, and the integrity test.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitarchiveitem.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "platform/secret_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bit7z {

namespace engine {
class PropVariant;
struct IInArchive;
}  // namespace engine

namespace archive {
class ExtractTarget;
class ListedProperties;
}  // namespace archive

class BitInputArchive {
public:
    // Opens the archive (a path ending in ".001" as the concatenation of its volumes); throws
    // BitException when it cannot be opened, for a missing or wrong header password too.
    BitInputArchive(const BitAbstractArchiveHandler& handler, const std::wstring& path);
    // An archive held in memory; the buffer must outlive this object.
    BitInputArchive(const BitAbstractArchiveHandler& handler, const buffer_t& input);
    BitInputArchive(const BitInputArchive&) = delete;
    BitInputArchive& operator=(const BitInputArchive&) = delete;
    ~BitInputArchive();

    const std::wstring& archivePath() const noexcept;
    // The format the archive was opened with: the handler's, or the one found for Auto.
    const BitInFormat& detectedFormat() const noexcept;
    const BitAbstractArchiveHandler& handler() const noexcept;
    // The engine's opened archive, for the update of an existing archive: the update callback
    // copies the old items from it (IOutArchive of the same handler, obtained with
    // QueryInterface). Owned by this object; valid while it lives.
    engine::IInArchive& nativeArchive() const noexcept;
    // The password asked for while the archive was opened (its listing is encrypted), if any.
    const std::optional<arcbridge::platform::SecretText>& openingPassword() const noexcept;
    // The item properties the engine's handler lists for this archive.
    const archive::ListedProperties& listedProperties() const noexcept;
    // For a tarball read as its tar (the handler's setReadTarballs): the format id of the
    // one-stream archive the tar is decoded from (gzip, xz ...); 0 for every other archive.
    std::uint8_t tarballCompressionId() const noexcept;
    // The bytes the archive takes where it is read from: the file, the joined volumes, or
    // the buffer; 0 when the stream cannot tell.
    std::uint64_t storedSize() const;

    std::uint32_t itemsCount() const;
    // The encoding in which the item names read so far were decoded: "UTF-8" while none needed
    // another (names/decodednames.hpp).
    std::wstring nameEncoding() const;
    std::vector<BitArchiveItem> items() const;
    BitArchiveItem itemAt(std::uint32_t index) const;
    bool isItemFolder(std::uint32_t index) const;
    bool isItemEncrypted(std::uint32_t index) const;
    engine::PropVariant itemProperty(std::uint32_t index, std::uint32_t propertyId) const;
    engine::PropVariant archiveProperty(std::uint32_t propertyId) const;

    // Every item, or the listed ones, into a folder. The list is checked before anything is
    // written: "Cannot extract items" when it is empty, "Cannot extract item at the index N"
    // for the first index out of range. Nothing is written outside the folder, existing files
    // are replaced, permission bits (less the umask) and times are restored. Symbolic links
    // whose target stays inside the folder and hard links are made after everything else
    // (the handler's restoreLinks); a hard link chosen without the entry it names gets that
    // entry's data. A link that cannot be made safely is left out and reported as a skipped
    // entry ("Link target outside the output folder: docs/evil"). Engine failures
    // throw "Failed to extract the archive" with the engine's result. An entry that cannot be
    // created (its name too long, its place taken by a folder, permission refused) is skipped
    // and the others are written; then BitSkippedItems names the first one skipped.
    void extractTo(const std::wstring& outDir) const;
    void extractTo(const std::wstring& outDir, const std::vector<std::uint32_t>& indices) const;
    // Every item into a folder, by the same rules, with the engine's checks made before the
    // folder sees anything: the items are written into a hidden folder inside it and moved
    // into place once the engine is done, so damaged data, a wrong password or an unsupported
    // method leave the folder as it was, as a test run first would. When the caller's progress
    // callback stops the run, or writing fails, the items finished whole before are moved into
    // place. One decoding pass instead of a test and an extraction. Entries that cannot be
    // created, in the hidden folder or at their place, are skipped as above.
    void extractCheckedTo(const std::wstring& outDir) const;
    // The item at index, by the same rules, into a hidden folder inside folder, then moved to
    // the name finalName in folder; the overwrite question is asked where a file or link holds
    // that name (no callback: it is replaced). No other file of folder is touched. A folder
    // entry, or an entry that is not written, leaves folder as it was. entryPath: the item's
    // path, by which the extraction placed it.
    void extractItemAs(const std::wstring& folder, std::uint32_t index, const std::wstring& entryPath,
                       const std::wstring& finalName) const;
    // One file item; "Cannot extract item at the index N" when out of range, the same
    // followed by " to the buffer" for a folder. The vector is replaced only on success. A
    // hard link gives the data of the entry it names, here and in the map.
    void extractTo(buffer_t& output, std::uint32_t index) const;
    void extractTo(std::ostream& output, std::uint32_t index) const;
    // Every file item, keyed by its "\"-separated path.
    void extractTo(item_map& output) const;
    // Every item, its data where the target says; failures as above.
    void extractTo(archive::ExtractTarget& target) const;
    // The data of the listed items (sorted), each cut after PATH_MAX + 1 bytes: the targets of
    // symbolic links that store theirs as data. Failures as above.
    std::vector<std::string> linkTexts(const std::vector<std::uint32_t>& indices) const;
    // Decodes every item and writes nothing; "Failed to test the archive" on failure.
    void test() const;

    // The file that an extraction into folder (ending in "/") writes for an entry of the archive
    // at archivePath opened as format, by the rules of extractTo: the entry's path made safe,
    // or, for an entry without a path, the name unnamedItemName gives. Empty when nothing is
    // written for it.
    //   "/out/", "sub\notes.txt", "/a/b.tgz", GZip   => "/out/sub/notes.txt"
    //   "/out/", "notes:v2.txt", "/a/b.tgz", GZip     => "/out/notes:v2.txt"
    //   "/out/", "", "/a/notes.txt.bz2", BZip2        => "/out/notes.txt"
    //   "/out/", "", "/a/.bz2", BZip2                 => "/out/.bz2~"
    //   "/out/", "", "/a/b.tgz", GZip                 => "/out/b.tar"
    //   "/out/", "", "/a/b.tgz", BZip2                => "/out/b"
    //   "/out/", "..\..", "/a/b.tar", Tar             => ""
    static std::wstring outputPathOf(const std::wstring& folder, const std::wstring& entryPath,
                                     const std::wstring& archivePath, const BitInFormat& format);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bit7z
