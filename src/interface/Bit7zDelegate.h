// The facade through which the host drives every archive operation. It owns one archive
// handle and forwards each member to it.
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
    // when the engine cannot be loaded.
    Bit7zDelegate(std::wstring appFolder, Bit7ZHandleType type);
    // Copies share the handle; it is destroyed after the last facade that refers to it.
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
