// Extraction into memory and streams.
#include "operations/extraction.h"
#include "operations/extraction_frame.h"

namespace arcbridge::operations {

void extractToBuffer(Session& session, std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index) {
    runPlainExtraction(session, std::move(archive), PasswordPolicy::Probe,
                       [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                           probeArchive(session, extractor, path);
                           // Filled aside: the caller's vector keeps its content when the
                           // extraction fails.
                           bit7z::buffer_t bytes;
                           extractor.extract(path, bytes, index);
                           output = std::move(bytes);
                       });
}

void extractToStream(Session& session, std::wstring archive, std::ostream& output, std::uint32_t index) {
    runPlainExtraction(
        session, std::move(archive), PasswordPolicy::StoredOnly,
        [&](bit7z::BitExtractor& extractor, const std::wstring& path) { extractor.extract(path, output, index); });
}

void extractToMap(Session& session, std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output) {
    runPlainExtraction(
        session, std::move(archive), PasswordPolicy::StoredOnly,
        [&](bit7z::BitExtractor& extractor, const std::wstring& path) { extractor.extract(path, output); });
}

}  // namespace arcbridge::operations
