// Extraction into memory and streams.
#include "extract/extraction_frame.h"
#include "handle/FileBit7zHandle.h"

void FileBit7zHandle::ExtractToBuffer(std::wstring archive, std::vector<unsigned char>& output, std::uint32_t index) {
    arcbridge::extract::runPlainExtraction(*this, std::move(archive), arcbridge::operations::PasswordPolicy::Probe,
                                           [&](bit7z::BitExtractor& extractor, const std::wstring& path) {
                                               arcbridge::operations::probeArchive(*this, extractor, path);
                                               // Filled aside: the caller's vector keeps its content when the
                                               // extraction fails.
                                               bit7z::buffer_t bytes;
                                               extractor.extract(path, bytes, index);
                                               output = std::move(bytes);
                                           });
}

void FileBit7zHandle::ExtractToStream(std::wstring archive, std::ostream& output, std::uint32_t index) {
    arcbridge::extract::runPlainExtraction(
        *this, std::move(archive), arcbridge::operations::PasswordPolicy::StoredOnly,
        [&](bit7z::BitExtractor& extractor, const std::wstring& path) { extractor.extract(path, output, index); });
}

void FileBit7zHandle::ExtractToMap(std::wstring archive, std::map<std::wstring, std::vector<unsigned char>>& output) {
    arcbridge::extract::runPlainExtraction(
        *this, std::move(archive), arcbridge::operations::PasswordPolicy::StoredOnly,
        [&](bit7z::BitExtractor& extractor, const std::wstring& path) { extractor.extract(path, output); });
}
