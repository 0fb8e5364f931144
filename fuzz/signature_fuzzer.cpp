// Format detection on arbitrary content, under names that steer the extension rules too.
#include "catalogue/CFileManger.h"
#include "formats/signature_detection.h"
#include "fuzz/support.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<const char*, 6> names = {"input",     "input.7z.001", "input.dmg",
                                                     "input.iso", "input.tgz",    "input.zip.002"};
    const fuzz::fs::path file = fuzz::scratch() / names[size % names.size()];
    fuzz::writeInput(file, data, size);
    const std::wstring path = fuzz::wide(file);

    const std::wstring name = detectSignatureName(path);
    const bit7z::BitInFormat* bySignature = CFileManger::getFileType_s(path, SignatureOnly, false);
    if (bySignature != nullptr && name.empty()) {
        fuzz::finding("a signature format without a signature name");
    }
    CFileManger::getFileType_s(path, SignatureFirst, true);
    CFileManger::getFileType_s(path, SignatureFirst, false);
    CFileManger::getFileType_s(path, ExtensionOnly, false);
    std::error_code ignored;
    fuzz::fs::remove(file, ignored);
    return 0;
}
