// The handler's callbacks during an extraction: totals, progress, file names, a false
// progress answer that stops the engine, and exceptions thrown by the caller's callbacks.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/engine/com.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = fixtures::fs;

struct BigArchive {
    fixtures::TempDir dir;
    fs::path archive = dir / "big.7z";

    // Several files and a multi-threaded, multi-block stream, so that the engine may report
    // from its worker threads.
    BigArchive() {
        for (int i = 0; i < 4; ++i) {
            fixtures::writeFile(dir / "src" / ("part" + std::to_string(i) + ".bin"),
                                fixtures::randomData(1 << 20, static_cast<unsigned>(i + 1)));
        }
        const fixtures::CommandResult result =
            fixtures::sevenZip({"a", "-mx=1", "-mmt=4", "-md=64k", "-ms=on", archive.string(), "."}, dir / "src");
        EXPECT_EQ(result.status, 0) << result.output;
    }
    std::wstring path() const { return fixtures::wide(archive.string()); }
};

TEST(Callbacks, ReportTotalProgressAndFilesOneAtATime) {
    const BigArchive big;
    bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    // total, progress and files are written without a lock. That relies on the callbacks running
    // one at a time, which is what overlapped watches.
    std::uint64_t total = 0;
    std::vector<std::uint64_t> progress;
    std::vector<std::wstring> files;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    const auto enter = [&] {
        // fetch_add returns the count before the addition: 0 means nobody else is inside, 1 means
        // another thread has entered and not yet left. The yield below widens that window so that
        // an overlap is more likely to be seen.
        if (inside.fetch_add(1) != 0) {
            overlapped = true;
        }
        std::this_thread::yield();
        inside.fetch_sub(1);
    };
    extractor.setTotalCallback([&](std::uint64_t value) {
        enter();
        total = value;
    });
    extractor.setProgressCallback([&](std::uint64_t done) {
        enter();
        progress.push_back(done);
        return true;
    });
    extractor.setFileCallback([&](std::wstring name) {
        enter();
        files.push_back(std::move(name));
    });
    extractor.extract(big.path(), big.dir.wide("out"));

    // 4 << 20 is 4194304, the four files of 1 << 20 bytes each.
    EXPECT_EQ(total, 4u << 20);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), total);
    EXPECT_EQ(files, (std::vector<std::wstring>{L"part0.bin", L"part1.bin", L"part2.bin", L"part3.bin"}));
    EXPECT_FALSE(overlapped);
}

TEST(Callbacks, AFalseProgressAnswerStopsTheEngine) {
    const BigArchive big;
    bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    int calls = 0;
    // The first call answers true (1 < 2) and the second false (2 < 2), so a final count of 2
    // shows that no report followed the refusal.
    extractor.setProgressCallback([&](std::uint64_t) { return ++calls < 2; });
    try {
        extractor.extract(big.path(), big.dir.wide("out"));
        FAIL() << "extraction went on";
    } catch (const bit7z::BitException& error) {
        EXPECT_EQ(error.code().value(), bit7z::engine::E_ABORT);
        // Comparing with std::errc goes through the error category, which has to treat E_ABORT as
        // equivalent to operation_canceled.
        EXPECT_EQ(error.code(), std::errc::operation_canceled);
    }
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(fs::exists(big.dir / "out/part3.bin"));
}

TEST(Callbacks, ACallbacksExceptionReachesTheCallerAfterTheEngineReturned) {
    const BigArchive big;
    const struct {
        const char* name;
        std::function<void(bit7z::BitExtractor&)> install;
    } cases[] = {
        {"total", [](auto& e) { e.setTotalCallback([](std::uint64_t) { throw std::runtime_error("host"); }); }},
        {"progress",
         [](auto& e) { e.setProgressCallback([](std::uint64_t) -> bool { throw std::runtime_error("host"); }); }},
        {"file", [](auto& e) { e.setFileCallback([](std::wstring) { throw std::runtime_error("host"); }); }},
    };
    for (const auto& c : cases) {
        bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
        c.install(extractor);
        try {
            extractor.extract(big.path(), big.dir.wide(std::string("out-") + c.name));
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "host") << c.name;
        }
    }
    // The engine is still usable afterwards.
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    extractor.test(big.path());
}

}  // namespace
