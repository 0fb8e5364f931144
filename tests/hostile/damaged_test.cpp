// Truncated and bit-flipped copies of a small archive of every format: each copy goes through
// every way in; none may crash, hang, write outside the output folders or report twice.
#include "fixtures/dmg_image.h"
#include "hostile/hostile_support.h"

#include <gtest/gtest.h>

namespace hostile {
namespace {

// A small tree made into an archive of the format by the standard tool for it.
fixtures::Bytes makeArchive(const fs::path& work, const std::string& format) {
    const fs::path tree = work / "tree";
    fixtures::writeFile(tree / "a.txt", fixtures::textData(3000, 1));
    fixtures::writeFile(tree / "docs" / "b.bin", fixtures::randomData(700, 2));
    fixtures::writeFile(tree / "docs" / "c.txt", std::string("small"));
    const fs::path made = work / ("made." + format);
    const std::string target = made.string();
    if (format == "7z" || format == "wim") {
        fixtures::sevenZip({"a", "-t" + format, target, "a.txt", "docs"}, tree);
    } else if (format == "zip") {
        fixtures::run({"zip", "-qr", target, "a.txt", "docs"}, tree);
    } else if (format == "tar") {
        fixtures::run({"tar", "-cf", target, "a.txt", "docs"}, tree);
    } else if (format == "gz" || format == "bz2" || format == "xz") {
        const std::string tool = format == "gz" ? "gzip" : format == "bz2" ? "bzip2" : "xz";
        fixtures::run({tool, "-k", (tree / "a.txt").string()});
        fs::rename(tree / ("a.txt." + format), made);
    } else if (format == "iso") {
        fixtures::run({"genisoimage", "-quiet", "-J", "-R", "-o", target, tree.string()});
    } else if (format == "dmg") {
        fixtures::run({"zip", "-qr", (work / "inner.zip").string(), "a.txt", "docs"}, tree);
        return fixtures::dmgImage({{"Apple_HFS", fixtures::readBytes(work / "inner.zip")}});
    }
    return fixtures::readBytes(made);
}

struct Copy {
    std::string label;
    fixtures::Bytes bytes;
};

std::vector<Copy> damagedCopies(const fixtures::Bytes& original) {
    std::vector<Copy> copies;
    const std::size_t n = original.size();
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{10}, n / 4, n / 2, 3 * n / 4, n - 1}) {
        copies.push_back({"truncated to " + std::to_string(length),
                          fixtures::Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    // Flips spread over the whole file, and as many among its first 40 KB, where headers and
    // (for an ISO image) the volume descriptors lie.
    const std::size_t head = std::min<std::size_t>(n, 40000);
    for (std::size_t i = 0; i < 24; ++i) {
        const std::size_t at = i < 12 ? (i * 2654435761U + 7) % n : ((i - 12) * 40503U + 11) % head;
        fixtures::Bytes flipped = original;
        flipped[at] ^= static_cast<unsigned char>(1U << (i % 8));
        copies.push_back({"bit " + std::to_string(i % 8) + " of byte " + std::to_string(at) + " flipped", flipped});
    }
    return copies;
}

class DamagedArchives : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedArchives, FailCleanly) {
    Sandbox sandbox;
    const fixtures::Bytes original = makeArchive(sandbox.root() / "source", GetParam());
    ASSERT_GT(original.size(), 64U);
    fs::remove_all(sandbox.root() / "source");
    // The undamaged archive extracts in full, so the copies start from a sound one.
    const auto sound = throughEveryWayIn(sandbox, sandbox.place("sound." + GetParam(), original));
    ASSERT_EQ(holding(sound, fixtures::textData(3000, 1)).size(), 1U);
    for (const auto& copy : damagedCopies(original)) {
        SCOPED_TRACE(copy.label);
        throughEveryWayIn(sandbox, sandbox.place("damaged." + GetParam(), copy.bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, DamagedArchives,
                         ::testing::Values("7z", "zip", "tar", "gz", "bz2", "xz", "wim", "iso", "dmg"),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
}  // namespace hostile
