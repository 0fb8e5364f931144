// The handle's extraction members, each the operation of the same name over its session.
#include "operations/extraction.h"
#include "handle/FileBit7zHandle.h"
#include "operations/interactive.h"
#include "operations/staged_files.h"

namespace ops = arcbridge::operations;

void FileBit7zHandle::Extract(std::wstring archive, std::wstring outDir) {
    ops::extractToFolder(*this, std::move(archive), std::move(outDir));
}

void FileBit7zHandle::ExtractBZip2(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    ops::extractBZip2(*this, extractor, std::move(archive), std::move(outDir));
}

void FileBit7zHandle::ExtractDmg(bit7z::BitExtractor& extractor, std::wstring archive, std::wstring outDir) {
    ops::extractDmg(*this, extractor, std::move(archive), std::move(outDir));
}

void FileBit7zHandle::ExtractItemAs(bit7z::BitExtractor* extractor, const std::wstring& archive, std::uint32_t index,
                                    std::wstring folder, const std::wstring& entryPath, const std::wstring& finalName) {
    ops::extractItemAs(*this, extractor, archive, index, std::move(folder), entryPath, finalName);
}

std::wstring FileBit7zHandle::RandomFolderName() { return ops::randomFolderName(); }

void FileBit7zHandle::ExtractToBuffer(std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index) {
    ops::extractToBuffer(*this, std::move(archive), output, index);
}

void FileBit7zHandle::ExtractToStream(std::wstring archive, std::ostream& output, std::uint32_t index) {
    ops::extractToStream(*this, std::move(archive), output, index);
}

void FileBit7zHandle::ExtractToMap(std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output) {
    ops::extractToMap(*this, std::move(archive), output);
}

void FileBit7zHandle::ExtractMatchingToFolder(std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                                              bit7z::FilterPolicy policy) {
    ops::extractMatchingToFolder(*this, std::move(archive), pattern, std::move(outDir), policy);
}

void FileBit7zHandle::ExtractMatchingToBuffer(std::wstring archive, const std::wstring& pattern,
                                              std::vector<unsigned char>& output, bit7z::FilterPolicy policy) {
    ops::extractMatchingToBuffer(*this, std::move(archive), pattern, output, policy);
}

void FileBit7zHandle::ExtractItemsToFolder(std::wstring archive, const std::vector<std::uint32_t>& indices,
                                           std::wstring outDir) {
    ops::extractItemsToFolder(*this, std::move(archive), indices, std::move(outDir));
}

void FileBit7zHandle::Extractex(std::wstring archive, std::wstring outDir, const std::wstring& altDir) {
    ops::extractInteractively(*this, std::move(archive), std::move(outDir), altDir);
}

bool FileBit7zHandle::ExtractEntryWithPassword(bit7z::BitExtractor* extractor, const std::wstring& archive,
                                               std::uint32_t index, std::wstring dest, std::wstring previous,
                                               const std::wstring& entryPath) {
    return ops::extractEntryWithPassword(*this, extractor, archive, index, std::move(dest), std::move(previous),
                                         entryPath);
}

void FileBit7zHandle::CheckFileHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                            const std::wstring& password) {
    ops::checkHeadPassword(*this, std::move(archive), format, password);
}

bool FileBit7zHandle::loopCheckHeadPassword(std::wstring archive, const bit7z::BitInFormat* format,
                                            std::wstring password) {
    return ops::loopCheckHeadPassword(*this, std::move(archive), format, std::move(password));
}

// Nothing is opened: the answer has always been yes.
bool FileBit7zHandle::VerifyArchivePassword(std::wstring /*archive*/, std::wstring /*password*/) { return true; }
