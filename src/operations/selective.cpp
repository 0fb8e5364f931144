// Selective extraction: entries chosen by wildcard pattern or by index.
#include "operations/extraction.h"
#include "operations/extraction_frame.h"

namespace arcbridge::operations {

void extractMatchingToFolder(Session& session, std::wstring archive, const std::wstring& pattern, std::wstring outDir,
                             bit7z::FilterPolicy policy) {
    runPlainExtraction(session, std::move(archive), PasswordPolicy::StoredOnly,
                       [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                           applyDefaultOutputFolder(outDir);
                           extractor.extractMatching(path, pattern, outDir, policy);
                       });
}

void extractMatchingToBuffer(Session& session, std::wstring archive, const std::wstring& pattern,
                             std::vector<unsigned char>& output, bit7z::FilterPolicy policy) {
    runPlainExtraction(session, std::move(archive), PasswordPolicy::StoredOnly,
                       [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                           // Filled aside: the caller's vector keeps its content when the
                           // extraction fails.
                           bit7z::buffer_t bytes;
                           extractor.extractMatching(path, pattern, bytes, policy);
                           output = std::move(bytes);
                       });
}

void extractItemsToFolder(Session& session, std::wstring archive, const std::vector<std::uint32_t>& indices,
                          std::wstring outDir) {
    runPlainExtraction(session, std::move(archive), PasswordPolicy::StoredOnly,
                       [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                           applyDefaultOutputFolder(outDir);
                           extractor.extractItems(path, indices, outDir);
                       });
}

}  // namespace arcbridge::operations
