#include "bit7z/archive/safepath.hpp"

#include "platform/path_parts.h"
#include "platform/utf8.h"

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
            components.push_back(arcbridge::platform::toUtf8(component));
        }
        entryPath.remove_prefix(end == entryPath.size() ? end : end + 1);
    }
    return components;
}

std::wstring unnamedItemName(std::wstring_view archivePath) {
    return std::wstring(arcbridge::platform::nameStem(arcbridge::platform::fileName(archivePath)));
}

}  // namespace bit7z::archive
