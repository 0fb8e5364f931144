#include "bit7z/archive/safepath.hpp"

#include "bit7z/bitformattable.hpp"
#include "bit7z/names/entryorigin.hpp"
#include "platform/path_parts.h"
#include "platform/utf8.h"

#include <cwctype>

namespace bit7z::archive {

namespace {

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

bool isDrivePrefix(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

void dropLeadingSeparators(std::wstring_view& path) {
    while (!path.empty() && isSeparator(path.front())) {
        path.remove_prefix(1);
    }
}

}  // namespace

std::vector<std::string> safeComponents(std::wstring_view entryPath) {
    dropLeadingSeparators(entryPath);
    while (isDrivePrefix(entryPath)) {
        entryPath.remove_prefix(2);
        dropLeadingSeparators(entryPath);
    }
    std::vector<std::string> components;
    while (!entryPath.empty()) {
        std::size_t end = 0;
        while (end < entryPath.size() && !isSeparator(entryPath[end])) {
            ++end;
        }
        // The file system reads a name only up to a zero, so "..\0x" would open "..".
        std::wstring_view component = entryPath.substr(0, end);
        component = component.substr(0, component.find(L'\0'));
        if (!component.empty() && component != L"." && component != L"..") {
            // A "\" of a name made on Unix is written as the character it is.
            components.push_back(arcbridge::platform::toUtf8(names::withBackslashes(std::wstring(component))));
        }
        entryPath.remove_prefix(end == entryPath.size() ? end : end + 1);
    }
    return components;
}

std::wstring unnamedItemName(std::wstring_view archivePath, std::uint8_t formatId) {
    const std::wstring_view name = arcbridge::platform::fileName(archivePath);
    const std::wstring_view stem = arcbridge::platform::nameStem(name);
    if (stem.size() == name.size()) {
        return std::wstring(name) + L"~";
    }
    // The extensions the engine's one-stream handlers declare to hold a tar (gzip's "tgz
    // (.tar)", bzip2's "tbz2 (.tar)" ..., as `7z i` lists them) give the item a ".tar"; every
    // other extension is dropped.
    std::string extension;
    for (const wchar_t c : arcbridge::platform::nameExtension(name)) {
        if (c < 0 || c > 0x7F) {
            return std::wstring(stem);
        }
        extension += static_cast<char>(std::towlower(static_cast<wint_t>(c)));
    }
    const BitFormatRow* row = BitFormatTable::find(formatId);
    return std::wstring(stem) + (row != nullptr && row->declaresTar(extension) ? L".tar" : L"");
}

}  // namespace bit7z::archive
