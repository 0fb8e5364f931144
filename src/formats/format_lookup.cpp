// Format names and extensions to descriptors, from the format table.
#include "formats/format_lookup.h"

#include "formats/extension_hash.h"
#include "formats/lower_case.h"
#include "formats/table_words.h"

#include <algorithm>
#include <array>

namespace arcbridge::formats {

namespace {

struct ExtensionKey {
    std::uint64_t hash;
    std::uint8_t id;
};

// Sorted by hash at compile time: one hash and a binary search per lookup.
constexpr auto kExtensionKeys = [] {
    std::array<ExtensionKey, wordCount(&bit7z::BitFormatRow::extensions)> keys{};
    std::size_t next = 0;
    forEachWord(&bit7z::BitFormatRow::extensions, [&](std::string_view word, const bit7z::BitFormatRow& row) {
        keys[next++] = {extensionHash(word), row.id};
    });
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.hash < b.hash; });
    return keys;
}();

// The lookup goes by hash alone, so no two extensions may share one.
static_assert(std::adjacent_find(kExtensionKeys.begin(), kExtensionKeys.end(),
                                 [](const auto& a, const auto& b) { return a.hash == b.hash; }) == kExtensionKeys.end(),
              "the extensions' hashes are distinct");

}  // namespace

const bit7z::BitInFormat* formatByName(std::wstring name) {
    const std::wstring lowered = lowerCase(std::move(name));
    const bit7z::BitInFormat* found = nullptr;
    forEachWord(&bit7z::BitFormatRow::names, [&](std::string_view word, const bit7z::BitFormatRow& row) {
        if (found == nullptr && sameWord(lowered, word)) {
            found = bit7z::findFormat(row.id);
        }
    });
    return found;
}

const bit7z::BitInFormat* formatByExtension(const std::wstring& extension) {
    if (extension.empty() || extension.front() == L'\0') {
        return nullptr;
    }
    const std::uint64_t hash = extensionHash(extension.c_str());
    const auto* found = std::lower_bound(kExtensionKeys.begin(), kExtensionKeys.end(), hash,
                                         [](const ExtensionKey& key, std::uint64_t h) { return key.hash < h; });
    return found != kExtensionKeys.end() && found->hash == hash ? bit7z::findFormat(found->id) : nullptr;
}

}  // namespace arcbridge::formats
