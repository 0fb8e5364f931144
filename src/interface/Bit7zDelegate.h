/// @file
/// The facade through which the host drives every archive operation.
#pragma once

#include "../bit7z/bit7zlibrary.hpp"
#include "../bit7z/bitdefines.hpp"
#include "../bit7z/bitformat.hpp"
#include "Bit7ZHandleType.h"
#include "BitOutFormat.h"
#include "OverwriteAnswer.h"
#include "callbacks.h"
#include "export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class FileBit7zHandle;

/// The facade through which the host drives every archive operation: it owns one archive
/// handle, which holds the parameters and callbacks, and forwards each member to it.
///
/// Failures: the operations report a failure once through the Exception callback (see
/// ExceptionCallback for its codes) and return normally; only the constructors, the archive
/// queries (GetArchiveSize, GetMaxFileInfo, ExtractLift), CheckFileHeadPassword and the first
/// steps of Extractex throw, always a bit7z::BitException.
///
/// Callbacks are called only on the host's thread, from inside the member that started the
/// operation, never after it returned. They may do anything with the facade meanwhile: replace
/// or remove a callback (the one running included), reset the parameters, destroy or assign
/// over the facade. The running operation finishes with the handle, the parameters and the
/// callable it started with; the changes apply from the next call. A callback that throws an
/// exception derived from std::exception ends the operation: Extract into a folder, Extractex,
/// Compress of paths into an archive file, the edits and TestArchive report it as their failure
/// (with the archive's path); the other extractions (into memory or a stream, ExtractMatching,
/// ExtractItems), the other compressions (into a stream, CompressStream, compressFiles,
/// compressDirectory) and the forms that throw let it reach the host from the member that was
/// called. Anything else a callback throws reaches the host from the member that was called.
///
/// Sharing: copies of a facade share one handle, with its parameters, callbacks and progress
/// state, and a handle serves one operation at a time. Copies must not be used from two threads
/// at once; give each thread a facade of its own.
///
/// Paths (archives, folders, inputs, patterns, the application folder name) that hold U+0000 or
/// a code point that is not a character are refused before anything is read, created or removed
/// (code -1, "Invalid output folder: ..."); passwords that hold U+0000 or a value past U+10FFFF
/// are refused too. Passwords are handed to the engine in UTF-16, characters past U+FFFF as
/// surrogate pairs, as the engine's own tool does, so an archive opens with the same password
/// whichever of the two protected it.
///
/// A facade made with a handle type other than Bit7ZHandleType::HandleBit7z has no handle:
/// every member then does nothing and returns null, 0 or false.
class ARCBRIDGE_API Bit7zDelegate {
public:
    /// Makes a facade with a handle of its own. The first construction in the process binds the
    /// engine (7z.so).
    /// @param appFolder the application's folder name, under which staged extractions work
    ///        ($XDG_CACHE_HOME/appFolder/temp/); every construction sets it for the process.
    /// @param type Bit7ZHandleType::HandleBit7z; any other value gives a facade without handle.
    /// @throws bit7z::BitException "Failed to load the 7-zip library" or "Failed to get
    ///         CreateObject function" when the engine cannot be bound, or when appFolder
    ///         cannot name a folder.
    Bit7zDelegate(std::wstring appFolder, Bit7ZHandleType type);
    /// Copies share the handle; it is destroyed after the last facade that refers to it, or
    /// after the operation running on it, whichever ends later.
    Bit7zDelegate(const Bit7zDelegate& other);
    /// Makes this facade share other's handle, letting go of its own.
    Bit7zDelegate& operator=(const Bit7zDelegate& other);
    virtual ~Bit7zDelegate();

    /// @name Accessors and parameters
    /// The parameters stay in the handle for every later operation until clearParam.
    /// @{

    /// The engine binding, to hand to CFileManger::Cread.
    bit7z::Bit7zLibrary* get7zLib();
    /// The format of the archive that the last extraction opened; null before one and after
    /// clearParam.
    bit7z::BitInFormat* getInFormat();
    /// Restores every parameter's default (level None, update mode Update, not solid, no
    /// passwords, no volumes, no creation times, automatic name encoding) and wipes the stored
    /// passwords; the callbacks stay installed.
    void clearParam();
    /// The same as clearParam.
    void setDefaultParam();
    /// Stores the opposite of cancel as the handle's go-on flag. Every progress report sets
    /// that flag to the Progress callback's answer, so this stops nothing by itself: answer
    /// false from the Progress callback to stop an operation.
    void setCancleStype(bool cancel);
    /// The compression level of the next compressions (Wim and Tar always store).
    void setCompressionLevel(bit7z::BitCompressionLevel level);
    /// What a compression into an existing archive does: refuse it (None, reported as "Cannot
    /// update the existing archive"), add the inputs (Append) or replace entries of the same
    /// name (Update). The old entries are copied as they are stored.
    void setUpdateMode(bit7z::UpdateMode mode);
    /// Solid compression of the next 7z archives.
    void setSolidMode(bool solid);
    /// The password of the next compressions (7z and Zip only; empty for none) and whether a
    /// 7z's listing is encrypted too.
    void setCompressPassword(std::wstring password, bool encryptHeaders);
    /// The password to open and extract archives with; while it is empty the engine asks the
    /// FilePassword callback when it needs one.
    void setUnCompressPassword(std::wstring password);
    /// Splits the next archives into volumes of this many bytes (NAME.001, NAME.002 ...); 0
    /// for one file.
    void setVolumeSize(std::uint64_t size);
    /// Whether the next 7z and Zip archives store the files' creation times.
    void saveCreateTime(bool save);
    /// How the Compress forms that take paths name their inputs. With keep, an input given
    /// relative keeps its path as given ("proj/src/a.c"), less its "." components and all up to
    /// its last ".." component, as tar drops them, and an absolute one is stored relative to
    /// "/". Off by default: an input is named by its last component. Either way, relative
    /// inputs are read from folder when one is given (as tar -C does). clearParam turns both off.
    void keepInputPaths(bool keep, const std::wstring& folder = {});
    /// Leaves out of the Compress forms that take paths every input and every entry below a
    /// folder whose path in the archive ("/"-separated), or that of a folder above it, matches
    /// one of the patterns (`*` and `?`); a folder left out takes all it holds along. None by
    /// default; clearParam drops them.
    void setCompressExclusions(const std::vector<std::wstring>& patterns);
    /// Whether the next compressions from files leave out those they cannot read (and those no
    /// longer the file the walk found), store the rest and end with one report naming each
    /// file left out, one a line; false (the default, and after clearParam) fails at the first
    /// such file, naming it, and writes nothing.
    void setSkipUnreadable(bool skip);
    /// Whether extractions into a folder make the symbolic links whose target stays inside the
    /// folder and the hard links an archive holds (true, the default, and after clearParam);
    /// false writes a symbolic link as a file holding its target and gives a hard link a copy
    /// of the named entry's data.
    void setRestoreLinks(bool restore);
    /// How many leading components of each entry's path the next extractions into a folder
    /// (Extract, ExtractItems, ExtractMatching, and the content of a staged BZip2 or DMG; not
    /// Extractex, whose host is asked about each entry by its stored path) leave out, as tar's
    /// --strip-components: "proj/src/a.c" with 1 is written as "src/a.c",
    /// an entry of that many components or fewer ("proj/", "proj/notes" with 2) is not written,
    /// and a hard link names the entry whose path strips to its stored target stripped the same
    /// way (a symbolic link's target is kept as stored). Entries are chosen (by index, pattern
    /// or name) by their stored paths; what remains is placed as any entry path is, never
    /// outside the output folder. 0 (the default, and after clearParam) keeps the paths whole.
    void setStripComponents(std::uint32_t count);
    /// Whether a tar inside a format of one stream is handled as one archive. On: an archive of
    /// gzip, bzip2, xz, zstd, lzma or Z (.tar.gz, .tgz, .tar.bz2, .tbz2, .tar.xz, .txz,
    /// .tar.zst, .tzst, .tar.lzma, .tlz, whatever the name) whose content is a tar is read as
    /// the tar's entries: extracted whole, by index and by pattern, and tested as the tar,
    /// decoded as it is read, with progress in the archive's bytes; a bzip2 stream holding a
    /// tar is then extracted as any archive is, not staged. Compress into GZip, BZip2
    /// or Xz under a tar name (.tar.gz, .tgz, .tar.bz2, .tbz2, .tbz, .tar.xz, .txz) writes the
    /// paths as a tar and its compression in one pass. Off, the default, keeps the one stream
    /// as it is. clearParam keeps the setting. Edits of such an archive are refused.
    void setTarballs(bool on);
    /// The encoding of stored entry names that are not UTF-8, as iconv names it ("GBK",
    /// "CP866", "SHIFT_JIS"); empty (the default, and what clearParam restores) for automatic:
    /// detected for zip, lha, arj, cab and old rar, kept as bytes for tar, cpio and ar. An
    /// unknown name makes the next operation that reads an archive fail with "Unknown name
    /// encoding: X".
    void setNameEncoding(const std::wstring& name);
    /// @}

    /// @name Callbacks
    /// Each setter replaces the callback of its kind; an empty callable removes it. See
    /// callbacks.h for when each one is called.
    /// @{
    void SetTotalSizeCallback(TotalSizeCallback callback);
    void SetProgressCallback(ProgressCallback callback);
    void SetExceptionCallback(ExceptionCallback callback);
    void SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback);
    void SetFileNameExCallback(FileNameExCallback callback);
    void SetFileNameDoneExCallback(FileNameDoneExCallback callback);
    void SetFilePasswordCallback(FilePasswordCallback callback);
    /// Installs the question that every extraction into a folder asks before an entry would
    /// replace an existing file (see OverwriteCallback); without one, files are replaced. The
    /// extraction that checks the archive before its folder sees anything asks while it moves
    /// the entries into place. clearParam keeps it, as it keeps the other callbacks.
    void SetOverwriteCallback(OverwriteCallback callback);
    /// @}

    /// @name Compression
    /// Each compresses with the handle's parameters. Progress, TotalSize and
    /// FileNameCurOperator report the work; a failure (a missing input, two inputs of one entry
    /// name, an existing archive with update mode None, a Progress answer false, a format that
    /// cannot hold what is given) is reported once through the Exception callback, with code -1
    /// (compressFiles: the engine's error number) and the archive or folder as path. The
    /// formats BZip2, Xz and GZip hold one file (with setTarballs, under a tar name the forms
    /// that write a file hold a tar of the paths). An archive that exists is updated as the
    /// engine's own tool does, through a temporary file renamed over it at the end; a format
    /// outside 0 to 6 does nothing.
    /// @{

    /// Compresses files and folders (folders with everything below them) into archive.
    void Compress(const std::vector<std::wstring>& paths, const std::wstring& archive, const BitOutFormat& format);
    /// Compresses one file or folder into archive.
    void Compress(const std::wstring& path, const std::wstring& archive, const BitOutFormat& format);
    /// Compresses one file or folder into a stream, written from its current position.
    void Compress(const std::wstring& path, std::ostream& output, BitOutFormat format);
    /// Compresses files and folders into a stream, written from its current position.
    void Compress(const std::vector<std::wstring>& paths, std::ostream& output, BitOutFormat format);
    /// Re-writes an archive held in memory into output, which must be empty (a non-empty one is
    /// refused: "Cannot compress to buffer", reported), decoding every entry (with
    /// the setUnCompressPassword password, or the FilePassword callback's) and compressing it
    /// anew with the handle's parameters. Progress is called with 0 while it decodes.
    void CompressStream(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                        BitOutFormat format);
    /// As above, into the file archive.
    void CompressStream(const std::vector<unsigned char>& input, const std::wstring& archive, BitOutFormat format);
    /// Compresses the files into archive; failures carry the engine's error number as code. A
    /// folder in the list is refused (reported, naming it; nothing is written).
    void compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive, const BitOutFormat& format);
    /// Compresses everything under folder into archive, its folders (empty ones too) as entries
    /// with their modes and times.
    void compressDirectory(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format);
    /// The same as compressDirectory: the last two arguments are not used.
    void compressFiles(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format, bool,
                       const std::wstring&);
    /// @}

    /// @name Extraction
    /// The archive's format is found from its content, else its name; any volume of a split
    /// set will do. The engine asks the FilePassword callback for a password when it needs one
    /// and none is stored. Progress, TotalSize and FileNameCurOperator report the work. A
    /// failure is reported once through the Exception callback with the archive as path: code
    /// -2 "没有支持的解压的格式" when no format is found, 1 "no handle" when a password is
    /// needed and none is given, -1 or the engine's error number otherwise (a damaged archive,
    /// a wrong password, a Progress answer false, an entry that cannot be written). A DMG image
    /// is read through the staging folder in every form: the entries are its partition's.
    /// @{

    /// Extracts the whole archive into outDir (the desktop folder when empty). The archive is
    /// decoded into a hidden folder inside outDir first and its entries moved into place once
    /// the engine found all of it sound, so a damaged archive or a wrong stored password leaves
    /// outDir as it was (without a stored password, encrypted entries are tested first with the
    /// one the host gives). BZip2 streams and DMG images go through the staging folder.
    void Extract(const std::wstring& archive, const std::wstring& outDir);
    /// Interactive extraction: the FileNameEx callback decides for each entry whether it is
    /// skipped or goes to outDir or to third (the other folder), and FileNameDoneEx tells when
    /// the batches for the other folder are done. Progress runs 0 to 0.2 over the questions and
    /// 0.2 to 1.0 over the batches; TotalSize is not called. A false Progress answer while the
    /// entries are asked about ends the run before any batch, without a report.
    /// @throws bit7z::BitException from its first steps (the archive cannot be opened).
    void Extractex(const std::wstring& archive, const std::wstring& outDir, const std::wstring& third);
    /// Extracts the entry of this index (as the archive lists it, from 0) into output, whose
    /// content is replaced.
    void Extract(const std::wstring& archive, std::vector<unsigned char>& output, std::uint32_t index);
    /// Writes the entry of this index into output from its current position.
    void Extract(const std::wstring& archive, std::ostream& output, std::uint32_t index);
    /// Extracts every file entry into output, keyed by its path in the archive. output changes
    /// only when the whole extraction succeeds: the archive's entries replace those of the same
    /// name, the others stay.
    void Extract(const std::wstring& archive, std::map<std::wstring, std::vector<unsigned char>>& output);
    /// Extracts into outDir the entries whose path matches pattern (`*` and `?`, against the
    /// whole path; Include) or does not match it (Exclude).
    void ExtractMatching(const std::wstring& archive, const std::wstring& pattern, const std::wstring& outDir,
                         bit7z::FilterPolicy policy);
    /// Extracts the first entry selected as above into output, whose content is replaced.
    void ExtractMatching(const std::wstring& archive, const std::wstring& pattern, std::vector<unsigned char>& output,
                         bit7z::FilterPolicy policy);
    /// Extracts the entries of these indices into outDir.
    void ExtractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices, std::wstring outDir);
    /// @}

    /// @name Archive queries
    /// They open the archive as the format given (without password) and call no callback.
    /// A format outside 0 to 7 gives the empty result (7 is a DMG image).
    /// @throws bit7z::BitException when the archive cannot be opened or read.
    /// @{

    /// The sum of the sizes of the archive's files.
    std::uint64_t GetArchiveSize(std::wstring archive, const BitOutFormat& format);
    /// Extracts every entry into outDir, without checking it first.
    void ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format);
    /// The name (without folders) and index of the largest file, the first of equal ones;
    /// without a file larger than 0 bytes, index is 0 and name is left as it was.
    void GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name, std::uint32_t& index);
    /// @}

    /// @name Password checks
    /// For archives whose listing is encrypted. A password the host gives through the
    /// FilePassword callback stays stored for the extraction that follows.
    /// @{

    /// Opens the archive's listing once; when the engine needs a password it asks the
    /// FilePassword callback (true, password) unless one is stored.
    /// @param archive the archive's path.
    /// @param format the archive's format, as CFileManger::getFileType_s gives it; not null.
    /// @param password the text shown to the FilePassword callback; never tried itself.
    /// @throws bit7z::BitException when the listing cannot be opened (wrong or no password,
    ///         damaged or missing archive).
    void CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);
    /// Accepts every password without opening the archive: returns true.
    bool VerifyArchivePassword(std::wstring archive, const bit7z::BitInFormat* format, std::wstring password, bool,
                               std::uint32_t);
    /// Opens the archive's listing, asking the FilePassword callback again after each wrong
    /// answer (true, the answer rejected) until the listing opens (true) or the answer is
    /// empty (false, reported with code 1 "no handle"). The stored password is cleared first
    /// and never tried: the host's answers alone open the listing, and the one that did stays
    /// stored. Any other failure is reported through the Exception callback with the engine's
    /// error number; the result is then false.
    bool loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);
    /// @}

    /// @name Edits and the integrity test
    /// Each finds the archive as Extract does (the first volume of a set, the format by
    /// detection) and asks for a password as Extract does: the stored one, else the
    /// FilePassword callback. TotalSize, Progress (false stops) and FileNameCurOperator report
    /// the work. True on success; false after one report through the Exception callback, with
    /// the archive path.
    /// @{

    /// Writes the archive anew without the items at these indices (FileInfo::index); a folder
    /// item takes everything below it along. The other entries are copied as stored (never
    /// compressed or encrypted anew). The new archive is written beside the old one and renamed
    /// over it, so the old archive stays as it was on any failure or stop. Refused, with
    /// nothing changed: an empty list, an index out of range, a split archive, a format the
    /// engine cannot write, an archive of one entry (gzip, bzip2, xz), and, with setTarballs,
    /// an archive of one stream that holds a tar.
    bool DeleteItems(std::wstring archive, std::vector<std::uint32_t> indices);
    /// Gives the item at index the path newPath ("\" or "/" separated); a folder item takes
    /// everything below it along. Written as DeleteItems writes. Refused, with nothing
    /// changed: the refusals of DeleteItems and a new path that is empty, absolute, holds a "."
    /// or ".." component, lies below the item itself or is taken by another entry.
    bool RenameItem(std::wstring archive, std::uint32_t index, std::wstring newPath);
    /// The engine's integrity test of every entry; writes nothing. True when every entry is
    /// sound.
    bool TestArchive(std::wstring archive);
    /// @}

private:
    // The handle, or null when the facade has none.
    FileBit7zHandle* bit7zHandle() const;
    std::shared_ptr<FileBit7zHandle> sharedHandle() const;

    std::shared_ptr<FileBit7zHandle> handle;
    Bit7ZHandleType handleType;
};
