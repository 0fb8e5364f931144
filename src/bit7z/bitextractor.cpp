#include "bit7z/bitextractor.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "platform/wildcard.h"

namespace bit7z {

namespace {

void checkPattern(const std::wstring& pattern) {
    if (pattern.empty()) {
        throw BitException("Cannot extract items", BitError::FilterNotSpecified);
    }
}

// Visits, in archive order, the items whose "\"-separated path matches the pattern (Include)
// or does not (Exclude), until the visitor answers false.
template <class F>
void forEachSelected(const BitInputArchive& archive, const std::wstring& pattern, FilterPolicy policy, F&& visit) {
    const bool include = policy == FilterPolicy::Include;
    for (std::uint32_t index = 0; index < archive.itemsCount(); ++index) {
        if (arcbridge::platform::matchesWildcard(pattern, archive.itemAt(index).path()) == include && !visit(index)) {
            return;
        }
    }
}

}  // namespace

BitExtractor::BitExtractor(const Bit7zLibrary& library, const BitInFormat& format, const std::wstring& password)
    : BitAbstractArchiveHandler(library, password), format_(format) {}

void BitExtractor::extract(const std::wstring& archive, const std::wstring& outDir) const {
    BitInputArchive(*this, archive).extractTo(outDir);
}

void BitExtractor::extract(const std::wstring& archive, buffer_t& output, std::uint32_t index) const {
    BitInputArchive(*this, archive).extractTo(output, index);
}

void BitExtractor::extract(const std::wstring& archive, std::ostream& output, std::uint32_t index) const {
    BitInputArchive(*this, archive).extractTo(output, index);
}

void BitExtractor::extract(const std::wstring& archive, item_map& output) const {
    BitInputArchive(*this, archive).extractTo(output);
}

void BitExtractor::extractMatching(const std::wstring& archive, const std::wstring& pattern, const std::wstring& outDir,
                                   FilterPolicy policy) const {
    checkPattern(pattern);
    const BitInputArchive input(*this, archive);
    std::vector<std::uint32_t> selected;
    forEachSelected(input, pattern, policy, [&](std::uint32_t index) {
        selected.push_back(index);
        return true;
    });
    if (selected.empty()) {
        throw BitException("Cannot extract items", BitError::NoMatchingItems);
    }
    input.extractTo(outDir, selected);
}

void BitExtractor::extractMatching(const std::wstring& archive, const std::wstring& pattern, buffer_t& output,
                                   FilterPolicy policy) const {
    checkPattern(pattern);
    const BitInputArchive input(*this, archive);
    bool found = false;
    forEachSelected(input, pattern, policy, [&](std::uint32_t index) {
        input.extractTo(output, index);
        found = true;
        // Ends the walk after the first selected item, so later matches are neither extracted nor
        // have their paths read.
        return false;
    });
    // The flag is set only after extractTo returns; if that call throws, its own exception leaves
    // this function instead of this one.
    if (!found) {
        throw BitException("Failed to extract items", BitError::NoMatchingItems);
    }
}

void BitExtractor::extractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices,
                                const std::wstring& outDir) const {
    // An empty list is an error, not a request for all items.
    if (indices.empty()) {
        throw BitException("Cannot extract items", BitError::IndicesNotSpecified);
    }
    BitInputArchive(*this, archive).extractTo(outDir, indices);
}

void BitExtractor::test(const std::wstring& archive) const { BitInputArchive(*this, archive).test(); }

}  // namespace bit7z
