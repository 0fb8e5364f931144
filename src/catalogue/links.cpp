// The links among an archive's items, beside the entries: FileInfo records no link.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "platform/utf8.h"

#include <climits>

void CFileManger::readLinks(const bit7z::BitArchiveReader& reader) {
    links.clear();
    // Links that hold their target as data (7z, zip): read in one run, only when there are any.
    std::vector<std::uint32_t> asData;
    for (const bit7z::BitArchiveItem& item : reader.items()) {
        if (std::wstring named = item.hardLinkTarget(); !named.empty()) {
            links.emplace(item.index(), std::pair<int, std::wstring>{2, std::move(named)});
        } else if (!item.isDir() && item.isSymLink()) {
            std::wstring target = item.symLinkTarget();
            if (target.empty() && item.size() <= PATH_MAX) {
                asData.push_back(item.index());
            }
            links.emplace(item.index(), std::pair<int, std::wstring>{1, std::move(target)});
        }
    }
    if (asData.empty()) {
        return;
    }
    // The listing does not depend on them: data that cannot be decoded (encrypted, damaged)
    // leave the targets unknown.
    try {
        const std::vector<std::string> texts = reader.archive().linkTexts(asData);
        for (std::size_t i = 0; i < asData.size(); ++i) {
            links[asData[i]].second = arcbridge::platform::fromUtf8(texts[i]);
        }
    } catch (const bit7z::BitException&) {
    }
}

int CFileManger::getLinkKind(std::uint32_t index, std::wstring* target) {
    const auto found = links.find(index);
    if (found == links.end()) {
        return 0;
    }
    if (target != nullptr) {
        *target = found->second.second;
    }
    return found->second.first;
}
