#include "selection.h"

#include "text.h"
#include <arcbridge/interface/host_text.h>

#include <algorithm>
#include <string_view>

namespace cli {

namespace {

std::wstring withoutTrailingSeparator(std::wstring path) {
    while (path.size() > 1 && path.back() == L'\\') {
        path.pop_back();
    }
    return path;
}

bool matchesAny(const std::vector<std::wstring>& patterns, const std::wstring& path) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::wstring& pattern) { return arcbridge::matchesWildcard(pattern, path); });
}

std::vector<std::wstring> archivePatterns(const std::vector<std::string>& typed) {
    std::vector<std::wstring> patterns;
    for (const std::string& text : typed) {
        patterns.push_back(withoutTrailingSeparator(toArchivePath(toWide(text))));
    }
    return patterns;
}

// The path itself and each folder above it, without trailing separators: "a\b\c.txt" gives
// "a\b\c.txt", "a\b" and "a".
std::vector<std::wstring> pathAndAncestors(const std::wstring& archivePath) {
    std::vector<std::wstring> paths{withoutTrailingSeparator(archivePath)};
    for (std::wstring path = paths.front();;) {
        const auto separator = path.rfind(L'\\');
        if (separator == std::wstring::npos || separator == 0) {
            break;
        }
        path.resize(separator);
        paths.push_back(path);
    }
    return paths;
}

bool anyMatches(const std::vector<std::wstring>& patterns, const std::vector<std::wstring>& paths) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::wstring& path) { return matchesAny(patterns, path); });
}

}  // namespace

Chosen chooseEntries(CatalogueSession& session, const Selection& selection) {
    const std::vector<std::wstring> only = archivePatterns(selection.only);
    const std::vector<std::wstring> exclude = archivePatterns(selection.exclude);
    // Member paths are matched exactly, so "*" in a stored name is no pattern there.
    std::vector<std::wstring> members;
    for (const std::string& member : selection.members) {
        // "./docs" names docs, as tar takes it.
        std::string_view path = member;
        while (path.rfind("./", 0) == 0) {
            path.remove_prefix(2);
            while (!path.empty() && path.front() == '/') {
                path.remove_prefix(1);
            }
        }
        members.push_back(withoutTrailingSeparator(toArchivePath(toWide(path))));
    }
    const std::uint32_t items = session.catalogue().getArchiveInfo().itemCount;
    const bool takesAll = only.empty() && members.empty() && selection.indices.empty();
    std::vector<bool> memberFound(members.size(), false);
    Chosen chosen;
    for (const FileInfo* entry : session.allEntries()) {
        const std::vector<std::wstring> paths = pathAndAncestors(entry->fullPath);
        bool taken =
            takesAll || anyMatches(only, paths) ||
            std::find(selection.indices.begin(), selection.indices.end(), entry->index) != selection.indices.end();
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (std::find(paths.begin(), paths.end(), members[i]) != paths.end()) {
                memberFound[i] = true;
                taken = true;
            }
        }
        if (taken && entry->index < items && !anyMatches(exclude, paths)) {
            chosen.indices.push_back(entry->index);
        }
    }
    std::sort(chosen.indices.begin(), chosen.indices.end());
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!memberFound[i]) {
            chosen.missing.push_back("not in the archive: " + selection.members[i]);
        }
    }
    for (const std::uint32_t index : selection.indices) {
        if (index >= items) {
            chosen.missing.push_back("the archive has no entry with index " + std::to_string(index));
        }
    }
    return chosen;
}

}  // namespace cli
