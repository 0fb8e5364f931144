// The links among an archive's items, beside the entries: FileInfo records no link.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "platform/utf8.h"

#include <climits>

void CFileManger::noteLink(const bit7z::BitArchiveItem& item, bool isDir, std::vector<std::uint32_t>& targetsAsData) {
    if (isDir) {
        return;
    }
    if (std::wstring named = item.hardLinkTarget(); !named.empty()) {
        links.emplace(item.index(), Link{LinkKind::Hard, std::move(named)});
    } else if (item.isSymLink()) {
        std::wstring target = item.symLinkTarget();
        if (target.empty() && item.size() <= PATH_MAX) {
            targetsAsData.push_back(item.index());
        }
        links.emplace(item.index(), Link{LinkKind::Symbolic, std::move(target)});
    }
}

void CFileManger::readLinkTargets(const bit7z::BitArchiveReader& reader, const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) {
        return;
    }
    // The listing does not depend on them: data that cannot be decoded (encrypted, damaged)
    // leave the targets unknown.
    try {
        const std::vector<std::string> texts = reader.archive().linkTexts(indices);
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (const auto found = links.find(indices[i]); found != links.end()) {
                found->second.target = arcbridge::platform::fromUtf8(texts[i]);
            }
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
        *target = found->second.target;
    }
    return static_cast<int>(found->second.kind);
}
