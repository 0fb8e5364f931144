// Output folders that cannot take the entries: read-only, impossible to create, or on a disk
// that fills up. Each ends in one failure report, and nothing is written where it must not be.
#include "faults/faults_support.h"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace faults {
namespace {

TEST(OutputFolderFaults, ReadOnlyFolderIsReportedOnceAndStaysEmpty) {
    fixtures::TempDir dir;
    // Both files are in the archive so that one failure report per extraction cannot be mistaken
    // for one report per entry: two entries fail here, yet the expected count is 1.
    const fs::path archive = toolArchive(dir.path(), "in.7z", {{"a.txt", 100}, {"b/c.txt", 200}});
    const fs::path out = dir / "readonly";
    // The modes are set explicitly, not left to the umask: 0755 lets another user pass through the
    // parent, 0644 lets it read the archive, and 0555 leaves the output folder without write
    // permission even for its owner.
    fs::create_directories(out);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(archive.c_str(), 0644);
    ::chmod(out.c_str(), 0555);
    const auto outcome = fixtures::inChild([&] {
        // Root ignores permission bits, so mode 0555 would stop nothing if the tests run as root.
        // The drop happens in the child, which leaves the test process with its own rights.
        fixtures::dropPrivileges();
        Host folder;
        folder.facade.Extract(w(archive), w(out));
        // A second host keeps the two counts apart, so a doubled report in one flow cannot hide a
        // lost one in the other.
        Host interactive;
        interactive.facade.Extractex(w(archive), w(out), w(out));
        return folder.reportCount() + " / " + interactive.reportCount();
    });
    EXPECT_EQ(outcome.report, "1 / 1");
    EXPECT_TRUE(filesUnder(out).empty());
}

TEST(OutputFolderFaults, MissingFolderIsCreated) {
    fixtures::TempDir dir;
    const fs::path archive = toolArchive(dir.path(), "in.zip", {{"a.txt", 100}, {"b/c.txt", 200}});
    Host host;
    // None of the three levels exists, so creating only the last one would not be enough.
    host.facade.Extract(w(archive), w(dir / "not" / "yet" / "there"));
    EXPECT_EQ(host.summary(), "0 reports");
    EXPECT_EQ(filesUnder(dir / "not" / "yet" / "there"),
              (std::vector<std::pair<std::string, std::uintmax_t>>{{"a.txt", 100}, {"b/c.txt", 200}}));
}

TEST(OutputFolderFaults, FolderThatCannotBeCreatedIsReportedOnce) {
    fixtures::TempDir dir;
    const fs::path archive = toolArchive(dir.path(), "in.7z", {{"a.txt", 100}});
    fixtures::writeFile(dir / "plain-file", std::string("not a folder"));
    Host host;
    // A regular file stands where a parent folder is needed. That stops root as well, so unlike
    // the read-only case this one needs no child process.
    host.facade.Extract(w(archive), w(dir / "plain-file" / "out"));
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    EXPECT_EQ(fixtures::readFile(dir / "plain-file"), "not a folder");
}

// A file-size limit stands for a full disk: writes past it fail with EFBIG.
TEST(OutputFolderFaults, FullDiskDuringExtractionIsReportedOnce) {
    fixtures::TempDir dir;
    // With the limit of 64 << 10, or 65536 bytes, small.txt fits at 1000 bytes and big.bin, at
    // 1048576, does not: the failure comes from writing an entry, not from opening the archive.
    const fs::path archive = toolArchive(dir.path(), "in.7z", {{"small.txt", 1000}, {"big.bin", 1 << 20}});
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "folder");
        // Each flow gets its own folder, so files left by the first cannot affect the size check
        // of the second.
        const fs::path out = dir / (interactive ? "out-interactive" : "out");
        const auto outcome = fixtures::inChild(
            [&] {
                Host host;
                if (interactive) {
                    host.facade.Extractex(w(archive), w(out), w(out));
                } else {
                    host.facade.Extract(w(archive), w(out));
                }
                return host.reportCount();
            },
            {.fileSize = 64 << 10, .addressSpace = {}});
        // Passing a file-size limit also raises SIGXFSZ, whose default action ends the process, so
        // a normal exit is checked apart from the report.
        EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
        EXPECT_EQ(outcome.report, "1");
        // A cut-off file may remain, but none may exceed the limit; the loop also accepts an empty
        // folder.
        for (const auto& [file, size] : filesUnder(out)) {
            EXPECT_LE(size, 64U << 10) << file;
        }
    }
}

TEST(OutputFolderFaults, FullDiskDuringCompressionLeavesNoArchive) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "input" / "big.bin", fixtures::randomData(1 << 20, 3));
    const fs::path archive = dir / "new.7z";
    const auto outcome = fixtures::inChild(
        [&] {
            Host host;
            host.facade.Compress(std::vector<std::wstring>{w(dir / "input")}, w(archive), BitOutFormat::SevenZip);
            return host.reportCount();
        },
        {.fileSize = 64 << 10, .addressSpace = {}});
    EXPECT_EQ(outcome.report, "1");
    // A partly written file under the archive's name would pass for a damaged archive.
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(filesUnder(dir.path()),
              (std::vector<std::pair<std::string, std::uintmax_t>>{{"input/big.bin", 1 << 20}}));
}

}  // namespace
}  // namespace faults
