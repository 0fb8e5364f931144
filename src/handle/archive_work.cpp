// The handle's compression, query and edit members, each the operation of the same name over
// its session.
#include "handle/FileBit7zHandle.h"
#include "operations/compression.h"
#include "operations/editing.h"
#include "operations/queries.h"

namespace ops = arcbridge::operations;

void FileBit7zHandle::Compress(const std::vector<std::wstring>& paths, const std::wstring& archive,
                               BitOutFormat format) {
    ops::compressToFile(*this, paths, archive, format);
}

void FileBit7zHandle::CompressToStream(const std::vector<std::wstring>& paths, std::ostream& output,
                                       BitOutFormat format) {
    ops::compressToStream(*this, paths, output, format);
}

void FileBit7zHandle::CompressBuffer(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                                     BitOutFormat format) {
    ops::compressBuffer(*this, input, output, format);
}

void FileBit7zHandle::CompressBufferToFile(const std::vector<unsigned char>& input, const std::wstring& archive,
                                           BitOutFormat format) {
    ops::compressBufferToFile(*this, input, archive, format);
}

void FileBit7zHandle::CompressFileList(const std::vector<std::wstring>& files, const std::wstring& archive,
                                       const BitOutFormat& format) {
    ops::compressFileList(*this, files, archive, format);
}

void FileBit7zHandle::CompressFolder(const std::wstring& folder, const std::wstring& archive,
                                     const BitOutFormat& format, const std::wstring& filter) {
    ops::compressFolder(*this, folder, archive, format, filter);
}

std::unique_ptr<bit7z::BitFileCompressor> FileBit7zHandle::CreateCompressor(BitOutFormat format) {
    return ops::createCompressor(*this, format);
}

std::unique_ptr<bit7z::BitArchiveReader> FileBit7zHandle::CreateReader(const std::wstring& path, BitOutFormat format) {
    return ops::createReader(*this, path, format);
}

std::uint64_t FileBit7zHandle::GetArchiveSize(std::wstring archive, const BitOutFormat& format) {
    return ops::archiveSize(*this, std::move(archive), format);
}

void FileBit7zHandle::GetMaxFileInfo(std::wstring archive, const BitOutFormat& format, std::wstring& name,
                                     std::uint32_t& index) {
    ops::largestFileInfo(*this, std::move(archive), format, name, index);
}

void FileBit7zHandle::ExtractLift(std::wstring archive, std::wstring outDir, const BitOutFormat& format) {
    ops::extractLift(*this, std::move(archive), std::move(outDir), format);
}

bool FileBit7zHandle::DeleteItems(std::wstring archive, const std::vector<std::uint32_t>& indices) {
    return ops::deleteItems(*this, std::move(archive), indices);
}

bool FileBit7zHandle::RenameItem(std::wstring archive, std::uint32_t index, const std::wstring& newPath) {
    return ops::renameItem(*this, std::move(archive), index, newPath);
}

bool FileBit7zHandle::TestArchive(std::wstring archive) { return ops::testArchive(*this, std::move(archive)); }
