#include "bit7z/names/entryorigin.hpp"

#include "bit7z/bitformat.hpp"
#include "bit7z/bitformattable.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <algorithm>

namespace bit7z::names {

using namespace engine;

namespace {

// One word of the engine's characteristics ("0 POSIX UTF8 PAX pax_path", "UT:MA:1 ux").
bool hasWord(std::wstring_view words, std::wstring_view word) {
    std::size_t start = 0;
    while (start <= words.size()) {
        const std::size_t end = std::min(words.find(L' ', start), words.size());
        if (words.substr(start, end - start) == word) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::wstring toEnginePath(std::wstring reportedPath) {
    for (wchar_t& c : reportedPath) {
        c = c == L'\\' ? L'/' : c == kBackslashInName ? L'\\' : c;
    }
    return reportedPath;
}

EntryOrigins::EntryOrigins(IInArchive& archive, std::uint8_t formatId)
    : archive_(archive), zip_(formatId == BitFormat::Zip.value()), tar_(formatId == BitFormat::Tar.value()),
      legacy_(BitFormatTable::has(formatId, BitFormatTable::LegacyNames)),
      turned_(BitFormatTable::has(formatId, BitFormatTable::BackslashNames)),
      localeMapped_(turned_ || BitFormatTable::has(formatId, BitFormatTable::LocaleNames)),
      bytes_(legacy_ || localeMapped_ || tar_) {}

bool EntryOrigins::storedAsBytes(std::uint32_t index, bool linkProperty) const {
    if (!bytes_) {
        return false;
    }
    PropVariant characteristics;
    if (archive_.GetProperty(index, kpidCharacts, characteristics.get()) != S_OK) {
        return true;
    }
    const std::wstring_view words = characteristics.toStringView();
    if (tar_) {
        return !hasWord(words, linkProperty ? L"pax_linkpath" : L"pax_path");
    }
    // A zip's Unicode Path field names the entry; it says nothing of a link target's data.
    return !hasWord(words, L"UTF8") && (linkProperty || !hasWord(words, L"up"));
}

std::wstring EntryOrigins::hostOf(std::uint32_t index) const {
    PropVariant host;
    if (archive_.GetProperty(index, kpidHostOS, host.get()) != S_OK) {
        return {};
    }
    return host.toString();
}

bool EntryOrigins::madeOnUnix(std::uint32_t index) const { return zip_ && hostOf(index) == L"Unix"; }

bool EntryOrigins::madeOnWindows(std::uint32_t index) const {
    if (turned_) {
        return true;
    }
    static constexpr std::wstring_view kWindowsHosts[] = {L"FAT",   L"NTFS",  L"VFAT",  L"MS DOS", L"MS-DOS",
                                                          L"MSDOS", L"Win32", L"WIN32", L"WIN95",  L"Windows"};
    const std::wstring host = hostOf(index);
    return std::find(std::begin(kWindowsHosts), std::end(kWindowsHosts), host) != std::end(kWindowsHosts);
}

}  // namespace bit7z::names
