#include "interface/Bit7zDelegate.h"

#include "handle/FileBit7zHandle.h"
#include "handle/process_settings.h"

Bit7zDelegate::Bit7zDelegate(std::wstring appFolder, Bit7ZHandleType type) : handleType(type) {
    setAppFolderName(appFolder);
    if (type == Bit7ZHandleType::HandleBit7z) {
        handle = std::make_shared<FileBit7zHandle>();
    }
}

Bit7zDelegate::Bit7zDelegate(const Bit7zDelegate& other) = default;

Bit7zDelegate& Bit7zDelegate::operator=(const Bit7zDelegate& other) = default;

Bit7zDelegate::~Bit7zDelegate() = default;

FileBit7zHandle* Bit7zDelegate::bit7zHandle() const {
    if (handleType != Bit7ZHandleType::HandleBit7z) {
        return nullptr;
    }
    return static_cast<FileBit7zHandle*>(handle.get());
}

bit7z::Bit7zLibrary* Bit7zDelegate::get7zLib() {
    FileBit7zHandle* target = bit7zHandle();
    return target != nullptr ? target->library : nullptr;
}

bit7z::BitInFormat* Bit7zDelegate::getInFormat() {
    FileBit7zHandle* target = bit7zHandle();
    // Descriptors have no mutating members, so handing one out without const is harmless.
    return target != nullptr ? const_cast<bit7z::BitInFormat*>(target->inFormat) : nullptr;
}

void Bit7zDelegate::clearParam() {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ResetParameters();
    }
}

void Bit7zDelegate::setDefaultParam() { clearParam(); }

void Bit7zDelegate::setCancleStype(bool cancel) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->continueFlag = !cancel;
    }
}

void Bit7zDelegate::setCompressionLevel(bit7z::BitCompressionLevel level) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->compressionLevel = level;
    }
}

void Bit7zDelegate::setUpdateMode(bit7z::UpdateMode mode) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->updateMode = mode;
    }
}

void Bit7zDelegate::setSolidMode(bool solid) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->solidMode = solid;
    }
}

void Bit7zDelegate::setCompressPassword(std::wstring password, bool encryptHeaders) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->compressPassword = std::move(password);
        target->cryptHeaders = encryptHeaders;
    }
}

void Bit7zDelegate::setUnCompressPassword(std::wstring password) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->extractPassword = std::move(password);
    }
}

void Bit7zDelegate::setVolumeSize(std::uint64_t size) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->volumeSize = size;
    }
}

void Bit7zDelegate::saveCreateTime(bool save) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->saveCreateTime = save;
    }
}

// The callback setters go through the handle's interface slots.

void Bit7zDelegate::SetTotalSizeCallback(TotalSizeCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetTotalSizeCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetProgressCallback(ProgressCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetProgressCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetExceptionCallback(ExceptionCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetExceptionCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameCurOperatorCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameExCallback(FileNameExCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameExCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFileNameDoneExCallback(FileNameDoneExCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFileNameDoneExCallback(std::move(callback));
    }
}

void Bit7zDelegate::SetFilePasswordCallback(FilePasswordCallback callback) {
    if (bit7zHandle() != nullptr) {
        handle->SetFilePasswordCallback(std::move(callback));
    }
}

void Bit7zDelegate::Compress(const std::vector<std::wstring>& paths, const std::wstring& archive,
                             const BitOutFormat& format) {
    if (bit7zHandle() != nullptr) {
        handle->Compress(paths, archive, format);
    }
}

void Bit7zDelegate::Compress(const std::wstring& path, const std::wstring& archive, const BitOutFormat& format) {
    if (bit7zHandle() != nullptr) {
        handle->Compress(std::vector<std::wstring>{path}, archive, format);
    }
}

void Bit7zDelegate::Compress(const std::wstring& path, std::ostream& output, BitOutFormat format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressToStream(std::vector<std::wstring>{path}, output, format);
    }
}

void Bit7zDelegate::Compress(const std::vector<std::wstring>& paths, std::ostream& output, BitOutFormat format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressToStream(paths, output, format);
    }
}

void Bit7zDelegate::CompressStream(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                                   BitOutFormat format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressBuffer(input, output, format);
    }
}

void Bit7zDelegate::CompressStream(const std::vector<unsigned char>& input, const std::wstring& archive,
                                   BitOutFormat format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressBufferToFile(input, archive, format);
    }
}

void Bit7zDelegate::compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive,
                                  const BitOutFormat& format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressFileList(files, archive, format);
    }
}

void Bit7zDelegate::compressDirectory(const std::wstring& folder, const std::wstring& archive,
                                      const BitOutFormat& format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CompressFolder(folder, archive, format, L"*");
    }
}

// The folder form has always ignored its flag and filter; hosts rely on it matching
// compressDirectory.
void Bit7zDelegate::compressFiles(const std::wstring& folder, const std::wstring& archive, const BitOutFormat& format,
                                  bool, const std::wstring&) {
    compressDirectory(folder, archive, format);
}

void Bit7zDelegate::Extract(const std::wstring& archive, const std::wstring& outDir) {
    if (bit7zHandle() != nullptr) {
        handle->Extract(archive, outDir);
    }
}

void Bit7zDelegate::Extractex(const std::wstring& archive, const std::wstring& outDir, const std::wstring& third) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->Extractex(archive, outDir, third);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::vector<unsigned char>& output, std::uint32_t index) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractToBuffer(archive, output, index);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::ostream& output, std::uint32_t index) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractToStream(archive, output, index);
    }
}

void Bit7zDelegate::Extract(const std::wstring& archive, std::map<std::wstring, std::vector<unsigned char>>& output) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractToMap(archive, output);
    }
}

void Bit7zDelegate::ExtractMatching(const std::wstring& archive, const std::wstring& pattern,
                                    const std::wstring& outDir, bit7z::FilterPolicy policy) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractMatchingToFolder(archive, pattern, outDir, policy);
    }
}

void Bit7zDelegate::ExtractMatching(const std::wstring& archive, const std::wstring& pattern,
                                    std::vector<unsigned char>& output, bit7z::FilterPolicy policy) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractMatchingToBuffer(archive, pattern, output, policy);
    }
}

void Bit7zDelegate::ExtractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices,
                                 std::wstring outDir) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractItemsToFolder(archive, indices, std::move(outDir));
    }
}

std::uint64_t Bit7zDelegate::GetArchiveSize(std::wstring archive, const BitOutFormat& format) {
    FileBit7zHandle* target = bit7zHandle();
    return target != nullptr ? target->GetArchiveSize(std::move(archive), format) : 0;
}

void Bit7zDelegate::ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->ExtractLift(std::move(archive), std::move(outDir), format);
    }
}

void Bit7zDelegate::GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name,
                                   std::uint32_t& index) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->GetMaxFileInfo(std::move(archive), format, name, index);
    }
}

void Bit7zDelegate::CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                          const std::wstring& password) {
    if (FileBit7zHandle* target = bit7zHandle()) {
        target->CheckFileHeadPassword(std::move(archive), format, password);
    }
}

// The format, the flag and the number have never been passed on; hosts give them anyway.
bool Bit7zDelegate::VerifyArchivePassword(std::wstring archive, const bit7z::BitInFormat*, std::wstring password, bool,
                                          std::uint32_t) {
    FileBit7zHandle* target = bit7zHandle();
    return target != nullptr && target->VerifyArchivePassword(std::move(archive), std::move(password));
}

bool Bit7zDelegate::loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                          const std::wstring& password) {
    FileBit7zHandle* target = bit7zHandle();
    return target != nullptr && target->loopCheckHeadPassword(std::move(archive), format, password);
}
