// Entry-name sanitising on arbitrary names: directly, and through the engine's listing of a
// tar entry that carries the name, its bytes read as they are or in a legacy encoding. A
// sanitised name holds no forbidden character and no separator; without a separator, name and
// path are one text. Decoding never empties a name, never adds a "/" to it and always detects
// an encoding it knows.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/names/namecharsets.hpp"
#include "bit7z/names/namedetection.hpp"
#include "fuzz/support.h"
#include "fuzz/tar_builder.h"
#include "interactive/entry_names.h"
#include "platform/utf8.h"

#include <algorithm>
#include <iterator>

namespace {

bool isForbidden(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    return code < 0x20 || c == L'"' || c == L'*' || c == L'/' || c == L':' || c == L'<' || c == L'>' || c == L'?' ||
           c == L'|';
}

void requireClean(const std::wstring& text, const char* what) {
    for (const wchar_t c : text) {
        if (isForbidden(c)) {
            fuzz::finding(std::string("a forbidden character survived in the ") + what);
        }
    }
}

void checkSanitised(const std::wstring& path) {
    std::wstring name;
    const std::wstring result = SanitizeEntryPath(path, name);
    requireClean(result, "path");
    requireClean(name, "name");
    if (name.find(L'\\') != std::wstring::npos) {
        fuzz::finding("a separator in the sanitised name");
    }
    if (path.find(L'\\') == std::wstring::npos && name != result) {
        fuzz::finding("a path without separator whose name differs from it");
    }
}

constexpr const char* kEncodings[] = {"CP437", "CP932", "GB18030", "BIG5", "CP949", "KOI8-R", "EUC-JP", "WINDOWS-1250"};

void checkDecoded(const std::string& rawName, const std::string& encoding) {
    bit7z::names::NameDecoder decoder(encoding);
    const std::wstring decoded = decoder.decodePath(rawName, "/");
    if (!rawName.empty() && decoded.empty()) {
        fuzz::finding("a name decoded to nothing");
    }
    if (std::count(decoded.begin(), decoded.end(), L'/') > std::count(rawName.begin(), rawName.end(), '/')) {
        fuzz::finding("decoding added a separator");
    }
    if (!bit7z::names::isKnownEncoding(bit7z::names::detectEncoding({rawName}, "CP437", "/"))) {
        fuzz::finding("detection gave an encoding iconv does not know");
    }
}

void checkListed(const std::string& rawName, bool folder, const std::wstring& encoding) {
    const fuzz::fs::path file = fuzz::scratch() / "names.tar";
    const std::string archive = fuzz::tarWithName(rawName, folder);
    fuzz::writeInput(file, reinterpret_cast<const std::uint8_t*>(archive.data()), archive.size());
    try {
        const bit7z::BitArchiveReader reader(fuzz::engine(), fuzz::wide(file), bit7z::BitFormat::Tar, L"", encoding);
        for (const auto& item : reader.items()) {
            ExtractItemData record;
            MakeEntryNames(reader, item, record);
            requireClean(record.filePath, "listed path");
            requireClean(record.fileName, "listed name");
            if (record.fileName.find(L'\\') != std::wstring::npos) {
                fuzz::finding("a separator in the listed name");
            }
        }
    } catch (const bit7z::BitException&) {
        // A name the engine refuses to list is no concern of the sanitising.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring path = fuzz::nameFrom(data, size);
    checkSanitised(path);
    if (size > 0) {
        const std::string rawName(reinterpret_cast<const char*>(data + 1), size - 1);
        const char* encoding = kEncodings[(data[0] >> 2) % std::size(kEncodings)];
        checkDecoded(rawName, encoding);
        // Every other input lists the name in the legacy encoding, the rest as its bytes.
        checkListed(rawName, (data[0] & 2U) != 0, (data[0] & 1U) != 0 ? arcbridge::platform::fromUtf8(encoding) : L"");
    }
    return 0;
}
