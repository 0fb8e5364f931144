// The leading-signature table, the offset-signature records, and the records of the formats
// the engine reads beyond them.
#include "formats/signatures.h"

#include <algorithm>
#include <array>

namespace arcbridge::formats {

namespace {

struct LeadingSignature {
    std::uint64_t key;  // the first bytes of the file, big-endian, zero beyond the signature
    std::wstring_view name;
};

// Sorted by key at compile time, for a binary search in place of a map built at start-up.
constexpr auto kLeadingSignatures = [] {
    std::array<LeadingSignature, 47> table{{
        {0x526172211A070000, L"Rar"},      {0x526172211A070100, L"Rar5"},     {0x377ABCAF271C0000, L"7Zip"},
        {0x425A680000000000, L"BZip2"},    {0x1F8B080000000000, L"GZip"},     {0x4D5357494D000000, L"Wim"},
        {0xFD377A585A000000, L"Xz"},       {0x504B000000000000, L"Zip"},      {0x4552000000000000, L"APM"},
        {0x60EA000000000000, L"Arj"},      {0x4D53434600000000, L"Cab"},      {0x4954534603000000, L"Chm"},
        {0xD0CF11E0A1B11AE1, L"Compound"}, {0xC771000000000000, L"Cpio"},     {0x71C7000000000000, L"Cpio"},
        {0x3037303730000000, L"Cpio"},     {0x213C617263683E00, L"Deb"},      {0x7F454C4600000000, L"Elf"},
        {0x4D5A000000000000, L"Pe"},       {0x464C560100000000, L"Flv"},      {0x5D00000000000000, L"Lzma"},
        {0x015D000000000000, L"Lzma86"},   {0xCEFAEDFE00000000, L"Macho"},    {0xCFFAEDFE00000000, L"Macho"},
        {0xFEEDFACE00000000, L"Macho"},    {0xFEEDFACF00000000, L"Macho"},    {0xCAFEBABE00000000, L"Mub"},
        {0xB9FAF10E00000000, L"Mub"},      {0x535A444488F02733, L"Mslz"},     {0x8FAFAC8400000000, L"Ppmd"},
        {0x514649FB00000000, L"QCow"},     {0xEDABEEDB00000000, L"Rpm"},      {0x7371736800000000, L"SquashFS"},
        {0x6873717300000000, L"SquashFS"}, {0x7368737100000000, L"SquashFS"}, {0x7173687300000000, L"SquashFS"},
        {0x4657530000000000, L"Swf"},      {0x4357530000000000, L"Swfc"},     {0x5A57530000000000, L"Swfc"},
        {0x565A000000000000, L"TE"},       {0x4B444D0000000000, L"VMDK"},     {0x3C3C3C2000000000, L"VDI"},
        {0x636F6E6563746978, L"Vhd"},      {0x78617221001C0000, L"Xar"},      {0x1F9D000000000000, L"Z"},
        {0x1FA0000000000000, L"Z"},        {0x4372323400000000, L"Crx"},
    }};
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return table;
}();

static_assert(std::adjacent_find(kLeadingSignatures.begin(), kLeadingSignatures.end(),
                                 [](const auto& a, const auto& b) { return a.key == b.key; }) ==
                  kLeadingSignatures.end(),
              "leading signature keys are distinct");

struct OffsetSignature {
    std::uint64_t signature;  // the expected bytes, big-endian, left-aligned
    std::int64_t offset;
    std::uint32_t size;
    std::wstring_view name;
};

// Scanned in this order: GPT comes before Fat, as a GPT disk also carries the MBR mark.
constexpr std::array<OffsetSignature, 12> kOffsetSignatures{{
    {0x2D6C680000000000, 2, 3, L"Lzh"},
    {0x4E54465320202020, 3, 8, L"Ntfs"},
    {0x4E756C6C736F6674, 8, 8, L"Nsis"},
    {0x436F6D7072657373, 16, 8, L"CramFS"},
    {0x7F10DABE00000000, 64, 4, L"VDI"},
    {0x7573746172000000, 257, 5, L"Tar"},
    {0x4546492050415254, 512, 8, L"GPT"},
    {0x55AA000000000000, 510, 2, L"Fat"},
    {0x4244000000000000, 1024, 2, L"Hfs"},
    {0x482B000400000000, 1024, 4, L"Hfs"},
    {0x4858000500000000, 1024, 4, L"Hfs"},
    {0x53EF000000000000, 1080, 2, L"Ext"},
}};

static_assert(std::all_of(kOffsetSignatures.begin(), kOffsetSignatures.end(),
                          [](const auto& r) { return static_cast<std::size_t>(r.offset) + r.size <= kHeadProbeSize; }),
              "the head read covers every offset record");

// Formats that the tables above do not list. They are probed only when those tables and the
// optical-disc probe found nothing, so no file that the tables name changes its answer.
constexpr std::array<OffsetSignature, 4> kAddedSignatures{{
    {0x28B52FFD00000000, 0, 4, L"Zstd"},  // a zstd frame
    {0x7668647866696C65, 0, 8, L"VHDX"},  // "vhdxfile"
    {0x3AFF26ED00000000, 0, 4, L"Sparse"},  // an Android sparse image
    {0x4E58534200000000, 32, 4, L"APFS"},  // "NXSB", the container superblock
}};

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

constexpr std::uint64_t keptBytesMask(std::uint32_t kept) { return kept >= 8 ? ~0ULL : ~(~0ULL >> (8 * kept)); }

}  // namespace

std::wstring_view leadingSignatureName(ByteView head) {
    const auto available = static_cast<std::uint32_t>(std::min<std::size_t>(head.size(), 8));
    if (available < 2) {
        return {};
    }
    const std::uint64_t key = *keyAt(head, 0, 0, available);
    // Longest first; a one-byte key is never formed.
    for (std::uint32_t kept = available; kept >= 2; --kept) {
        const std::uint64_t masked = key & keptBytesMask(kept);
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
