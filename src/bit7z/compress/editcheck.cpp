#include "bit7z/compress/editcheck.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/compress/oldarchive.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace bit7z::compress {

namespace {

constexpr char kUnsound[] = "The edit was not applied: the engine wrote an archive that ";

std::vector<std::wstring> sortedBare(std::vector<std::wstring> paths) {
    for (auto& path : paths) {
        path = std::wstring(bare(path));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

[[noreturn]] void refuse(const std::string& what) {
    throw BitException(kUnsound + what + "; the archive stays as it was",
                       make_error_code(BitError::InvalidArchivePath));
}

}  // namespace

void checkEdited(const BitInputArchive& old, const std::vector<KeptEntry>& plan, const std::string& written,
                 const std::wstring& password, bool testData) {
    const BitExtractor reader(old.handler().library(), old.detectedFormat(), password);
    std::optional<BitInputArchive> edited;
    try {
        edited.emplace(reader, arcbridge::platform::fromUtf8(written));
    } catch (const BitException&) {
        refuse("cannot be opened");
    }
    std::vector<std::wstring> expected;
    expected.reserve(plan.size());
    for (const KeptEntry& entry : plan) {
        expected.push_back(entry.newPath ? *entry.newPath
                                         : old.itemProperty(entry.oldIndex, engine::kpidPath).toString());
    }
    if (edited->itemsCount() != plan.size()) {
        refuse("holds " + std::to_string(edited->itemsCount()) + " entries instead of " + std::to_string(plan.size()));
    }
    if (sortedBare(entryPaths(*edited)) != sortedBare(std::move(expected))) {
        refuse("names its entries otherwise than planned");
    }
    if (testData) {
        try {
            edited->test();
        } catch (const BitException&) {
            refuse("fails its test");
        }
    }
}

bool repacksBlocks(const BitInputArchive& old, const std::vector<KeptEntry>& plan) {
    if (old.detectedFormat() != BitFormat::SevenZip) {
        return false;
    }
    std::vector<bool> kept(old.itemsCount(), false);
    for (const KeptEntry& entry : plan) {
        kept[entry.oldIndex] = true;
    }
    std::unordered_set<std::uint64_t> keptBlocks;
    std::unordered_set<std::uint64_t> lostBlocks;
    for (std::uint32_t index = 0; index < kept.size(); ++index) {
        // Entries without data (folders, empty files) lie in no block.
        constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};
        const std::uint64_t block = old.itemProperty(index, engine::kpidBlock).toUInt64(kNoBlock);
        if (block != kNoBlock) {
            (kept[index] ? keptBlocks : lostBlocks).insert(block);
        }
    }
    return std::any_of(lostBlocks.begin(), lostBlocks.end(),
                       [&](std::uint64_t block) { return keptBlocks.count(block) != 0; });
}

}  // namespace bit7z::compress
