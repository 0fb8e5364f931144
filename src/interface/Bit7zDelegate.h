// The facade through which the host drives every archive operation. It owns one archive
// handle and forwards each member to it.
//
// Sharing: copies of a facade share one handle, with its parameters, callbacks and progress
// state, and a handle serves one operation at a time. Copies must not be used from two threads
// at once; give each thread a facade of its own.
//
// Callbacks may do anything with the facade while it calls them: replace or remove a callback
// (the one running included), reset the parameters, destroy or assign over the facade. The
// running operation finishes with the handle, the parameters and the callable it started with;
// the changes apply from the next call. A callback that throws an exception derived from
// std::exception is kept from the engine and ends the operation as its failure (reported, or
// rethrown by the forms that say so); anything else it throws reaches the host from the facade
// member that was called.
//
// Paths (archives, folders, inputs, patterns, the application folder name) that hold U+0000 or
// a code point that is not a character are refused before anything is read, created or removed;
// passwords that hold U+0000 or a value past U+10FFFF are refused too. Passwords are handed to
// the engine in UTF-16, characters past U+FFFF as surrogate pairs, as the engine's own tool
// does, so an archive opens with the same password whichever of the two protected it.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "interface/Bit7ZHandleType.h"
#include "interface/BitOutFormat.h"
#include "interface/callbacks.h"
#include "interface/export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class FileHandleBase;
class FileBit7zHandle;

class ARCBRIDGE_API Bit7zDelegate {
public:
    // Binds the engine on the first construction of the process; throws bit7z::BitException
    // when the engine cannot be loaded or appFolder cannot name a folder.
    Bit7zDelegate(std::wstring appFolder, Bit7ZHandleType type);
    // Copies share the handle; it is destroyed after the last facade that refers to it, or
    // after the operation running on it, whichever ends later.
    Bit7zDelegate(const Bit7zDelegate& other);
    Bit7zDelegate& operator=(const Bit7zDelegate& other);
    virtual ~Bit7zDelegate();

    // Accessors and parameters.
    bit7z::Bit7zLibrary* get7zLib();
    bit7z::BitInFormat* getInFormat();
    void clearParam();
    void setDefaultParam();
    void setCancleStype(bool cancel);
    void setCompressionLevel(bit7z::BitCompressionLevel level);
    void setUpdateMode(bit7z::UpdateMode mode);
    void setSolidMode(bool solid);
    void setCompressPassword(std::wstring password, bool encryptHeaders);
    void setUnCompressPassword(std::wstring password);
    void setVolumeSize(std::uint64_t size);
    void saveCreateTime(bool save);
    // The encoding of stored entry names that are not UTF-8, as iconv names it ("GBK",
    // "CP866", "SHIFT_JIS"); empty (the default, and what clearParam restores) for automatic
    // detection. An unknown name makes the next operation that reads an archive fail with
    // "Unknown name encoding: X".
    void setNameEncoding(const std::wstring& name);

    // Callbacks.
    void SetTotalSizeCallback(TotalSizeCallback callback);
    void SetProgressCallback(ProgressCallback callback);
    void SetExceptionCallback(ExceptionCallback callback);
    void SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback);
    void SetFileNameExCallback(FileNameExCallback callback);
    void SetFileNameDoneExCallback(FileNameDoneExCallback callback);
    void SetFilePasswordCallback(FilePasswordCallback callback);

    // Compression.
    void Compress(const std::vector<std::wstring>& paths, const std::wstring& archive, const BitOutFormat& format);
    void Compress(const std::wstring& path, const std::wstring& archive, const BitOutFormat& format);
    void Compress(const std::wstring& path, std::ostream& output, BitOutFormat format);
    void Compress(const std::vector<std::wstring>& paths, std::ostream& output, BitOutFormat format);
    void CompressStream(const std::vector<unsigned char>& input, std::vector<unsigned char>& output, BitOutFormat format);
    void CompressStream(const std::vector<unsigned char>& input, const std::wstring& archive, BitOutFormat format);
    void compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive, const BitOutFormat& format);
    void compressDirectory(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format);
    void compressFiles(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format, bool,
                       const std::wstring&);

    // Extraction.
    void Extract(const std::wstring& archive, const std::wstring& outDir);
    void Extractex(const std::wstring& archive, const std::wstring& outDir, const std::wstring& third);
    void Extract(const std::wstring& archive, std::vector<unsigned char>& output, std::uint32_t index);
    void Extract(const std::wstring& archive, std::ostream& output, std::uint32_t index);
    void Extract(const std::wstring& archive, std::map<std::wstring, std::vector<unsigned char>>& output);
    void ExtractMatching(const std::wstring& archive, const std::wstring& pattern, const std::wstring& outDir,
                         bit7z::FilterPolicy policy);
    void ExtractMatching(const std::wstring& archive, const std::wstring& pattern, std::vector<unsigned char>& output,
                         bit7z::FilterPolicy policy);
    void ExtractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices, std::wstring outDir);

    // Archive queries; failures reach the host as bit7z::BitException.
    std::uint64_t GetArchiveSize(std::wstring archive, const BitOutFormat& format);
    void ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format);
    void GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name, std::uint32_t& index);

    // Password checks.
    void CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);
    bool VerifyArchivePassword(std::wstring archive, const bit7z::BitInFormat* format, std::wstring password, bool,
                               std::uint32_t);
    bool loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format, const std::wstring& password);

private:
    // The handle, or null when the facade has none.
    FileBit7zHandle* bit7zHandle() const;
    std::shared_ptr<FileBit7zHandle> sharedHandle() const;

    std::shared_ptr<FileHandleBase> handle;
    Bit7ZHandleType handleType;
};
