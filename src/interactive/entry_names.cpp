#include "interactive/entry_names.h"

#include "platform/path_helpers.h"
#include "platform/path_parts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <locale.h>
#include <string_view>
#include <wctype.h>

namespace {

// Code points 0 to 63 that Windows forbids in file names: the controls, " * / : < > ?
constexpr std::uint64_t kForbiddenLow = 0xd4008404ffffffffULL;

bool isForbidden(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 64) {
        return ((kForbiddenLow >> code) & 1U) != 0;
    }
    return c == L'|';
}

std::wstring replaceForbidden(std::wstring text) {
    for (auto& c : text) {
        if (isForbidden(c)) {
            c = L'_';
        }
    }
    return text;
}

// Word characters are letters, digits and "_", every letter counted as the Windows
// classification does; the C locale knows only the ASCII ones and would find "CON" in "éCON".
// Without a UTF-8 locale the ASCII classification is what is left.
bool isWordCharacter(wchar_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (c == L'_') {
        return true;
    }
    if (utf8 == locale_t{}) {
        return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
    }
    return iswalnum_l(static_cast<wint_t>(c), utf8) != 0;
}

// The Windows device names.
constexpr std::array<std::wstring_view, 22> kReservedNames{
    L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4", L"COM5", L"COM6", L"COM7",
    L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3", L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};

bool isReservedWord(std::wstring_view word) {
    return std::find(kReservedNames.begin(), kReservedNames.end(), word) != kReservedNames.end();
}

// A Windows device name standing as a whole word anywhere in the text (case-sensitive): a
// run of word characters that is one of the names, as "\b(CON|...)\b" would find it.
bool holdsReservedName(const std::wstring& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        if (!isWordCharacter(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && isWordCharacter(text[end])) {
            ++end;
        }
        if (isReservedWord(std::wstring_view(text).substr(start, end - start))) {
            return true;
        }
        start = end;
    }
    return false;
}

}  // namespace

std::wstring SanitizeEntryPath(const std::wstring& path, std::wstring& name) {
    // No "/" is left to separate: it is one of the forbidden characters.
    std::wstring sanitised = replaceForbidden(path);
    const std::size_t nameStart = sanitised.size() - arcbridge::platform::lastComponent(sanitised).size();
    if (nameStart == 0) {
        if (holdsReservedName(sanitised)) {
            sanitised.insert(0, 1, L'_');
        }
        name = sanitised;
        return sanitised;
    }
    std::wstring last = trimBlanks(sanitised.substr(nameStart));
    if (holdsReservedName(last)) {
        last.insert(0, 1, L'_');
        sanitised = sanitised.substr(0, nameStart) + last;
    }
    // Without a reserved name the path keeps its blanks: only the shown name is trimmed.
    name = last;
    return sanitised;
}

void MakeEntryNames(const bit7z::BitArchiveReader& reader, const bit7z::BitArchiveItem& entry,
                    ExtractItemData& record) {
    if (entry.name().empty()) {
        // A stream without a stored name (a bare .gz, for one) is named after the archive.
        record.filePath = fileBaseName(reader.archivePath());
        const std::wstring extension = entry.extension();
        if (!extension.empty()) {
            record.filePath += L"." + extension;
        }
        record.fileName = record.filePath;
        return;
    }
    if (entry.isDir()) {
        record.filePath = replaceForbidden(entry.path());
        return;
    }
    record.filePath = SanitizeEntryPath(entry.path(), record.fileName);
}
