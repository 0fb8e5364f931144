// What is done after the entries took their place (file and folder bits and times, links and
// FIFOs) finds each place again by name, and acts only on what the run itself made there:
// someone who may rename entries in the output folder and puts another folder under the name of
// one of the run's gets nothing of the run's done to it.
#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/disk/deferredentries.hpp"
#include "bit7z/disk/heldfixups.hpp"
#include "bit7z/disk/outputfolder.hpp"
#include "fixtures/fixtures.h"
#include "platform/folder_chain.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace platform = arcbridge::platform;
using bit7z::disk::DeferredEntries;
using bit7z::disk::FolderFix;
using bit7z::disk::HeldFolderFixUps;
using bit7z::disk::OutputFolder;
using bit7z::disk::OverwriteQuestion;
using bit7z::disk::PrivateFolder;

constexpr time_t kArchiveTime = 1000000000;  // 2001-09-09
const std::array<timespec, 2> kTimes = {timespec{kArchiveTime, 0}, timespec{kArchiveTime, 0}};

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// The victim's own folder with a private file in it, put under name.
void victimsFolder(const fs::path& name) {
    fs::create_directory(name);
    ::chmod(name.c_str(), 0755);
    fixtures::writeFile(name / "f", "private");
    ::chmod((name / "f").c_str(), 0600);
}

// The checked extraction's steps: A/ and A/f written in the hidden folder (A's bits and time,
// f's bits without owner-read, and a link beside f, all waiting), moved into place, then
// finished; between the two, A may be swapped for a folder of the victim's.
TEST(FinishedByIdentity, AFolderPutInPlaceOfTheRunsGetsNothingOfTheRuns) {
    for (const bool merged : {false, true}) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(merged ? "merged into A" : "A moved whole") + (swapped ? ", swapped" : ""));
            fixtures::TempDir dir;
            const fs::path out = dir / "out";
            if (merged) {
                fs::create_directories(out / "A");
            }
            OutputFolder folder(dir.wide("out"));
            const PrivateFolder hidden = folder.makePrivateFolder(".arcbridge-");
            OutputFolder writer(platform::Descriptor(::fcntl(hidden.folder.get(), F_DUPFD_CLOEXEC, 0)));
            DeferredEntries later(true);
            later.addFolder({"A"}, 0700, kTimes, writer.makeFolder({"A"}));
            later.wrote({"A"}, false);
            const platform::Descriptor file(writer.createFile({"A", "f"}));
            platform::Identity made;
            ASSERT_TRUE(platform::identityOf(file.get(), made));
            later.wrote({"A", "f"}, true);
            later.addFileMode({"A", "f"}, 0044, made);
            later.addSymlink({"A", "l"}, "f", std::nullopt);
            const OverwriteQuestion question({}, dir.wide("out"));
            ASSERT_FALSE(folder.moveInFrom(hidden, question));
            if (swapped) {
                fs::rename(out / "A", dir / "junk");
                victimsFolder(out / "A");
            }
            folder.adoptFoldersOf(writer);
            const auto left = later.apply(folder, question);
            const struct stat a = statusOf(out / "A");
            if (swapped) {
                EXPECT_EQ(a.st_mode & 07777, 0755U);
                EXPECT_NE(a.st_mtim.tv_sec, kArchiveTime);
                EXPECT_EQ(statusOf(out / "A/f").st_mode & 07777, 0600U);
                EXPECT_EQ(fixtures::readFile(out / "A/f"), "private");
                EXPECT_FALSE(fs::exists(fs::symlink_status(out / "A/l")));
                EXPECT_TRUE(left && left->code() == bit7z::BitError::OutputFolderChanged &&
                            std::string(left->what()).find("A/l") != std::string::npos)
                    << (left ? left->what() : "no report");
            } else {
                EXPECT_FALSE(left) << left->what();
                EXPECT_EQ(a.st_mode & 07777, 0700U);
                EXPECT_EQ(a.st_mtim.tv_sec, kArchiveTime);
                EXPECT_EQ(statusOf(out / "A/f").st_mode & 07777, 0044U);
                EXPECT_TRUE(fs::is_symlink(out / "A/l"));
            }
            folder.removePrivateFolder(hidden);
        }
    }
}

// The folder attributes held over the batches of an interactive extraction: set after the last
// batch only on the folder the batches made.
TEST(FinishedByIdentity, HeldFolderFixUpsSkipAFolderPutInPlaceOfTheRuns) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "the run's");
        fixtures::TempDir dir;
        const fs::path out = dir / "out";
        HeldFolderFixUps held;
        {
            OutputFolder folder(dir.wide("out"));
            held.add(dir.wide("out"), {FolderFix{{"B"}, 0500, kTimes, folder.makeFolder({"B"})}});
        }
        if (swapped) {
            fs::rename(out / "B", dir / "junk");
            victimsFolder(out / "B");
        }
        held.apply();
        const struct stat b = statusOf(out / "B");
        EXPECT_EQ(b.st_mode & 07777, swapped ? 0755U : 0500U);
        EXPECT_EQ(b.st_mtim.tv_sec == kArchiveTime, !swapped);
        ::chmod((out / "B").c_str(), 0755);
    }
}

// A deferred file's bits go only to the file the run wrote, not to one renamed into its name,
// while a copy the run made for a hard link gets them too.
TEST(FinishedByIdentity, AFileModeGoesOnlyToTheRunsFile) {
    fixtures::TempDir dir;
    const fs::path out = dir / "out";
    OutputFolder folder(dir.wide("out"));
    DeferredEntries later(false);
    for (const char* name : {"a", "b"}) {
        const platform::Descriptor file(folder.createFile({name}));
        platform::Identity made;
        ASSERT_TRUE(platform::identityOf(file.get(), made));
        later.wrote({name}, true);
        later.addFileMode({name}, 0044, made);
    }
    const std::optional<platform::Identity> copy = folder.makeHardLink({"a"}, {"c"}, false);
    ASSERT_TRUE(copy);
    later.copiedTo({"a"}, {"c"}, *copy);
    fixtures::writeFile(dir / "private", "private");
    ::chmod((dir / "private").c_str(), 0600);
    fs::rename(out / "b", dir / "junk");
    fs::rename(dir / "private", out / "b");
    EXPECT_FALSE(later.apply(folder, OverwriteQuestion({}, dir.wide("out"))));
    EXPECT_EQ(statusOf(out / "a").st_mode & 07777, 0044U);
    EXPECT_EQ(statusOf(out / "c").st_mode & 07777, 0044U);
    EXPECT_EQ(statusOf(out / "b").st_mode & 07777, 0600U);
}

}  // namespace

namespace {

// The scene through the checked extraction itself: the overwrite question for a link (asked
// after the moves, before the bits) is the moment someone swaps the archive's folder A for the
// victim's folder of private files.
TEST(FinishedByIdentity, TheCheckedExtractionLeavesAFolderSwappedInAlone) {
    fixtures::TempDir dir;
    const fs::path archive = dir / "a.tar";
    const auto made = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], "w") as tar:
    folder = tarfile.TarInfo("A")
    folder.type, folder.mode, folder.mtime = tarfile.DIRTYPE, 0o700, 1000000000
    tar.addfile(folder)
    data = tarfile.TarInfo("A/f")
    data.size, data.mode = 7, 0o044
    tar.addfile(data, io.BytesIO(b"archive"))
    link = tarfile.TarInfo("zlink")
    link.type, link.linkname = tarfile.SYMTYPE, "A/f"
    tar.addfile(link)
)",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "the run's");
        const fs::path out = dir / (swapped ? "swapped" : "out");
        fs::create_directories(out);
        fixtures::writeFile(out / "zlink", "host");
        static const bit7z::Bit7zLibrary library;
        bit7z::BitExtractor extractor(library, bit7z::BitFormat::Tar);
        int asked = 0;
        extractor.setOverwriteCallback([&](const std::wstring&, const std::wstring&) {
            if (asked++ == 0 && swapped) {
                fs::rename(out / "A", dir / "junk");
                victimsFolder(out / "A");
            }
            return bit7z::OverwriteAction::Replace;
        });
        try {
            bit7z::BitInputArchive(extractor, fixtures::wide(archive.string()))
                .extractCheckedTo(fixtures::wide(out.string()));
        } catch (const bit7z::BitException&) {
            // What the run could not finish is its own business; the victim's folder is the point.
        }
        EXPECT_EQ(asked, 1);
        const struct stat a = statusOf(out / "A");
        EXPECT_EQ(a.st_mode & 07777, swapped ? 0755U : 0700U);
        EXPECT_EQ(a.st_mtim.tv_sec == kArchiveTime, !swapped);
        EXPECT_EQ(statusOf(out / "A/f").st_mode & 07777, swapped ? 0600U : 044U);
        EXPECT_EQ(fixtures::readFile(out / "A/f"), swapped ? "private" : "archive");
        EXPECT_TRUE(fs::is_symlink(out / "zlink"));
        ::chmod((out / "A").c_str(), 0755);
    }
}

// A folder of the run that the user removes while the run is still at work (here from inside
// the overwrite question for a link's place) stays removed: the fix-ups make nothing on their
// way, and the run reports it once. The held fix-ups of an interactive run leave a removed
// output folder removed as well.
TEST(FinishedByIdentity, AFolderRemovedDuringTheRunIsNotMadeAgain) {
    fixtures::TempDir dir;
    const fs::path out = dir / "out";
    fs::create_directories(out);
    fixtures::writeFile(out / "l", "host");
    OutputFolder folder(dir.wide("out"));
    DeferredEntries later(true);
    later.addFolder({"P"}, 0755, kTimes, folder.makeFolder({"P"}));
    later.addFolder({"P", "Q"}, 0700, kTimes, folder.makeFolder({"P", "Q"}));
    const platform::Descriptor file(folder.createFile({"P", "Q", "f"}));
    platform::Identity made;
    ASSERT_TRUE(platform::identityOf(file.get(), made));
    later.wrote({"P", "Q", "f"}, true);
    later.addFileMode({"P", "Q", "f"}, 0400, made);
    later.addSymlink({"l"}, "P", std::nullopt);
    int asked = 0;
    const OverwriteQuestion question(
        [&](const std::wstring&, const std::wstring&) {
            ++asked;
            fs::remove_all(out / "P");
            return bit7z::OverwriteAction::Replace;
        },
        dir.wide("out"));
    const auto left = later.apply(folder, question);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::is_symlink(out / "l"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(out / "P")));
    ASSERT_TRUE(left);
    EXPECT_EQ(std::string(left->what()), "A folder of the extraction was removed before it was finished: P/Q");

    HeldFolderFixUps held;
    {
        OutputFolder batches(dir.wide("batches"));
        held.add(dir.wide("batches"), {FolderFix{{"B"}, 0500, kTimes, batches.makeFolder({"B"})}});
    }
    fs::remove_all(dir / "batches");
    held.apply();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "batches")));
}

}  // namespace
