#include "interactive/entry_names.h"

#include "interactive/path_helpers.h"
#include "platform/path_parts.h"

#include <cstdint>
#include <locale>
#include <regex>
#include <stdexcept>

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

// "\b" must count every letter as a word character, as the Windows classification does; the C
// locale knows only the ASCII ones and would find "CON" in "éCON". Without a UTF-8 locale the
// ASCII classification is what is left.
std::wregex reservedNamePattern() {
    std::wregex pattern;
    try {
        pattern.imbue(std::locale("C.UTF-8"));
    } catch (const std::runtime_error&) {
    }
    pattern.assign(L"\\b(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])\\b", std::regex::ECMAScript);
    return pattern;
}

// A Windows device name standing as a whole word anywhere in the text (case-sensitive).
bool holdsReservedName(const std::wstring& text) {
    static const std::wregex pattern = reservedNamePattern();
    return std::regex_search(text, pattern);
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
