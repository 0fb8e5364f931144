// Split sets whose first volume is shorter than the marks of their format: detection reads
// across the volumes, so the set is extracted as the archive it is, not as one raw file.
#include "catalogue/CFileManger.h"
#include "extract/extract_support.h"

namespace extract_test {
namespace {

struct ShortVolumeCase {
    const char* name;
    BitOutFormat format;
    const char* archive;
    std::uint64_t volumeSize;
    const bit7z::BitInFormat* detected;
};

class ShortFirstVolume : public ExtractTest, public testing::WithParamInterface<ShortVolumeCase> {
protected:
    // The set made by the library from two small files; the path of its first volume.
    fs::path makeSet(const ShortVolumeCase& c) {
        fixtures::writeFile(dir / "in/a.txt", "alpha");
        fixtures::writeFile(dir / "in/b.txt", "beta");
        delegate.setVolumeSize(c.volumeSize);
        delegate.Compress(std::vector<std::wstring>{w(dir / "in/a.txt"), w(dir / "in/b.txt")}, w(dir / c.archive),
                          c.format);
        delegate.clearParam();
        const fs::path first = dir / (std::string(c.archive) + ".001");
        EXPECT_EQ(fs::file_size(first), c.volumeSize);
        EXPECT_TRUE(fs::exists(dir / (std::string(c.archive) + ".002")));
        return first;
    }
};

// The fault: the engine's Split handler joined the volumes into one file named like the archive.
TEST_P(ShortFirstVolume, ExtractsTheContentsFromAnyVolume) {
    const ShortVolumeCase& c = GetParam();
    const fs::path first = makeSet(c);
    const fs::path second = dir / (std::string(c.archive) + ".002");

    for (const fs::path& volume : {first, second}) {
        const fs::path out = dir / ("out-" + volume.filename().string());
        delegate.Extract(w(volume), w(out));
        EXPECT_EQ(fixtures::snapshot(out), (Entries{{"a.txt", "alpha"}, {"b.txt", "beta"}})) << volume;
    }
    std::map<std::wstring, std::vector<unsigned char>> map;
    delegate.Extract(w(first), map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

// Only the signature reads across; the split-volume extension still decides where it did.
TEST_P(ShortFirstVolume, SignatureReadsAcrossTheVolumes) {
    const ShortVolumeCase& c = GetParam();
    const std::wstring first = w(makeSet(c));
    EXPECT_EQ(CFileManger::getFileType_s(first, SignatureOnly, false), c.detected);
    EXPECT_EQ(CFileManger::getFileType_s(first, SignatureFirst, true), c.detected);
    EXPECT_EQ(CFileManger::getFileType_s(first, SignatureFirst, false), &bit7z::BitFormat::Split);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ShortFirstVolume,
    testing::Values(ShortVolumeCase{"sevenzip", BitOutFormat::SevenZip, "v.7z", 3, &bit7z::BitFormat::SevenZip},
                    ShortVolumeCase{"tar", BitOutFormat::Tar, "v.tar", 100, &bit7z::BitFormat::Tar}),
    [](const testing::TestParamInfo<ShortVolumeCase>& row) { return std::string(row.param.name); });

// A volume with nothing after it, or a name that is not a first volume, is read alone as before.
TEST_F(ExtractTest, ShortFileWithoutFollowingVolumesIsReadAlone) {
    fixtures::writeFile(dir / "lone.7z.001", "7z\xBC");
    fixtures::writeFile(dir / "tail.7z.002", "7z\xBC");
    fixtures::writeFile(dir / "tail.7z.003", "\xAF\x27\x1C");
    for (const char* name : {"lone.7z.001", "tail.7z.002"}) {
        EXPECT_EQ(CFileManger::getFileType_s(w(dir / name), SignatureOnly, false), nullptr) << name;
    }
}

}  // namespace
}  // namespace extract_test
