// Selective extraction: entries chosen by wildcard pattern or by index.
#include "extract/extraction_frame.h"
#include "handle/FileBit7zHandle.h"

void FileBit7zHandle::ExtractMatchingToFolder(std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                                              bit7z::FilterPolicy policy) {
    arcbridge::extract::runPlainExtraction(*this, std::move(archive), arcbridge::operations::PasswordPolicy::StoredOnly,
                                           [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                                               ApplyDefaultOutputFolder(outDir);
                                               extractor.extractMatching(path, pattern, outDir, policy);
                                           });
}

void FileBit7zHandle::ExtractMatchingToBuffer(std::wstring archive, const std::wstring& pattern,
                                              std::vector<unsigned char>& output, bit7z::FilterPolicy policy) {
    arcbridge::extract::runPlainExtraction(*this, std::move(archive), arcbridge::operations::PasswordPolicy::StoredOnly,
                                           [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                                               // Filled aside: the caller's vector keeps its content when the
                                               // extraction fails.
                                               bit7z::buffer_t bytes;
                                               extractor.extractMatching(path, pattern, bytes, policy);
                                               output = std::move(bytes);
                                           });
}

void FileBit7zHandle::ExtractItemsToFolder(std::wstring archive, const std::vector<std::uint32_t>& indices,
                                           std::wstring outDir) {
    arcbridge::extract::runPlainExtraction(*this, std::move(archive), arcbridge::operations::PasswordPolicy::StoredOnly,
                                           [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                                               ApplyDefaultOutputFolder(outDir);
                                               extractor.extractItems(path, indices, outDir);
                                           });
}
