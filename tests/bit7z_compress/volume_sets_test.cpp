// A set of volumes where a compression writes: an existing set is an existing archive, refused
// with the report of one and left as it was, since the engine cannot update a set; a new set
// written over stray volumes of an older one leaves none of them beside it.
#include "bit7z_compress_support.h"

#include "bit7z/bitformat.hpp"

#include <gtest/gtest.h>

namespace {

using namespace compresstesting;
using bit7z::UpdateMode;
namespace fs = fixtures::fs;

constexpr std::uint64_t kVolume = 100 * 1024;

// `7z t` passes without a warning (a tail of another set's data would give one).
void expectSoundWithoutWarnings(const fs::path& archive) {
    const auto tested = fixtures::sevenZip({"t", archive.string()});
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_EQ(tested.output.find("WARNING"), std::string::npos) << tested.output;
}

class VolumeSets : public testing::Test {
protected:
    // x.7z.001 to x.7z.003, made by the engine's tool, and a small new input.
    VolumeSets() {
        fixtures::writeFile(dir / "in/big.bin", fixtures::randomData(300000));
        fixtures::writeFile(dir / "in/small.txt", "small\n");
        const auto made =
            fixtures::sevenZip({"a", "-v100k", (dir / "out/x.7z").string(), (dir / "in/big.bin").string()});
        EXPECT_EQ(made.status, 0) << made.output;
        for (const char* volume : {"x.7z.001", "x.7z.002", "x.7z.003"}) {
            original.push_back(fixtures::readBytes(dir / "out" / volume));
        }
    }

    void expectSetAsItWas() const {
        EXPECT_EQ(namesIn(dir / "out"), (std::vector<std::string>{"x.7z.001", "x.7z.002", "x.7z.003"}));
        for (std::size_t index = 0; index < original.size(); ++index) {
            const std::string volume = "x.7z.00" + std::to_string(index + 1);
            EXPECT_EQ(fixtures::readBytes(dir / "out" / volume), original[index]) << volume;
        }
    }

    fixtures::TempDir dir;
    std::vector<fixtures::Bytes> original;
};

TEST_F(VolumeSets, ExistingSetIsRefusedInEveryModeAndKept) {
    const struct {
        const char* archive;
        std::uint64_t volumeSize;
    } targets[] = {{"x.7z", kVolume}, {"x.7z.001", 0}, {"x.7z.001", kVolume}};
    const struct {
        UpdateMode mode;
        const char* message;
    } modes[] = {
        {UpdateMode::None, "Cannot update the existing archive: Wrong update mode"},
        {UpdateMode::Append, "Cannot update the existing archive: an archive split into volumes cannot be updated"},
        {UpdateMode::Update, "Cannot update the existing archive: an archive split into volumes cannot be updated"},
    };
    for (const auto& target : targets) {
        for (const auto& mode : modes) {
            bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
            compressor.setVolumeSize(target.volumeSize);
            compressor.setUpdateMode(mode.mode);
            const std::wstring archive = dir.wide(fs::path("out") / target.archive);
            EXPECT_EQ(failureOf([&] { compressor.compress({dir.wide("in/small.txt")}, archive); }), mode.message)
                << target.archive << " with volumes of " << target.volumeSize;
            EXPECT_EQ(failureOf([&] { compressor.compressFiles({dir.wide("in/small.txt")}, archive); }), mode.message);
            EXPECT_EQ(failureOf([&] { compressor.compressDirectory(dir.wide("in"), archive); }), mode.message);
            expectSetAsItWas();
        }
    }
}

// One archive file under the set's name is another archive, as the engine's tool takes it.
TEST_F(VolumeSets, PlainArchiveBesideTheSetLeavesItAlone) {
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.setUpdateMode(UpdateMode::None);
    compressor.compress({dir.wide("in/small.txt")}, dir.wide("out/x.7z"));
    EXPECT_EQ(listPaths(dir / "out/x.7z"), std::vector<std::string>{"small.txt"});
    fs::remove(dir / "out/x.7z");
    expectSetAsItWas();
}

// The first volume gone, the later ones stray: a new set takes the names, and the strays past
// its last volume go; the same for one file named as a first volume.
TEST_F(VolumeSets, NewSetOverStrayVolumesLeavesNoneBeside) {
    fs::remove(dir / "out/x.7z.001");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.setUpdateMode(UpdateMode::None);
    compressor.setVolumeSize(kVolume);
    compressor.compress({dir.wide("in/small.txt")}, dir.wide("out/x.7z"));
    EXPECT_EQ(namesIn(dir / "out"), std::vector<std::string>{"x.7z.001"});
    expectSoundWithoutWarnings(dir / "out/x.7z.001");
    EXPECT_EQ(listPaths(dir / "out/x.7z.001"), std::vector<std::string>{"small.txt"});
}

TEST_F(VolumeSets, FileNamedAsFirstVolumeOverStraysLeavesNoneBeside) {
    fs::remove(dir / "out/x.7z.001");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.compress({dir.wide("in/small.txt")}, dir.wide("out/x.7z.001"));
    EXPECT_EQ(namesIn(dir / "out"), std::vector<std::string>{"x.7z.001"});
    expectSoundWithoutWarnings(dir / "out/x.7z.001");
}

// A set of two written where a set of three stood, from an archive held in memory (which
// replaces what is there): the third volume of the old set goes.
TEST_F(VolumeSets, ShorterSetFromMemoryRemovesTheOldSetsLastVolume) {
    fixtures::writeFile(dir / "in/mid.bin", fixtures::randomData(150000, 3));
    bit7z::BitFileCompressor(library(), bit7z::BitFormat::SevenZip)
        .compressFiles({dir.wide("in/mid.bin")}, dir.wide("mid.7z"));
    const fixtures::Bytes input = fixtures::readBytes(dir / "mid.7z");
    bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
    compressor.setCompressionLevel(bit7z::BitCompressionLevel::None);
    compressor.setVolumeSize(kVolume);
    compressor.compress(input, dir.wide("out/x.7z"));
    EXPECT_EQ(namesIn(dir / "out"), (std::vector<std::string>{"x.7z.001", "x.7z.002"}));
    expectSoundWithoutWarnings(dir / "out/x.7z.001");
}

}  // namespace
