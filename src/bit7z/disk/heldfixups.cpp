#include "bit7z/disk/heldfixups.hpp"

#include "platform/utf8.h"

#include <algorithm>
#include <fcntl.h>

namespace bit7z::disk {

void HeldFolderFixUps::add(const std::wstring& outDir, std::vector<FolderFix> fixes) {
    if (fixes.empty()) {
        return;
    }
    for (auto& [folder, held] : held_) {
        if (folder == outDir) {
            held.insert(held.end(), std::make_move_iterator(fixes.begin()), std::make_move_iterator(fixes.end()));
            return;
        }
    }
    held_.emplace_back(outDir, std::move(fixes));
}

void HeldFolderFixUps::apply() noexcept {
    for (auto& [outDir, fixes] : held_) {
        try {
            // Opened, never made: an output folder removed meanwhile stays removed.
            arcbridge::platform::Descriptor root(
                ::open(arcbridge::platform::toUtf8(outDir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!root.valid()) {
                continue;
            }
            OutputFolder folder(std::move(root));
            applyFolderFixes(folder, fixes);
        } catch (...) {
            // Best effort: the entries are written; only their folders' bits and times are lost.
        }
    }
    held_.clear();
}

std::optional<Place> applyFolderFixes(OutputFolder& folder, std::vector<FolderFix>& fixes) {
    // Deepest first: a folder's bits may keep what is inside it from being reached.
    std::stable_sort(fixes.begin(), fixes.end(),
                     [](const FolderFix& a, const FolderFix& b) { return a.place.size() > b.place.size(); });
    std::optional<Place> gone;
    for (const FolderFix& fix : fixes) {
        if (!folder.setFolderAttributes(fix.place, fix.mode, fix.times, fix.made) && !gone) {
            gone = fix.place;
        }
    }
    return gone;
}

}  // namespace bit7z::disk
