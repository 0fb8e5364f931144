#include "formats/extension_hash.h"
#include "formats/format_lookup.h"

#include "catalogue/CFileManger.h"

#include <clocale>
#include <cwctype>
#include <gtest/gtest.h>
#include <set>

namespace formats = arcbridge::formats;

namespace {

// One expected mapping. The text is in lower case, since formatByExtension gets it unchanged, and
// several texts may share an id, as zip and docx share 0x01.
struct Named {
    const wchar_t* text;
    int id;  // the descriptor's 7-Zip format id
};

// Every extension of the table with its descriptor's id, written out independently of the code.
const Named kExtensions[] = {
    {L"img", 0x00},
    {L"zip", 0x01},
    {L"zipx", 0x01},
    {L"jar", 0x01},
    {L"war", 0x01},
    {L"xpi", 0x01},
    {L"odt", 0x01},
    {L"ods", 0x01},
    {L"odp", 0x01},
    {L"docx", 0x01},
    {L"xlsx", 0x01},
    {L"pptx", 0x01},
    {L"epub", 0x01},
    {L"crx", 0x01},
    {L"bz", 0x02},
    {L"bz2", 0x02},
    {L"bzip2", 0x02},
    {L"tbz", 0x02},
    {L"tbz2", 0x02},
    {L"arj", 0x04},
    {L"z", 0x05},
    {L"taz", 0x05},
    {L"lzh", 0x06},
    {L"lha", 0x06},
    {L"7z", 0x07},
    {L"cab", 0x08},
    {L"nsis", 0x09},
    {L"lzma", 0x0A},
    {L"lzma86", 0x0B},
    {L"xz", 0x0C},
    {L"txz", 0x0C},
    {L"pmd", 0x0D},
    {L"ppmd", 0x0D},
    {L"obj", 0xC6},
    {L"ext", 0xC7},
    {L"ext2", 0xC7},
    {L"ext3", 0xC7},
    {L"ext4", 0xC7},
    {L"vmdk", 0xC8},
    {L"vdi", 0xC9},
    {L"qcow", 0xCA},
    {L"qcow2", 0xCA},
    {L"qcow2c", 0xCA},
    {L"gpt", 0xCB},
    {L"ihex", 0xCD},
    {L"hxs", 0xCE},
    {L"te", 0xCF},
    {L"scap", 0xD0},
    {L"uefif", 0xD1},
    {L"squashfs", 0xD2},
    {L"cramfs", 0xD3},
    {L"apm", 0xD4},
    {L"mslz", 0xD5},
    {L"flv", 0xD6},
    {L"ntfs", 0xD9},
    {L"fat", 0xDA},
    {L"mbr", 0xDB},
    {L"vhd", 0xDC},
    {L"exe", 0xDD},
    {L"dll", 0xDD},
    {L"dylib", 0xDF},
    {L"udf", 0xE0},
    {L"xar", 0xE1},
    {L"pkg", 0xE1},
    {L"mub", 0xE2},
    {L"hfs", 0xE3},
    {L"hfsx", 0xE3},
    {L"dmg", 0xE4},
    {L"doc", 0xE5},
    {L"xls", 0xE5},
    {L"ppt", 0xE5},
    {L"msi", 0xE5},
    {L"msg", 0xE5},
    {L"wim", 0xE6},
    {L"swm", 0xE6},
    {L"chm", 0xE9},
    {L"chi", 0xE9},
    {L"001", 0xEA},
    {L"split", 0xEA},
    {L"rpm", 0xEB},
    {L"deb", 0xEC},
    {L"ar", 0xEC},
    {L"cpio", 0xED},
    {L"tar", 0xEE},
    {L"ova", 0xEE},
    {L"gz", 0xEF},
    {L"gzip", 0xEF},
    {L"tgz", 0xEF},
    {L"tpz", 0xEF},
    // What the engine's handlers claim beyond the table.
    {L"apk", 0x01},
    {L"ipa", 0x01},
    {L"appx", 0x01},
    {L"tlz", 0x0A},
    {L"zst", 0x0E},
    {L"tzst", 0x0E},
    {L"simg", 0xC2},
    {L"apfs", 0xC3},
    {L"vhdx", 0xC4},
    {L"avhdx", 0xC4},
    {L"xip", 0xE1},
    {L"msp", 0xE5},
    {L"msm", 0xE5},
    {L"esd", 0xE6},
    {L"udeb", 0xEC},
};

const Named kNames[] = {
    {L"zip", 0x01},    {L"crx", 0x01},  {L"bzip2", 0x02},    {L"rar", 0x03},      {L"arj", 0x04},    {L"z", 0x05},
    {L"lzh", 0x06},    {L"7zip", 0x07}, {L"cab", 0x08},      {L"nsis", 0x09},     {L"lzma", 0x0A},   {L"lzma86", 0x0B},
    {L"xz", 0x0C},     {L"ppmd", 0x0D}, {L"ext", 0xC7},      {L"vmdk", 0xC8},     {L"vdi", 0xC9},    {L"qcow", 0xCA},
    {L"gpt", 0xCB},    {L"rar5", 0xCC}, {L"te", 0xCF},       {L"squashfs", 0xD2}, {L"cramfs", 0xD3}, {L"apm", 0xD4},
    {L"mslz", 0xD5},   {L"flv", 0xD6},  {L"swf", 0xD7},      {L"swfc", 0xD8},     {L"ntfs", 0xD9},   {L"fat", 0xDA},
    {L"vhd", 0xDC},    {L"pe", 0xDD},   {L"elf", 0xDE},      {L"macho", 0xDF},    {L"udf", 0xE0},    {L"xar", 0xE1},
    {L"mub", 0xE2},    {L"hfs", 0xE3},  {L"compound", 0xE5}, {L"wim", 0xE6},      {L"iso", 0xE7},    {L"chm", 0xE9},
    {L"rpm", 0xEB},    {L"deb", 0xEC},  {L"cpio", 0xED},     {L"tar", 0xEE},      {L"gzip", 0xEF},   {L"zstd", 0x0E},
    {L"sparse", 0xC2}, {L"apfs", 0xC3}, {L"vhdx", 0xC4},
};

// Works on its own copy, so the tables stay unchanged. Digits have no upper case: 7z becomes 7Z
// and 001 stays 001.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towupper(c));
    }
    return text;
}

}  // namespace

TEST(ExtensionHash, GivesTheWorkedValues) {
    // Empty text returns the starting value, 5381; each UTF-16 unit then turns the hash h into
    // unit + 33 * h.
    EXPECT_EQ(formats::extensionHash(L""), 5381u);
    // 'z' is 122, and 122 + 33 * 5381 = 177695, which is 0x2B61F.
    EXPECT_EQ(formats::extensionHash(L"z"), 0x2B61Fu);
    // Units are taken from the last to the first: 'p' gives 112 + 33 * 5381 = 177685, 'i' gives
    // 105 + 33 * 177685 = 5863710, and 'z' gives 122 + 33 * 5863710 = 193502552, or 0xB889D58.
    // Starting from the front would give another value.
    EXPECT_EQ(formats::extensionHash(L"zip"), 0xB889D58u);
    // A code point past U+FFFF counts as its two UTF-16 code units, high surrogate first.
    EXPECT_EQ(formats::extensionHash(L"\U0001F600"), 0xD83Dull + 33 * (0xDE00ull + 33 * 5381));
}

TEST(FormatByExtension, MapsEveryExtensionOfTheTable) {
    // A set drops duplicates, so it ends up smaller than the table if two extensions hash alike,
    // or if one is listed twice.
    std::set<std::uint64_t> hashes;
    for (const auto& e : kExtensions) {
        const bit7z::BitInFormat* format = formats::formatByExtension(e.text);
        // A missing format shows as a null pointer and not as id 0, because img is a valid entry
        // with id 0x00. The assertion also guards the dereference that follows.
        ASSERT_NE(format, nullptr) << e.text;
        EXPECT_EQ(format->value(), e.id) << e.text;
        hashes.insert(formats::extensionHash(e.text));
        // The same through the public entry point, which lower-cases first and opens nothing.
        const bit7z::BitInFormat* byPath =
            CFileManger::getFileType_s(L"/no/such/folder/name." + upper(e.text), ExtensionOnly, false);
        // Compares addresses: both routes must end at the same descriptor object, not merely at
        // one with an equal id.
        EXPECT_EQ(byPath, format) << e.text;
    }
    EXPECT_EQ(hashes.size(), std::size(kExtensions)) << "two extensions share a hash";
}

TEST(FormatByExtension, RejectsWhatIsNotInTheTable) {
    for (const wchar_t* text :
         {L"", L"rar", L"rar5", L"iso", L"elf", L"swf", L"002", L"TAR", L"Zip", L"zip ", L".zip", L"zi", L"zipp"}) {
        EXPECT_EQ(formats::formatByExtension(text), nullptr) << text;
    }
}

TEST(FormatByName, MapsEveryNameInAnyCase) {
    for (const auto& n : kNames) {
        for (const std::wstring& text : {std::wstring(n.text), upper(n.text)}) {
            const bit7z::BitInFormat* format = formats::formatByName(text);
            ASSERT_NE(format, nullptr) << text;
            EXPECT_EQ(format->value(), n.id) << text;
        }
    }
    // Mixed case is neither of the two forms tried in the loop.
    EXPECT_EQ(formats::formatByName(L"Rar"), &bit7z::BitFormat::Rar);
    EXPECT_EQ(formats::formatByName(L"SquashFS"), &bit7z::BitFormat::SquashFS);
}

TEST(FormatByName, RejectsWhatIsNotAName) {
    // The first four after the empty text are valid extensions but not names, so the two
    // vocabularies must not be merged. Spaces around a name are not trimmed.
    for (const wchar_t* text : {L"", L"7z", L"img", L"split", L"dmg", L"zip ", L" zip"}) {
        EXPECT_EQ(formats::formatByName(text), nullptr) << text;
    }
}

// Hosts set their own locale; under C.UTF-8 towlower maps the dotted capital I to "i", which
// the C locale's mapping, the one names are matched with, does not.
TEST(FormatByName, LowerCasesAsTheCLocaleWhateverTheHostSet) {
    // A null argument only queries the locale. The result is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // Mapped to "i", the first letter would turn this into iso, which is a known name; the next
    // check does the same with img as an extension.
    EXPECT_EQ(formats::formatByName(L"\u0130SO"), nullptr);
    EXPECT_EQ(CFileManger::getFileType_s(L"x.\u0130MG", ExtensionOnly, false), nullptr);
    EXPECT_EQ(formats::formatByName(L"ISO"), &bit7z::BitFormat::Iso);
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line and
    // later tests do not run under the changed locale.
    std::setlocale(LC_CTYPE, previous.c_str());
}
