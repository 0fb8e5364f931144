/// @file
/// The archive catalogue: an archive's listing as a browsable, searchable folder tree. Its
/// members are defined in catalogue/ (loading, tree, search, format queries over formats/,
/// string and time helpers).
#pragma once

#include "../bit7z/bit7zlibrary.hpp"
#include "../bit7z/bitdefines.hpp"
#include "../bit7z/bitformat.hpp"
#include "../formats/FileTypeMode.h"
#include "../interface/export.h"
#include "EntryPermissions.h"
#include "FileInfo.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bit7z {
class BitArchiveItem;
class BitArchiveReader;
}  // namespace bit7z

class FileBit7zHandle;

namespace arcbridge::catalogue {
class EntryOrder;
class PermissionTable;
}  // namespace arcbridge::catalogue

/// The summary of the archive last read.
struct ARCBRIDGE_API ArchiveInfo {
    std::uint32_t itemCount = 0;  ///< the entries the archive lists
    std::uint32_t folderCount = 0;  ///< of which folders
    std::uint32_t fileCount = 0;  ///< of which files
    std::uint64_t totalSize = 0;  ///< the files' sizes, added up
    std::uint64_t totalPackedSize = 0;  ///< the entries' packed sizes, added up
    bool hasPassword = false;  ///< some entry is encrypted
};

/// The catalogue of one archive: its entries as FileInfo records linked into a folder tree,
/// with the folders the archive does not list added, and searches over them. Paths inside the
/// archive use backslashes as separators; a folder's path ends in one, and the top level is a
/// single backslash. A catalogue is used from one thread at a time, except for setRunState
/// and concurrent finds.
class ARCBRIDGE_API CFileManger {
public:
    /// The field that find compares.
    enum TypeFind : std::int32_t {
        FindByName = 0,  ///< the entry's name
        FindByExtension = 1,  ///< its extension, without the dot
        FindByFolder = 2,  ///< the folder holding it (a backslash for the top level)
        FindByPath = 3,  ///< its full path
    };

    /// @param appFolder the application's folder name, as for Bit7zDelegate.
    /// @throws bit7z::BitException when appFolder cannot name a folder.
    explicit CFileManger(std::wstring appFolder);
    /// A copy owns entries of its own, linked among themselves, and its own parent entry.
    CFileManger(const CFileManger& other);
    CFileManger& operator=(const CFileManger& other);
    ~CFileManger();

    // --- Loading (catalogue/loading.cpp) ---
    /// Reads the archive's listing into the catalogue and arranges it. A null library means the
    /// process's engine binding. An archive whose unlisted folders would take memory far beyond
    /// its own listing's (names nested thousands of levels deep) is refused. Any failure leaves
    /// the catalogue empty, of the archive read before too. With the run flag false the load stops at the first item and leaves
    /// the catalogue empty, archiveInfo filled. No callback is called.
    /// @param archive the archive's path.
    /// @param format the archive's format, as getFileType_s gives it.
    /// @param library the engine binding (Bit7zDelegate::get7zLib), or null.
    /// @param calculateSizes non-zero to add the files' sizes to the folders above them.
    /// @param password for an archive whose listing is encrypted; empty for none.
    /// @throws bit7z::BitException when the archive cannot be opened or read (a wrong
    ///         password among the reasons), for a null format, and for the refusal above.
    void Cread(std::wstring archive, const bit7z::BitInFormat* format, bit7z::Bit7zLibrary* library, int calculateSizes,
               std::wstring password);

    // --- Entry-name encoding (catalogue/name_encoding.cpp) ---
    /// The encoding of stored names that are not UTF-8 for the next Cread, as iconv names it
    /// ("GBK", "CP866", "SHIFT_JIS"); empty (the default) for automatic: detected for zip, lha,
    /// arj, cab and old rar, kept as bytes for tar, cpio and ar.
    /// Cread throws "Unknown name encoding: X" for a name that iconv does not know.
    void setNameEncoding(const std::wstring& name);
    /// The encoding the last Cread decoded names with: "UTF-8" when nothing legacy was found.
    std::wstring nameEncoding() const;

    // --- Tarballs (catalogue/loading.cpp) ---
    /// Whether the next Cread reads an archive of one stream whose content is a tar (.tar.gz,
    /// .tgz, .tar.xz, .tar.zst, .tar.bz2, .tar.lzma ...) as the tar's entries, as
    /// Bit7zDelegate::setTarballs does; false, the default, lists its one stream. Copies keep
    /// the setting.
    void setTarballs(bool on);

    // --- The entry table (catalogue/entry_table.cpp) ---
    // The entries that getFileInfoForIndex, find and GetFileParent point to stay valid until
    // the next Cread, clearAll, assignment to or destruction of this catalogue, or a run that
    // the run flag stops (which empties it).
    /// Stores a copy under entry.index, replacing an entry there; folders and links untouched.
    void addNode(FileInfo entry);
    /// The entry of this index, or null. Valid until the next Cread, clearAll, assignment or
    /// destruction of the catalogue.
    FileInfo* getFileInfoForIndex(std::uint32_t index);
    /// The summary of the archive last read.
    ArchiveInfo getArchiveInfo();
    /// The archive's comment (zip, rar, 7z where one is stored) as the last Cread read it;
    /// empty when it has none.
    std::wstring archiveComment() const;
    /// What the engine said of the archive as a whole when the last Cread opened it, in plain
    /// words ("the archive is cut short (unexpected end of data)", "there are data after the
    /// end of the archive"), several joined by "; "; empty when it said nothing or no archive
    /// was read. (catalogue/open_warning.cpp)
    std::wstring archiveWarning() const;
    /// True when that warning names damage, so that the listing may lack entries (the archive
    /// is cut short, its headers are damaged); false for a remark alone (data after its end)
    /// and for none.
    bool archiveDamaged() const;
    /// Frees every entry and the parent pseudo-entry; archiveInfo and entryCounter stay.
    void clearAll();
    /// The one member meant to be called from another thread while a load runs: false stops
    /// the load, arrangement or size calculation at the next entry and empties the catalogue.
    /// A new catalogue's flag is false: set it to true before Cread.
    void setRunState(bool run);
    /// The run flag.
    bool getRunState();

    // --- Tree, parents and sizes (catalogue/tree.cpp) ---
    /// Links entries to their folders and adds the folders the archive does not list. Each
    /// call appends the children again. An implicit folder takes the index entryCounter, or,
    /// when entries added by the host reach that far, a free index past them (below them when
    /// they hold the last index): it never overwrites an entry. A link that would put a folder
    /// inside itself (host edits can say a folder lies in its own subfolder) is not made, so
    /// every walk up the parents ends at the top.
    void arrange();
    /// Adds every file's sizes to all folders above it; a second call adds them again.
    void CalculateSize();
    /// Fills and returns the one parent pseudo-entry for going up from folder; null for null.
    /// Given that pseudo-entry itself, returns it as it is.
    FileInfo* GetFileParent(FileInfo* folder);

    // --- Search (catalogue/search.cpp) ---
    /// Whole-text, case-blind match on the mode's field; appends matches to results and
    /// returns its size. An empty text or a null results list gives 0.
    /// @param text the text to compare with, whole.
    /// @param mode the field compared.
    /// @param foldersOnly true to match folders only.
    /// @param results receives the matching entries, valid as getFileInfoForIndex's.
    int find(std::wstring text, TypeFind mode, bool foldersOnly, std::vector<FileInfo*>* results);

    // --- Links (catalogue/links.cpp) ---
    /// What Cread found for the item at index: 0 when it is no link, 1 for a symbolic link, 2
    /// for a hard link.
    /// @param index the entry's index, as for getFileInfoForIndex.
    /// @param target when not null, receives where the link points: the stored target, or the
    /// path of the entry that a hard link names, as the archive gives them.
    int getLinkKind(std::uint32_t index, std::wstring* target);

    // --- Modes and owners (catalogue/permissions.cpp) ---
    /// The POSIX mode and the owner that the archive stores for the item at index, as the
    /// last Cread read them; every field empty where it stores none, for implicit folders,
    /// entries the host added, and indices past the archive's items. FileInfo holds none of
    /// these, so that its record stays as it is and the many archives without owners cost no
    /// memory per entry.
    /// @param index the entry's index, as for getFileInfoForIndex.
    EntryPermissions entryPermissions(std::uint32_t index) const;

    // --- Format detection (catalogue/format_queries.cpp over formats/) ---
    /// The archive format of the file at path, by its content's signature and its name's
    /// extension as mode says; null when neither tells. Numbered volumes (.001, .002 ...) give
    /// the split format, unless preferSignature (with SignatureFirst) asks for the first
    /// volume's own signature. A file that cannot be read has no signature.
    static const bit7z::BitInFormat* getFileType_s(const std::wstring& path, FileTypeMode mode, bool preferSignature);
    /// The same as getFileType_s.
    const bit7z::BitInFormat* getFileType(const std::wstring& path, FileTypeMode mode, bool preferSignature);
    /// The format to read the archive at path in, by the rule that listing and extraction both
    /// follow: a name that decides alone (.dmg, .mbr, .gpt, .lzma), else the content's
    /// signature, else the name's extension, else the engine's own recognition through library
    /// (not tried when library is null). Null when none of them recognises the file. The caller
    /// replaces a later volume of a split set by its first volume first; a first volume gives
    /// the format of the archive its set holds.
    static const bit7z::BitInFormat* getArchiveFormat_s(const std::wstring& path, bit7z::Bit7zLibrary* library);

    // --- String helpers (catalogue/strings.cpp) ---
    /// True for the empty text and for texts of the digits 0-9 only.
    static bool isAllNum_s(const std::wstring& text);
    /// The same as isAllNum_s.
    bool isAllNum(const std::wstring& text);
    /// Replaces the first occurrence of search again and again until none is left, so that
    /// occurrences a replacement forms with its neighbours go too (aab, ab -> b gives b). With
    /// n, m and r the lengths of the text, search and replacement, this takes time in
    /// O(n + s(m + r)) for s replacements, computed in one left-to-right pass; a shrinking
    /// replacement makes at most n of them.
    /// That rewriting never ends when replacement contains search, and may not end when
    /// replacement is not shorter than search: for such a text (one whose rewriting takes more
    /// than (n+1)min(n+1, 16) replacements or grows past (n+1)(r+1) code units) every
    /// occurrence of the text as it was is replaced once, left to right, and the inserted text
    /// is not searched again. An empty search leaves the text unchanged. Returns 0.
    static int Replace_s(std::wstring& text, std::wstring search, std::wstring replacement);
    /// The same as Replace_s.
    int Replace(std::wstring& text, std::wstring search, std::wstring replacement);
    /// 1 or 0; an empty prefix or suffix gives 1.
    static int startsWith_s(std::wstring text, std::wstring prefix);
    /// The same as startsWith_s.
    int startsWith(std::wstring text, std::wstring prefix);
    /// 1 or 0; an empty suffix gives 1.
    static int endsWith_s(std::wstring text, std::wstring suffix);
    /// The same as endsWith_s.
    int endsWith(std::wstring text, std::wstring suffix);

    // --- Time helpers (catalogue/times.cpp) ---
    /// Ticks of 100 ns to whole seconds, truncating toward zero.
    std::int64_t TimetypeToTimet(bit7z::time_type time);
    /// The seconds in local time. A time the conversion rejects gives a record with every
    /// field 0 (and no zone name).
    std::tm getLastWriteTimeToTM(std::int64_t seconds);
    /// The file's modification time in seconds, -1 when its status cannot be read.
    static std::int64_t getFileMTime(std::wstring& path);

private:
    friend struct CatalogueInternals;  // tests read the tables and the counter

    static const bit7z::BitInFormat* StringToEnum(std::wstring name);
    static const bit7z::BitInFormat* findFormatByExtension(const std::wstring& extension);
    static std::uint64_t str_hash(const wchar_t* text);
    // The parts between the delimiter's occurrences: one more than there are occurrences,
    // empty parts kept. An empty delimiter gives the text as the one part.
    std::vector<std::wstring> ws_split(const std::wstring& text, const std::wstring& delimiter);

    // arrange, refusing with a BitException (and emptying the catalogue) once the paths of
    // the implicit folders it makes add up to more than limit code units.
    void arrangeWithin(std::uint64_t implicitPathLimit);
    // True when folder is entry or lies inside it.
    bool liesWithin(const FileInfo& folder, const FileInfo& entry) const;
    std::uint32_t implicitFolderIndex() const;
    // Stores a folder entry for path ("\"-separated, ending in "\"), which the archive does
    // not list, without children yet.
    FileInfo& addImplicitFolder(const std::wstring& path, std::int64_t lastWriteTime);
    void copyEntriesOf(const CFileManger& other);
    // Records item in links when it is a link (isDir as the listing read it); a symbolic link
    // whose target is its data joins targetsAsData. Called by Cread for each item.
    void noteLink(const bit7z::BitArchiveItem& item, bool isDir, std::vector<std::uint32_t>& targetsAsData);
    // Decodes the targets of those links in one run; called by Cread after the items.
    void readLinkTargets(const bit7z::BitArchiveReader& reader, const std::vector<std::uint32_t>& indices);
    // Keeps what the engine said of the opened archive; called by Cread after opening it.
    void noteArchiveWarning(const bit7z::BitArchiveReader& reader);

    std::map<std::uint32_t, FileInfo> nodes;
    std::map<std::wstring, FileInfo*> folders;
    ArchiveInfo archiveInfo;
    std::uint64_t entryCounter;
    std::atomic<bool> runState;
    std::unique_ptr<FileInfo> parentEntry;
    // The entries of nodes in index order, for the walks over every entry; held apart so that
    // its locks stay out of the installed header.
    std::unique_ptr<arcbridge::catalogue::EntryOrder> ordered;
    std::unique_ptr<arcbridge::catalogue::PermissionTable> permissions;
    std::wstring comment;
    // The kinds of link an item may be; getLinkKind gives the value (0 for an item that is none).
    enum class LinkKind : int { Symbolic = 1, Hard = 2 };
    struct Link {
        LinkKind kind;
        std::wstring target;
    };
    // The items that are links, by index.
    std::map<std::uint32_t, Link> links;
    std::wstring nameEncodingSetting;
    bool tarballs = false;
    std::wstring usedNameEncoding = L"UTF-8";
    std::wstring openWarning;
    bool openDamaged = false;
};
