// The archive handle: the session of one facade (its callbacks, parameters and progress
// bookkeeping, session/session.h) with the archive members the facade calls. Each member is
// the operation of the same name in src/operations/ over this session (handle/extraction.cpp,
// handle/archive_work.cpp, handle/preflight.cpp); the members say what they do there.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitarchiveitem.hpp"
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitfilecompressor.hpp"
#include "bit7z/bitformat.hpp"
#include "interactive/ExtractItemData.h"
#include "interface/BitOutFormat.h"
#include "interface/OverwriteAnswer.h"
#include "interface/callbacks.h"
#include "session/session.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class FileBit7zHandle : public arcbridge::Session {
public:
    // Binds the engine on first use (see engineBinding); throws bit7z::BitException.
    // (handle/parameters.cpp, with the callback setters.)
    FileBit7zHandle();
    FileBit7zHandle(const FileBit7zHandle&) = delete;
    FileBit7zHandle& operator=(const FileBit7zHandle&) = delete;

    void Compress(const std::vector<std::wstring>& paths, const std::wstring& archive, BitOutFormat format);
    // An archive that needs no password is decoded once, through a hidden folder inside
    // outDir that its entries leave only when all of it is sound; one that needs a password
    // is probed (tested in full) first.
    void Extract(std::wstring archive, std::wstring outDir);
    // Store the callable, replacing the earlier one.
    void SetTotalSizeCallback(TotalSizeCallback callback);
    void SetProgressCallback(ProgressCallback callback);
    void SetExceptionCallback(ExceptionCallback callback);
    void SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback);
    void SetFileNameExCallback(FileNameExCallback callback);
    void SetFileNameDoneExCallback(FileNameDoneExCallback callback);
    void SetFilePasswordCallback(FilePasswordCallback callback);
    void SetOverwriteCallback(OverwriteCallback callback);

    // --- Compression (operations/compression.h) ---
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

    // --- Archive queries (operations/queries.h) ---
    // Null outside 0 to 7; otherwise the archive is opened at once and throws when it cannot be.
    std::unique_ptr<bit7z::BitArchiveReader> CreateReader(const std::wstring& path, BitOutFormat format);
    std::uint64_t GetArchiveSize(std::wstring archive, const BitOutFormat& format);
    void GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name, std::uint32_t& index);
    void ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format);

    // --- Extraction pre-flight (operations/locate.h) ---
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

    // --- Staged output (operations/extraction.h, extract/staging_folder.h) ---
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

    // --- Extraction to memory and streams (operations/extraction.h) ---
    // The stream, map and selective forms use the stored extractPassword; the buffer form
    // probes first.
    void ExtractToBuffer(std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index);
    void ExtractToStream(std::wstring archive, std::ostream& output, std::uint32_t index);
    void ExtractToMap(std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output);

    // --- Selective extraction (operations/extraction.h) ---
    void ExtractMatchingToFolder(std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                                 bit7z::FilterPolicy policy);
    void ExtractMatchingToBuffer(std::wstring archive, const std::wstring& pattern, std::vector<unsigned char>& output,
                                 bit7z::FilterPolicy policy);
    void ExtractItemsToFolder(std::wstring archive, const std::vector<std::uint32_t>& indices, std::wstring outDir);

    // --- Password verification (operations/interactive.h) ---
    void CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);
    bool loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, std::wstring password);
    bool VerifyArchivePassword(std::wstring archive, std::wstring password);

    // --- Interactive extraction (operations/interactive.h) ---
    void Extractex(std::wstring archive, std::wstring outDir, const std::wstring& altDir);
    // entryPath: the entry's "\"-separated path in the archive, which locates a partly
    // written file to remove after a failure.
    bool ExtractEntryWithPassword(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                                  std::wstring dest, std::wstring previous, const std::wstring& entryPath);

    // --- Edits and the integrity test (operations/editing.h) ---
    // True when the archive was written anew (tested sound); false after one report.
    bool DeleteItems(std::wstring archive, const std::vector<std::uint32_t>& indices);
    bool RenameItem(std::wstring archive, std::uint32_t index, const std::wstring& newPath);
    bool TestArchive(std::wstring archive);
};
