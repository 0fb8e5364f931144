// Which old entries an edited archive keeps, and under which path: the whole plan of a
// deletion or a renaming, made and checked before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bit7z::compress {

// The old archive's entries as the engine lists them: "/"-separated paths, by index.
struct OldEntries {
    std::vector<std::wstring> paths;
    std::vector<bool> folders;
};

// The path without the separators that some handlers end a folder's path with: paths are
// compared in this form.
std::wstring_view bare(std::wstring_view path);

struct KeptEntry {
    std::uint32_t oldIndex = 0;
    std::optional<std::wstring> newPath;  // set for an entry that is renamed
};

// Every entry but those at the indices and, for a folder among them, everything below it.
// Throws BitException for an empty list or an index out of range.
std::vector<KeptEntry> planDeletion(const OldEntries& old, const std::vector<std::uint32_t>& indices);

// Every entry, the one at index (and everything below it, for a folder) under newPath ("\" or
// "/" separated). Throws BitException for an index out of range and for a new path that is
// empty, absolute, holds an empty, "." or ".." component, lies below the entry itself, or is
// already taken by an entry that stays where it is.
//   "docs" renamed "papers":  "docs/a.txt" => "papers/a.txt", "docs2/b" unchanged
std::vector<KeptEntry> planRenaming(const OldEntries& old, std::uint32_t index, const std::wstring& newPath);

}  // namespace bit7z::compress
