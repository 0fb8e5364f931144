// Facades and catalogues on several threads at once, and a catalogue load stopped from
// another thread. Each thread keeps to its own objects and files, as the host does; what
// they share is the engine binding and the process-wide settings.
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::wstring w(const fs::path& path) { return fixtures::wide(path.string()); }

// One archive format to try. oneFile marks the formats that hold a single stream and so are given
// a file instead of a folder.
struct Job {
    BitOutFormat format;
    const char* extension;
    bool oneFile;
    bool password;
};

// Compresses its own folder, extracts the archive into a folder and into a map, and says
// what differed; empty when all went well.
std::string roundTrip(const fs::path& work, const Job& job, unsigned seed) {
    const fs::path source = work / "source";
    // The seed changes both length and content, so data mixed up between two threads would show as
    // a difference.
    fixtures::writeFile(source / "a.txt", fixtures::textData(20000 + seed, seed));
    if (!job.oneFile) {
        fixtures::writeFile(source / "sub" / "b.bin", fixtures::randomData(5000, seed));
    }
    // Declared before the facade, so it is destroyed after it; the exception callback holds a
    // reference to it.
    std::string failures;
    Bit7zDelegate facade(L"ArcBridgeThreads", Bit7ZHandleType::HandleBit7z);
    facade.SetExceptionCallback([&failures](std::int32_t code, const std::wstring& message, std::wstring) {
        failures += std::to_string(code) + ":" + fixtures::narrow(message) + ";";
    });
    facade.SetProgressCallback([](double fraction) { return fraction >= 0.0 && fraction <= 1.0; });
    if (job.password) {
        facade.setCompressPassword(L"thread secret", true);
        facade.setUnCompressPassword(L"thread secret");
    }
    const fs::path archive = work / (std::string("archive.") + job.extension);
    // A folder is packed under its own name, which is why its files are looked for in out/source
    // below, while a single file comes out directly in out.
    facade.Compress(std::vector<std::wstring>{w(job.oneFile ? source / "a.txt" : source)}, w(archive), job.format);
    facade.Extract(w(archive), w(work / "out"));
    std::map<std::wstring, std::vector<unsigned char>> entries;
    // The second extraction goes to memory and tests the other output path on the same archive.
    facade.Extract(w(archive), entries);

    const fs::path extracted = job.oneFile ? work / "out" : work / "out" / "source";
    // Checked before the snapshot is taken; any failure already collected comes first in the text.
    if (!fs::exists(extracted)) {
        return failures + " nothing extracted";
    }
    const auto expected = fixtures::snapshot(job.oneFile ? source : source);
    auto got = fixtures::snapshot(extracted);
    if (job.oneFile && !got.empty() && got.size() == 1) {
        got.front().first = "a.txt";  // a one-stream format names its entry after the archive
    }
    if (got != expected) {
        failures += " folder differs";
    }
    // The map is expected to hold files only: a.txt and sub/b.bin make 2, with no entry for the
    // folder sub.
    if (entries.size() != (job.oneFile ? 1U : 2U)) {
        failures += " map holds " + std::to_string(entries.size());
    }
    return failures;
}

TEST(Threads, EightFacadesCompressAndExtractAtOnce) {
    fixtures::TempDir dir;
    ScopedEnvironment cache("XDG_CACHE_HOME", (dir / "cache").string());
    const std::vector<Job> jobs = {
        {BitOutFormat::SevenZip, "7z", false, false}, {BitOutFormat::Zip, "zip", false, false},
        {BitOutFormat::Tar, "tar", false, false},     {BitOutFormat::Wim, "wim", false, false},
        {BitOutFormat::GZip, "gz", true, false},      {BitOutFormat::BZip2, "bz2", true, false},
        {BitOutFormat::Xz, "xz", true, false},        {BitOutFormat::SevenZip, "7z", false, true}};
    std::vector<std::string> results(jobs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        threads.emplace_back([&, i] {
            results[i] = roundTrip(dir / ("job" + std::to_string(i)), jobs[i], static_cast<unsigned>(i + 1));
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(results[i], "") << "job " << i << " (" << jobs[i].extension << ")";
    }
}

// Writes a zip with Python's zipfile. Entry 1999, for example, is d49/f01999.txt with 4 bytes, as
// 1999 % 50 is 49 and 1999 % 7 is 4. The folders get no entries of their own, so the item count
// equals files.
fs::path listingArchive(const fs::path& dir, int files) {
    const fs::path archive = dir / "listing.zip";
    const auto made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for i in range(int(sys.argv[2])):
        z.writestr('d%d/f%05d.txt' % (i % 50, i), 'x' * (i % 7))
)",
                                       {archive.string(), std::to_string(files)});
    EXPECT_EQ(made.status, 0) << made.output;
    return archive;
}

TEST(Threads, CataloguesLoadOnSeveralThreads) {
    fixtures::TempDir dir;
    const fs::path shared = listingArchive(dir.path(), 2000);
    fixtures::sevenZip({"a", (dir / "own.7z").string(), shared.string()});
    std::vector<std::string> results(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] {
            const fs::path archive = i % 2 == 0 ? shared : dir / "own.7z";
            CFileManger catalogue(L"ArcBridgeThreads");
            catalogue.setRunState(true);
            try {
                catalogue.Cread(w(archive), CFileManger::getFileType_s(w(archive), SignatureFirst, false), nullptr, 1,
                                L"");
            } catch (const bit7z::BitException& failure) {
                results[i] = failure.what();
                return;
            }
            std::vector<FileInfo*> found;
            catalogue.find(L"f00001.txt", CFileManger::FindByName, false, &found);
            results[i] = std::to_string(catalogue.getArchiveInfo().itemCount) + " items, " +
                         std::to_string(found.size()) + " found";
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], i % 2 == 0 ? "2000 items, 1 found" : "1 items, 0 found") << "thread " << i;
    }
}

// The host's other thread clears the run flag while the load runs: the load ends with an
// empty catalogue, never a partial one.
TEST(Threads, LoadStoppedFromAnotherThread) {
    fixtures::TempDir dir;
    constexpr int files = 20000;
    const fs::path archive = listingArchive(dir.path(), files);
    for (int round = 0; round < 5; ++round) {
        CFileManger catalogue(L"ArcBridgeThreads");
        catalogue.setRunState(true);
        std::atomic<bool> loading{true};
        // Later rounds let the load run a little before stopping it.
        std::thread stopper([&, round] {
            std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
            while (loading) {
                catalogue.setRunState(false);
                std::this_thread::yield();
            }
        });
        catalogue.Cread(w(archive), &bit7z::BitFormat::Zip, nullptr, 1, L"");
        loading = false;
        stopper.join();
        EXPECT_EQ(catalogue.getArchiveInfo().itemCount, static_cast<std::uint32_t>(files));
        const bool empty =
            catalogue.getFileInfoForIndex(0) == nullptr && catalogue.getFileInfoForIndex(files - 1) == nullptr;
        const bool complete =
            catalogue.getFileInfoForIndex(0) != nullptr && catalogue.getFileInfoForIndex(files - 1) != nullptr;
        EXPECT_TRUE(empty || complete) << "round " << round;
        EXPECT_FALSE(catalogue.getRunState());
    }
}

}  // namespace
