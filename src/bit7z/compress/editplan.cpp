#include "bit7z/compress/editplan.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/names/entryorigin.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace bit7z::compress {

namespace {

[[noreturn]] void refuse(const std::string& reason, BitError error) { throw BitException(reason, error); }

void checkIndex(const OldEntries& old, std::uint32_t index) {
    if (index >= old.paths.size()) {
        refuse("Cannot edit the item at the index " + std::to_string(index), BitError::InvalidIndex);
    }
}

bool liesBelow(std::wstring_view path, std::wstring_view folder) {
    path = bare(path);
    return path.size() > folder.size() && path[folder.size()] == L'/' && path.substr(0, folder.size()) == folder;
}

// Whether the entry at candidate goes with the one at index: itself, or below it as a folder.
bool goesWith(const OldEntries& old, std::uint32_t index, std::uint32_t candidate) {
    return candidate == index || (old.folders[index] && liesBelow(old.paths[candidate], bare(old.paths[index])));
}

// The new path in the engine's form, or a refusal.
std::wstring checkedNewPath(const std::wstring& newPath) {
    std::wstring path = names::toEnginePath(newPath);
    if (!path.empty() && path.back() == L'/') {
        path.pop_back();  // "docs/" names the folder "docs"
    }
    if (path.empty()) {
        refuse("Cannot rename the item: the new path is empty", BitError::InvalidArchivePath);
    }
    if (path.front() == L'/') {
        refuse("Cannot rename the item: the new path is absolute", BitError::InvalidArchivePath);
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(L'/', start), path.size());
        const std::wstring_view part(path.data() + start, end - start);
        if (part.empty() || part == L"." || part == L"..") {
            refuse("Cannot rename the item: the new path holds an empty, \".\" or \"..\" component",
                   BitError::InvalidArchivePath);
        }
        start = end + 1;
    }
    return path;
}

}  // namespace

std::wstring_view bare(std::wstring_view path) {
    while (!path.empty() && path.back() == L'/') {
        path.remove_suffix(1);
    }
    return path;
}

std::vector<KeptEntry> planDeletion(const OldEntries& old, const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) {
        refuse("Cannot delete items: no index given", BitError::IndicesNotSpecified);
    }
    // One pass over the entries whatever the number of indices: an entry goes when it is
    // listed or lies below a listed folder.
    std::vector<bool> removed(old.paths.size(), false);
    std::unordered_set<std::wstring_view> folders;
    for (const std::uint32_t index : indices) {
        checkIndex(old, index);
        removed[index] = true;
        if (old.folders[index]) {
            folders.insert(bare(old.paths[index]));
        }
    }
    for (std::uint32_t candidate = 0; candidate < old.paths.size() && !folders.empty(); ++candidate) {
        const std::wstring_view path = bare(old.paths[candidate]);
        for (std::size_t slash = path.find(L'/'); !removed[candidate] && slash != std::wstring_view::npos;
             slash = path.find(L'/', slash + 1)) {
            removed[candidate] = folders.count(path.substr(0, slash)) != 0;
        }
    }
    std::vector<KeptEntry> kept;
    for (std::uint32_t candidate = 0; candidate < old.paths.size(); ++candidate) {
        if (!removed[candidate]) {
            kept.push_back({candidate, std::nullopt});
        }
    }
    return kept;
}

std::vector<KeptEntry> planRenaming(const OldEntries& old, std::uint32_t index, const std::wstring& newPath) {
    checkIndex(old, index);
    const std::wstring target = checkedNewPath(newPath);
    const std::wstring_view source = bare(old.paths[index]);
    if (target == source) {
        refuse("Cannot rename the item: it already has that path", BitError::InvalidArchivePath);
    }
    if (liesBelow(target, source)) {
        refuse("Cannot rename the item: the new path lies below the item itself", BitError::InvalidArchivePath);
    }
    std::vector<KeptEntry> kept;
    kept.reserve(old.paths.size());
    // What the entries that stay take: their paths, the folders they imply (a zip need not
    // hold "dir" to hold "dir/c.txt"), and which of those paths are files.
    std::unordered_set<std::wstring_view> taken;
    std::unordered_set<std::wstring_view> files;
    std::vector<std::wstring> moved;
    for (std::uint32_t candidate = 0; candidate < old.paths.size(); ++candidate) {
        if (!goesWith(old, index, candidate)) {
            const std::wstring_view path = bare(old.paths[candidate]);
            for (std::size_t slash = path.find(L'/'); slash != std::wstring_view::npos;
                 slash = path.find(L'/', slash + 1)) {
                taken.insert(path.substr(0, slash));
            }
            taken.insert(path);
            if (!old.folders[candidate]) {
                files.insert(path);
            }
            kept.push_back({candidate, std::nullopt});
            continue;
        }
        // What follows the renamed path ("/a.txt" below a folder) stays as it was.
        std::wstring renamed = target + old.paths[candidate].substr(source.size());
        moved.emplace_back(bare(renamed));
        kept.push_back({candidate, std::move(renamed)});
    }
    for (const std::wstring& path : moved) {
        if (taken.count(path) != 0) {
            refuse("Cannot rename the item: an item already has the path, or a folder that items lie in",
                   BitError::InvalidArchivePath);
        }
        // A file of those that stay cannot hold the moved entry as a folder would.
        for (std::size_t slash = path.find(L'/'); slash != std::wstring::npos; slash = path.find(L'/', slash + 1)) {
            if (files.count(std::wstring_view(path).substr(0, slash)) != 0) {
                refuse("Cannot rename the item: the new path lies below a file", BitError::InvalidArchivePath);
            }
        }
    }
    return kept;
}

}  // namespace bit7z::compress
