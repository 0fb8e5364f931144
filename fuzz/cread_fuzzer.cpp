// The catalogue on arbitrary bytes opened as each format: loading, tree, sizes, parents and
// search must hold whatever the listing says. The first byte chooses the format.
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "fuzz/support.h"

#include <array>

namespace {

const std::array<const bit7z::BitInFormat*, 9> formats = {
    &bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Zip,   &bit7z::BitFormat::Tar,
    &bit7z::BitFormat::GZip,     &bit7z::BitFormat::BZip2, &bit7z::BitFormat::Xz,
    &bit7z::BitFormat::Iso,      &bit7z::BitFormat::Dmg,   &bit7z::BitFormat::Wim};

// Walks the tree from every entry up to the top; a cycle or a dangling link is a finding.
// Implicit folders take the indices after the items, so the walk looks a little past them.
void walk(CFileManger& catalogue, std::uint32_t count) {
    for (std::uint32_t index = 0; index < count; ++index) {
        FileInfo* entry = catalogue.getFileInfoForIndex(index);
        if (entry == nullptr) {
            continue;
        }
        // Each level up takes at least one separator off the path: more levels mean a cycle.
        const std::size_t bound = entry->fullPath.size() + 2;
        std::size_t depth = 0;
        for (FileInfo* up = entry->parent; up != nullptr; up = up->parent) {
            if (++depth > bound) {
                fuzz::finding("a cycle in the catalogue's tree");
            }
        }
        if (entry->isDir) {
            // Going up from the parent pseudo-entry must lead to the folder, not into itself.
            FileInfo* up = catalogue.GetFileParent(entry);
            if (catalogue.GetFileParent(up) != up || up->parent != entry) {
                fuzz::finding("the parent entry does not lead up to its folder");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const fuzz::fs::path file = fuzz::scratch() / "catalogue.bin";
    fuzz::writeInput(file, data + 1, size - 1);
    CFileManger catalogue(L"fuzz");
    catalogue.setRunState(true);
    try {
        catalogue.Cread(fuzz::wide(file), formats[data[0] % formats.size()], nullptr, 1, L"");
    } catch (const bit7z::BitException&) {
        return 0;
    }
    const ArchiveInfo info = catalogue.getArchiveInfo();
    walk(catalogue, info.itemCount + 64);
    std::vector<FileInfo*> found;
    catalogue.find(L"a", CFileManger::FindByName, false, &found);
    catalogue.find(L"txt", CFileManger::FindByExtension, true, &found);
    CFileManger copy(catalogue);
    walk(copy, info.itemCount + 64);
    return 0;
}
