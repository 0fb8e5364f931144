#include "catalogue_support.h"
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

using Internals = CatalogueInternals;

// A zip of many small entries in many folders, long enough to read that a stop sent from
// another thread while it runs lands before its end.
void makeLargeZip(const fixtures::fs::path& archive, int entries) {
    const auto made = fixtures::python(R"(
import sys, zipfile
count = int(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for i in range(count):
        z.writestr('d%d/e%d/f%d.txt' % (i % 97, i % 13, i), '')
)",
                                       {archive.string(), std::to_string(entries)});
    ASSERT_EQ(made.status, 0) << made.output;
}

TEST(CatalogueRunState, LoadStoppedFromAnotherThreadEndsEmpty) {
    fixtures::TempDir dir;
    makeLargeZip(dir / "large.zip", 20'000);

    CFileManger catalogue(L"test");
    catalogue.setRunState(true);
    std::latch started(1);
    std::thread loader([&] {
        started.count_down();
        catalogue.Cread(dir.wide("large.zip"), &bit7z::BitFormat::Zip, nullptr, 1, L"");
    });
    started.wait();
    catalogue.setRunState(false);
    loader.join();

    EXPECT_FALSE(catalogue.getRunState());
    EXPECT_TRUE(Internals::nodes(catalogue).empty());
    EXPECT_TRUE(Internals::folders(catalogue).empty());
    EXPECT_EQ(Internals::parentEntry(catalogue), nullptr);
    EXPECT_EQ(catalogue.getArchiveInfo().itemCount, 20'000u);
}

}  // namespace
