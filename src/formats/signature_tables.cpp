// The leading-signature table, the offset-signature records, and the records of the formats
// the engine reads beyond them, as the format table lists them.
#include "formats/signatures.h"

#include <algorithm>
#include <array>

namespace arcbridge::formats {

namespace {

// The signature's length is not stored: the search shortens the file's key byte by byte until it
// equals an entry, which works only because unused low bytes are zero.
struct LeadingSignature {
    std::uint64_t key;  // the first bytes of the file, big-endian, zero beyond the signature
    std::wstring_view name;
};

// Sorted by key at compile time, for a binary search in place of a map built at start-up.
constexpr auto kLeadingSignatures = [] {
    std::array table{
#define ARCBRIDGE_LEADING_SIGNATURE(key, name) LeadingSignature{key, L"" name},
#include "bit7z/formats.def"
    };
    // Rows above may stand in any order; the binary search in leadingSignatureName depends on this
    // sort.
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return table;
}();

// Equal keys are neighbours once sorted, so comparing adjacent entries is enough. With a
// duplicate, the name returned would depend on where the sort happened to put it.
static_assert(std::adjacent_find(kLeadingSignatures.begin(), kLeadingSignatures.end(),
                                 [](const auto& a, const auto& b) { return a.key == b.key; }) ==
                  kLeadingSignatures.end(),
              "leading signature keys are distinct");

// The comparison covers all 64 bits of what keyAt returns, so bytes past size must be zero: the
// Lzh record has three significant bytes followed by five zero ones.
struct OffsetSignature {
    std::uint64_t signature;  // the expected bytes, big-endian, left-aligned
    std::int64_t offset;
    std::uint32_t size;
    std::wstring_view name;
};

// Scanned in the table's order.
constexpr std::array kOffsetSignatures{
#define ARCBRIDGE_OFFSET_SIGNATURE(signature, offset, size, name) OffsetSignature{signature, offset, size, L"" name},
#include "bit7z/formats.def"
};

// The furthest record ends at 1080 + 2 = 1082, within the 1088 bytes read. One reaching past the
// head would never match, because keyAt gives nothing for it.
static_assert(std::all_of(kOffsetSignatures.begin(), kOffsetSignatures.end(),
                          [](const auto& r) { return static_cast<std::size_t>(r.offset) + r.size <= kHeadProbeSize; }),
              "the head read covers every offset record");

// Formats that the tables above do not list, probed only when those tables and the optical-disc
// probe found nothing.
constexpr std::array kAddedSignatures{
#define ARCBRIDGE_ADDED_SIGNATURE(signature, offset, size, name) OffsetSignature{signature, offset, size, L"" name},
#include "bit7z/formats.def"
};

static_assert(std::all_of(kAddedSignatures.begin(), kAddedSignatures.end(),
                          [](const auto& r) { return static_cast<std::size_t>(r.offset) + r.size <= kHeadProbeSize; }),
              "the head read covers every added record");

template <std::size_t N>
std::wstring_view firstMatchingName(const std::array<OffsetSignature, N>& records, ByteView head) {
    for (const auto& record : records) {
        auto key = keyAt(head, 0, static_cast<std::uint64_t>(record.offset), record.size);
        if (key && *key == record.signature) {
            return record.name;
        }
    }
    return {};
}

// Ones over the first kept bytes, zeros below: kept = 2 gives 0xFFFF000000000000. Eight is handled
// apart because shifting a 64-bit value by 64 is undefined.
constexpr std::uint64_t keptBytesMask(std::uint32_t kept) { return kept >= 8 ? ~0ULL : ~(~0ULL >> (8 * kept)); }

}  // namespace

// Tries the longest prefix first so that a specific signature wins over a shorter one. A file
// starting 50 4B 03 04 misses with every longer prefix and matches Zip at two bytes, as
// 0x504B000000000000.
std::wstring_view leadingSignatureName(ByteView head) {
    // A file shorter than eight bytes is tried with what it has: three bytes give one search with
    // three and one with two.
    const auto available = static_cast<std::uint32_t>(std::min<std::size_t>(head.size(), 8));
    if (available < 2) {
        return {};
    }
    // Dereferenced without a test because available is at most 8 and at most head.size(), the two
    // limits keyAt checks from offset 0.
    const std::uint64_t key = *keyAt(head, 0, 0, available);
    // Longest first; a one-byte key is never formed.
    for (std::uint32_t kept = available; kept >= 2; --kept) {
        const std::uint64_t masked = key & keptBytesMask(kept);
        // lower_bound gives the first key not below masked, which may be a different key or the
        // end, hence both tests before the name is used.
        auto found = std::lower_bound(kLeadingSignatures.begin(), kLeadingSignatures.end(), masked,
                                      [](const auto& entry, std::uint64_t k) { return entry.key < k; });
        if (found != kLeadingSignatures.end() && found->key == masked) {
            return found->name;
        }
    }
    return {};
}

std::wstring_view offsetSignatureName(ByteView head) { return firstMatchingName(kOffsetSignatures, head); }

std::wstring_view addedSignatureName(ByteView head) { return firstMatchingName(kAddedSignatures, head); }

}  // namespace arcbridge::formats
