#include "bit7z/archive/safepath.hpp"

#include "platform/path_parts.h"
#include "platform/utf8.h"

#include <cwctype>
#include <utility>

namespace bit7z::archive {

namespace {

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

bool isDrivePrefix(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// What the engine's one-stream handlers declare an archive extension to hold (gzip's "tgz
// (.tar)", bzip2's "tbz2 (.tar)" ...); every other extension is dropped.
constexpr std::pair<std::wstring_view, std::wstring_view> kDeclaredContent[] = {
    {L"tgz", L".tar"},  {L"tpz", L".tar"},  {L"apk", L".tar"}, {L"tbz2", L".tar"},
    {L"tbz", L".tar"},  {L"txz", L".tar"},  {L"taz", L".tar"}, {L"tzst", L".tar"},
};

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
    const std::wstring_view name = arcbridge::platform::fileName(archivePath);
    const std::wstring_view stem = arcbridge::platform::nameStem(name);
    if (stem.size() == name.size()) {
        return std::wstring(name) + L"~";
    }
    std::wstring extension(arcbridge::platform::nameExtension(name));
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    for (const auto& [declared, content] : kDeclaredContent) {
        if (extension == declared) {
            return std::wstring(stem) + std::wstring(content);
        }
    }
    return std::wstring(stem);
}

}  // namespace bit7z::archive
