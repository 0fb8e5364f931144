// The archive handle: it holds the host callbacks, the parameters and the progress
// bookkeeping of one facade and does all its archive work. Its operations are defined by
// subsystem: handle/ (parameters, adapters, compression, queries), extract/ (pre-flight,
// whole-archive, staged, memory and selective extraction), interactive/ (passwords and the
// interactive extraction).
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitarchiveitem.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitfilecompressor.hpp"
#include "bit7z/bitformat.hpp"
#include "handle/FileHandleBase.h"
#include "handle/callback_slot.h"
#include "interactive/ExtractItemData.h"
#include "interface/BitOutFormat.h"
#include "interface/OverwriteAnswer.h"
#include "interface/callbacks.h"
#include "platform/secret_text.h"

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

class FileBit7zHandle : public FileHandleBase {
public:
    // Binds the engine on first use (see engineBinding); throws bit7z::BitException.
    // (handle/parameters.cpp, with the destructor, the callback slots and ResetParameters.)
    FileBit7zHandle();
    FileBit7zHandle(const FileBit7zHandle&) = delete;
    FileBit7zHandle& operator=(const FileBit7zHandle&) = delete;
    ~FileBit7zHandle() override;

    // Slots 0 and 1.
    void Compress(const std::vector<std::wstring>& paths, const std::wstring& archive, BitOutFormat format) override;
    // An archive that needs no password is decoded once, through a hidden folder inside
    // outDir that its entries leave only when all of it is sound; one that needs a password
    // is probed (tested in full) first.
    void Extract(std::wstring archive, std::wstring outDir) override;
    // Slots 2 to 8: store the callable, replacing the earlier one.
    void SetTotalSizeCallback(TotalSizeCallback callback) override;
    void SetProgressCallback(ProgressCallback callback) override;
    void SetExceptionCallback(ExceptionCallback callback) override;
    void SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback) override;
    void SetFileNameExCallback(FileNameExCallback callback) override;
    void SetFileNameDoneExCallback(FileNameDoneExCallback callback) override;
    void SetFilePasswordCallback(FilePasswordCallback callback) override;
    void SetOverwriteCallback(OverwriteCallback callback);

    // Restores the parameter defaults; callbacks, library, stageIndex and passwordAsked stay.
    // While an operation runs (a host callback resets), the progress bookkeeping of that
    // operation (totalBytes, stageTotals, stagedProgress) stays too: the reset is for the
    // next operation.
    void ResetParameters();

    // --- Checks of the host's paths (handle/host_paths.cpp) ---
    struct HostPath {
        std::wstring_view text;
        const char* role;  // how the refusal names it, e.g. "output folder"
    };
    // False after one report (code -1, the reason, reportPath) when a path, or one of the
    // input paths, cannot name a file (see requireUsablePath); nothing has been touched then.
    bool AcceptPaths(const std::wstring& reportPath, std::initializer_list<HostPath> paths,
                     const std::vector<std::wstring>& inputs = {});

    // --- Adapters and the common failure path (handle/adapters.cpp) ---
    // Total, progress and file callbacks and the overwrite question, bound to this handle: the
    // handler must not outlive it.
    void InstallAdapters(bit7z::BitAbstractArchiveHandler& handler);
    // The parameters that decide how an archive is read and written out (links, tarballs), for
    // a handler that has not opened it yet.
    void ApplyReadingOptions(bit7z::BitAbstractArchiveHandler& handler) const;
    // A total of 0 counts as 1. In staged mode it only fills stageTotals[stageIndex].
    void OnTotal(std::uint64_t total);
    // The host sees done / totalBytes (staged: 0.2 + 0.8 of the run), capped at 1.0. While no
    // total is known (totalBytes 0) it sees the start of the run: 0, or 0.2 in staged mode.
    bool OnProgress(std::uint64_t done);
    void OnFileName(std::wstring name);
    // The overwrite question of one call, bound to this handle: the host's answers, with an
    // "All" answer kept for the rest of the handler's run; nothing without a callback.
    void InstallOverwriteQuestion(bit7z::BitAbstractArchiveHandler& handler);
    // Asks the host only until it gives a non-empty password, then answers with that one.
    // Without a FilePassword callback it answers empty, even when a password is stored.
    std::wstring OnPasswordRequest(bool flag, const std::wstring& name);
    // The one way a failure reaches the host: code, text and path go to the Exception
    // callback, if one is installed. The fixed texts are in handle/messages.h.
    void Report(std::int32_t code, const std::wstring& text, const std::wstring& path);
    // The exception's text (or "Unknown exception") is reported.
    void ReportException(const std::exception& error, std::int32_t code, const std::wstring& path);
    // The error number of a bit7z exception: the default condition's value for the system
    // category and the wrapper's three categories, the code's own value otherwise.
    static std::int32_t ErrorNumber(const std::system_error& error);
    // Narrow exception text is UTF-8 here; invalid bytes become U+FFFD.
    static std::wstring toWide(const char* text);

    // --- Compression (handle/compression.cpp) ---
    void CompressToStream(const std::vector<std::wstring>& paths, std::ostream& output, BitOutFormat format);
    void CompressBuffer(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                        BitOutFormat format);
    void CompressBufferToFile(const std::vector<unsigned char>& input, const std::wstring& archive,
                              BitOutFormat format);
    void CompressFileList(const std::vector<std::wstring>& files, const std::wstring& archive,
                          const BitOutFormat& format);
    void CompressFolder(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format,
                        const std::wstring& filter);
    // Null for a format that cannot be created (7 and anything outside 0 to 6).
    std::unique_ptr<bit7z::BitFileCompressor> CreateCompressor(BitOutFormat format);

    // --- Archive queries (handle/queries.cpp) ---
    // Null outside 0 to 7; otherwise the archive is opened at once and throws when it cannot be.
    std::unique_ptr<bit7z::BitArchiveReader> CreateReader(const std::wstring& path, BitOutFormat format);
    std::uint64_t GetArchiveSize(std::wstring archive, const BitOutFormat& format);
    void GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name, std::uint32_t& index);
    void ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format);

    // --- Extraction pre-flight (extract/preflight.cpp) ---
    static std::wstring FindFirstVolume(std::wstring archive);
    static std::wstring FileExtension(std::wstring path);
    // Whole-archive detection (the "dmg", "mbr", "lzma", "gpt" extensions first; Iso becomes
    // Auto) and plain detection; both store their result in inFormat.
    const bit7z::BitInFormat* DetectArchiveFormat(const std::wstring& archive);
    const bit7z::BitInFormat* DetectPlainFormat(const std::wstring& archive);
    // Code -2, messages::kUnsupportedFormat, the archive path.
    void ReportUnsupportedFormat(const std::wstring& archive);
    // An empty folder becomes the desktop (empty when none is known).
    static void ApplyDefaultOutputFolder(std::wstring& outDir);
    void ProbeArchive(bit7z::BitExtractor& extractor, std::wstring archive);

    // --- Staged output (extract/staged.cpp, extract/staging_folder.cpp) ---
    // Both stage under commonAppDataFolder() + appFolderName + "/temp/" (mode 0700, never
    // through a link) and remove what they staged on every way out.
    void ExtractBZip2(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir);
    void ExtractDmg(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir);
    // Extracts the entry at index and gives the file written for it (entryPath: its
    // "\"-separated path in the archive) the name finalName in folder, replacing a file of that
    // name; no other file of folder is touched. An entry that is not written changes nothing.
    // Throws BitException when the extraction fails or the name cannot be given.
    void ExtractItemAs(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                       std::wstring folder, const std::wstring& entryPath, const std::wstring& finalName);
    static std::wstring RandomFolderName();

    // --- Extraction to memory and streams (extract/memory.cpp) ---
    // The stream, map and selective forms use the stored extractPassword; the buffer form
    // probes first.
    void ExtractToBuffer(std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index);
    void ExtractToStream(std::wstring archive, std::ostream& output, std::uint32_t index);
    void ExtractToMap(std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output);

    // --- Selective extraction (extract/selective.cpp) ---
    void ExtractMatchingToFolder(std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                                 bit7z::FilterPolicy policy);
    void ExtractMatchingToBuffer(std::wstring archive, const std::wstring& pattern, std::vector<unsigned char>& output,
                                 bit7z::FilterPolicy policy);
    void ExtractItemsToFolder(std::wstring archive, const std::vector<std::uint32_t>& indices, std::wstring outDir);

    // --- Password verification (interactive/passwords.cpp) ---
    void CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);
    bool loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, std::wstring password);
    bool VerifyArchivePassword(std::wstring archive, std::wstring password);

    // --- Interactive extraction (interactive/extractex.cpp, interactive/item_decisions.cpp) ---
    void Extractex(std::wstring archive, std::wstring outDir, const std::wstring& altDir);
    // entryPath: the entry's "\"-separated path in the archive, which locates a partly
    // written file to remove after a failure.
    bool ExtractEntryWithPassword(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                                  std::wstring dest, std::wstring previous, const std::wstring& entryPath);

    // --- Edits and the integrity test (handle/editing.cpp) ---
    // True when the archive was written anew (tested sound); false after one report.
    bool DeleteItems(std::wstring archive, const std::vector<std::uint32_t>& indices);
    bool RenameItem(std::wstring archive, std::uint32_t index, const std::wstring& newPath);
    bool TestArchive(std::wstring archive);

    // Fields, in declaration order. A callback is called through its slot, which keeps it
    // alive while it runs even when it replaces itself.
    CallbackSlot<TotalSizeCallback> totalSizeCallback;
    CallbackSlot<ProgressCallback> progressCallback;
    CallbackSlot<FileNameCurOperatorCallback> fileNameCurOperatorCallback;
    CallbackSlot<FileNameExCallback> fileNameExCallback;
    CallbackSlot<FileNameDoneExCallback> fileNameDoneExCallback;
    CallbackSlot<ExceptionCallback> exceptionCallback;
    CallbackSlot<FilePasswordCallback> filePasswordCallback;
    std::uint64_t totalBytes = 0;
    bit7z::BitCompressionLevel compressionLevel = bit7z::BitCompressionLevel::None;
    bit7z::UpdateMode updateMode = bit7z::UpdateMode::Update;
    bool solidMode = false;
    // Passwords are wiped when they are replaced, cleared or destroyed.
    arcbridge::platform::SecretText compressPassword;
    bool cryptHeaders = false;
    std::uint64_t volumeSize = 0;
    bit7z::Bit7zLibrary* library = nullptr;
    arcbridge::platform::SecretText extractPassword;
    // The encoding of stored entry names that are not UTF-8; empty for automatic.
    std::wstring nameEncoding;
    const bit7z::BitInFormat* inFormat = nullptr;
    bool stagedProgress = false;
    std::array<std::uint64_t, 3> stageTotals{0, 0, 0};
    bool continueFlag = true;
    std::uint32_t stageIndex = 0;
    bool saveCreateTime = false;
    // How compressions name their inputs and what they leave out.
    bit7z::compress::InputNaming inputNaming;
    bool skipUnreadable = false;
    // Whether extractions into a folder make the links an archive holds.
    bool restoreLinks = true;
    std::uint32_t stripComponents = 0;  // Bit7zDelegate::setStripComponents
    // Whether a tar inside a one-stream format is one archive (Bit7zDelegate::setTarballs); a
    // facade setting that ResetParameters keeps.
    bool tarballs = false;
    bool passwordAsked = false;
    // Facade operations under way on this handle (see HandleOperation).
    std::uint32_t runningOperations = 0;
    CallbackSlot<OverwriteCallback> overwriteCallback;
};
