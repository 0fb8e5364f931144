#include "bit7z/compress/updatelist.hpp"

#include <unordered_map>

namespace bit7z::compress {

std::vector<UpdateEntry> planUpdate(const std::vector<std::wstring>& oldPaths, const std::vector<InputItem>& items,
                                    UpdateMode mode) {
    std::unordered_map<std::wstring, std::size_t> byPath;
    if (mode == UpdateMode::Update) {
        for (std::size_t index = 0; index < items.size(); ++index) {
            byPath.emplace(items[index].archivePath, index);
        }
    }
    std::vector<bool> placed(items.size(), false);
    std::vector<UpdateEntry> entries;
    entries.reserve(oldPaths.size() + items.size());
    for (std::uint32_t old = 0; old < oldPaths.size(); ++old) {
        const auto found = byPath.find(oldPaths[old]);
        if (found == byPath.end()) {
            entries.push_back({nullptr, old});
            continue;
        }
        // A later copy of a replaced name (tar -r appends them) goes too, or it would still win
        // on extraction with the old data.
        if (placed[found->second]) {
            continue;
        }
        placed[found->second] = true;
        entries.push_back({&items[found->second], UpdateEntry::kNoOldIndex});
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!placed[index]) {
            entries.push_back({&items[index], UpdateEntry::kNoOldIndex});
        }
    }
    return entries;
}

}  // namespace bit7z::compress
