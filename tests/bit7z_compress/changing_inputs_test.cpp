// Inputs that change between the walk and the read. The change is made by a hook on the file
// callback, which names each file just before its data is opened: no timing is involved.
#include "bit7z_compress_support.h"

#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/compress/inputstream.hpp"
#include "bit7z/engine/filetime.hpp"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;

struct Outcome {
    std::string failure;  // the exception's message, "" when none
    bool skipped = false;  // the exception was BitInputsChanged: the archive is written
};

// Compresses dir/src into the archive, calling change(dir) when the file callback names
// src/note.
Outcome compressChanging(const fixtures::TempDir& dir, const bit7z::BitInOutFormat& format, const fs::path& archive,
                         const std::function<void()>& change, bool keepGoing = false) {
    bit7z::BitFileCompressor compressor(library(), format);
    compressor.setKeepGoing(keepGoing);
    compressor.setFileCallback([&](const std::wstring& name) {
        if (name == L"src\\note") {
            change();
        }
    });
    try {
        compressor.compress({fixtures::wide((dir / "src").string())}, archive.wstring());
    } catch (const bit7z::BitInputsChanged& error) {
        return {error.what(), true};
    } catch (const std::exception& error) {
        return {error.what(), false};
    }
    return {};
}

void makeSource(const fixtures::TempDir& dir) {
    fixtures::writeFile(dir / "src/a.txt", "first");
    fixtures::writeFile(dir / "src/note", fixtures::textData(100000, 3));
    fixtures::writeFile(dir / "src/z.txt", "last");
    fixtures::writeFile(dir / "secret", "the secret");
}

struct FormatCase {
    const char* name;
    const bit7z::BitInOutFormat& format;
    const char* archive;
};

class ChangingInputs : public testing::TestWithParam<FormatCase> {};

// Another user who can write into src/ puts a link to a file they may not read in the place of
// one that the walk found: it is never read through the link.
TEST_P(ChangingInputs, AFileReplacedByALinkIsNotReadThroughIt) {
    for (const bool keepGoing : {false, true}) {
        fixtures::TempDir dir;
        makeSource(dir);
        const fs::path archive = dir / GetParam().archive;
        const Outcome outcome = compressChanging(
            dir, GetParam().format, archive,
            [&] {
                fs::remove(dir / "src/note");
                fs::create_symlink(dir / "secret", dir / "src/note");
            },
            keepGoing);
        EXPECT_NE(outcome.failure.find((dir / "src/note").string() + "\": it changed as we read it"), std::string::npos)
            << outcome.failure;
        if (!keepGoing) {
            EXPECT_FALSE(outcome.skipped);
            EXPECT_FALSE(fs::exists(archive));
            continue;
        }
        // The rest is stored; the file is left out, its place's link not followed.
        EXPECT_TRUE(outcome.skipped);
        const auto extracted = toolExtract(archive, dir / "out");
        EXPECT_EQ(extracted, (std::vector<std::pair<std::string, std::string>>{
                                 {"src", "<dir>"}, {"src/a.txt", "first"}, {"src/z.txt", "last"}}));
    }
}

TEST_P(ChangingInputs, AFileReplacedByAFifoDoesNotHang) {
    fixtures::TempDir dir;
    makeSource(dir);
    // Should the read wait on the FIFO, a writer comes after a while, so a failure shows as a
    // wrong outcome rather than a hang.
    std::thread writer;
    std::atomic<bool> finished{false};
    const Outcome outcome = compressChanging(dir, GetParam().format, dir / GetParam().archive, [&] {
        fs::remove(dir / "src/note");
        ASSERT_EQ(::mkfifo((dir / "src/note").c_str(), 0600), 0);
        writer = std::thread([&finished, path = dir / "src/note"] {
            for (int wait = 0; wait < 30 && !finished; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
            }
        });
    });
    finished = true;
    writer.join();
    EXPECT_NE(outcome.failure.find("src/note\": it changed as we read it"), std::string::npos) << outcome.failure;
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"secret", "src"}));
}

// Cut short (or made longer) between the walk and the read: stored as read, the archive kept and
// sound, the file named and the call failed.
TEST_P(ChangingInputs, AFileThatChangedSizeIsNamedAndTheArchiveKept) {
    for (const std::uintmax_t size : {std::uintmax_t{1000}, std::uintmax_t{200000}}) {
        fixtures::TempDir dir;
        makeSource(dir);
        const fs::path archive = dir / GetParam().archive;
        const Outcome outcome =
            compressChanging(dir, GetParam().format, archive, [&] { fs::resize_file(dir / "src/note", size); });
        EXPECT_TRUE(outcome.skipped);
        EXPECT_EQ(outcome.failure, "\"" + (dir / "src/note").string() + "\" changed as we read it");
        EXPECT_TRUE(toolTests(archive));
        EXPECT_EQ(listPaths(archive).size(), 4u);
    }
}

TEST_P(ChangingInputs, AFileReplacedByAnotherIsNotRead) {
    fixtures::TempDir dir;
    makeSource(dir);
    const Outcome outcome = compressChanging(dir, GetParam().format, dir / GetParam().archive, [&] {
        fixtures::writeFile(dir / "other", "other data");
        fs::rename(dir / "other", dir / "src/note");
    });
    EXPECT_NE(outcome.failure.find("src/note\": it changed as we read it"), std::string::npos) << outcome.failure;
    EXPECT_FALSE(fs::exists(dir / GetParam().archive));
}

INSTANTIATE_TEST_SUITE_P(Formats, ChangingInputs,
                         testing::Values(FormatCase{"SevenZip", bit7z::BitFormat::SevenZip, "out.7z"},
                                         FormatCase{"Zip", bit7z::BitFormat::Zip, "out.zip"},
                                         FormatCase{"Tar", bit7z::BitFormat::Tar, "out.tar"}),
                         [](const testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

// The stream itself, changed between its reads.
TEST(InputStream, AChangeWhileReadIsReportedOnceAndNoMoreThanTheSizeIsGiven) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        bool reported;
    };
    const std::vector<Case> cases{
        {"unchanged", [](const fs::path&) {}, false},
        {"shrinks", [](const fs::path& file) { fs::resize_file(file, 1500); }, true},
        {"grows", [](const fs::path& file) { fs::resize_file(file, 9000); }, true},
        {"rewritten", [](const fs::path& file) { fixtures::writeFile(file, fixtures::textData(4000, 9)); }, true},
    };
    for (const Case& test : cases) {
        fixtures::TempDir dir;
        fixtures::writeFile(dir / "f", fixtures::textData(4000, 1));
        struct stat status {};
        ASSERT_EQ(::stat((dir / "f").c_str(), &status), 0);
        bit7z::compress::InputItem item;
        item.diskPath = (dir / "f").string();
        item.name = "f";
        item.id = {status.st_dev, status.st_ino};
        item.size = 4000;
        item.modified = bit7z::engine::fileTimeOfUnix(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
        const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        int reports = 0;
        auto stream = bit7z::compress::InputStream::open(folder, item, [&] { ++reports; });
        ::close(folder);
        std::string data(2000, '\0');
        std::uint32_t got = 0;
        ASSERT_EQ(stream->Read(data.data(), 2000, &got), 0);
        ASSERT_EQ(got, 2000u);
        // A second later, so that a rewrite shows in the file's times.
        std::this_thread::sleep_for(std::chrono::milliseconds(test.reported ? 20 : 0));
        test.change(dir / "f");
        std::uint64_t total = got;
        do {
            ASSERT_EQ(stream->Read(data.data(), 2000, &got), 0);
            total += got;
        } while (got > 0);
        EXPECT_LE(total, 4000u) << test.name;
        EXPECT_EQ(reports, test.reported ? 1 : 0) << test.name;
    }
}

}  // namespace
