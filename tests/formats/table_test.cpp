// The format table against itself and against what the descriptors, the lookups and the
// compression formats answer: every place reads the one table, so each answer must come back.
#include "bit7z/bitformattable.hpp"
#include "formats/format_lookup.h"
#include "formats/table_words.h"
#include "operations/out_formats.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using bit7z::BitFormatRow;
using bit7z::BitFormatTable;

std::wstring wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

TEST(FormatTable, EveryRowIsOneDescriptor) {
    std::set<std::uint8_t> ids;
    for (const BitFormatRow& row : BitFormatTable::rows) {
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows share the id " << int(row.id);
        const bit7z::BitInFormat* descriptor = bit7z::findFormat(row.id);
        ASSERT_NE(descriptor, nullptr) << row.display;
        EXPECT_EQ(descriptor->value(), row.id);
        EXPECT_EQ(BitFormatTable::find(row.id), &row);
        EXPECT_NE(std::string(row.display), "") << int(row.id);
    }
    EXPECT_EQ(BitFormatTable::size, ids.size());
    EXPECT_EQ(BitFormatTable::find(0xE8), nullptr);  // no format has it
    EXPECT_EQ(bit7z::findFormat(0xE8), nullptr);
}

// Each name and extension of a row gives that row's descriptor back, and no word is on two
// rows; the extensions people know a format by but detection does not go by give nothing.
TEST(FormatTable, NamesAndExtensionsMapBackToTheirRow) {
    std::set<std::string> extensions;
    std::set<std::string> names;
    arcbridge::formats::forEachWord(&BitFormatRow::extensions, [&](std::string_view word, const BitFormatRow& row) {
        EXPECT_TRUE(extensions.insert(std::string(word)).second) << word;
        EXPECT_EQ(arcbridge::formats::formatByExtension(wide(word)), bit7z::findFormat(row.id)) << word;
    });
    arcbridge::formats::forEachWord(&BitFormatRow::names, [&](std::string_view word, const BitFormatRow& row) {
        EXPECT_TRUE(names.insert(std::string(word)).second) << word;
        EXPECT_EQ(arcbridge::formats::formatByName(wide(word)), bit7z::findFormat(row.id)) << word;
    });
    arcbridge::formats::forEachWord(&BitFormatRow::known, [&](std::string_view word, const BitFormatRow&) {
        EXPECT_EQ(extensions.count(std::string(word)), 0u) << word;
        EXPECT_EQ(arcbridge::formats::formatByExtension(wide(word)), nullptr) << word;
    });
}

// Every name a signature gives is a name of the table, so a detected name always has a
// descriptor.
TEST(FormatTable, EverySignatureNamesAFormat) {
    std::vector<std::string> signatureNames = {
#define ARCBRIDGE_LEADING_SIGNATURE(key, name) name,
#define ARCBRIDGE_OFFSET_SIGNATURE(signature, offset, size, name) name,
#define ARCBRIDGE_ADDED_SIGNATURE(signature, offset, size, name) name,
#include "bit7z/formats.def"
        // The optical-disc probe and the search behind a program give these.
        "Iso", "Udf", "7Zip", "Rar", "Rar5", "Zip",
    };
    for (const std::string& name : signatureNames) {
        EXPECT_NE(arcbridge::formats::formatByName(wide(name)), nullptr) << name;
    }
}

// The capabilities are what the descriptors and the compression formats say.
TEST(FormatTable, CapabilitiesAreWhatTheFormatsDo) {
    struct Case {
        BitOutFormat out;
        const wchar_t* extension;
        bool severalItems, password, headerEncryption, solid;
    } cases[] = {
        {BitOutFormat::SevenZip, L".7z", true, true, true, true},
        {BitOutFormat::Zip, L".zip", true, true, false, false},
        {BitOutFormat::BZip2, L".bz2", false, false, false, false},
        {BitOutFormat::Xz, L".xz", false, false, false, false},
        {BitOutFormat::Wim, L".wim", true, false, false, false},
        {BitOutFormat::Tar, L".tar", true, false, false, false},
        {BitOutFormat::GZip, L".gz", false, false, false, false},
    };
    for (const Case& c : cases) {
        const bit7z::BitInOutFormat* descriptor = creatableFormat(c.out);
        ASSERT_NE(descriptor, nullptr);
        const BitFormatRow* row = BitFormatTable::findOut(static_cast<std::int32_t>(c.out));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, descriptor->value());
        EXPECT_TRUE(row->writable());
        EXPECT_TRUE(row->has(BitFormatTable::Updatable));
        EXPECT_EQ(std::wstring(row->written), c.extension);
        EXPECT_EQ(std::wstring(descriptor->extension()), c.extension);
        EXPECT_EQ(descriptor->hasMultipleItems(), c.severalItems) << c.extension;
        EXPECT_EQ(row->has(BitFormatTable::Password), c.password) << c.extension;
        EXPECT_EQ(descriptor->supportsHeaderEncryption(), c.headerEncryption) << c.extension;
        EXPECT_EQ(descriptor->supportsSolid(), c.solid) << c.extension;
    }
    EXPECT_EQ(BitFormatTable::findOut(static_cast<std::int32_t>(BitOutFormat::Dmg))->id,
              queryableFormat(BitOutFormat::Dmg)->value());
    EXPECT_EQ(BitFormatTable::findOut(-1), nullptr);
    EXPECT_EQ(BitFormatTable::findOut(8), nullptr);

    std::set<std::string> writable, namedAlone, staged;
    for (const BitFormatRow& row : BitFormatTable::rows) {
        if (row.writable()) {
            writable.insert(row.display);
        }
        if (row.has(BitFormatTable::ByExtensionOnly)) {
            namedAlone.insert(row.display);
        }
        if (row.has(BitFormatTable::StagedFlow)) {
            staged.insert(row.display);
        }
    }
    EXPECT_EQ(writable, (std::set<std::string>{"7Zip", "Zip", "BZip2", "Xz", "Wim", "Tar", "GZip"}));
    EXPECT_EQ(namedAlone, (std::set<std::string>{"DMG", "MBR", "Lzma", "GPT"}));
    EXPECT_EQ(staged, (std::set<std::string>{"BZip2", "DMG"}));
}

TEST(FormatTable, MachineIdsForScripts) {
    EXPECT_EQ(BitFormatTable::find(0x07)->machineId(), "7zip");
    EXPECT_EQ(BitFormatTable::find(0xCD)->machineId(), "intel-hex");
    EXPECT_EQ(BitFormatTable::find(0xD1)->machineId(), "uefi-firmware-file");
    EXPECT_EQ(BitFormatTable::find(0xE4)->machineId(), "dmg");
}

}  // namespace
