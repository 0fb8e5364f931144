// The decoded content of a one-stream archive read as a file is read: forward skips, a seek
// back that starts a new pass, reads past the end, and the outer stream's verdict; and the
// reader's tarball setting at the wrapper's level, with the passes that runs in a row share.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z/streams/decodedstream.hpp"
#include "bit7z/streams/fileinstream.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

namespace {

namespace fs = fixtures::fs;
using namespace bit7z::engine;
using bit7z::streams::DecodedStream;

constexpr std::uint8_t kGZipId = 0xEF;

class DecodedStreamTest : public ::testing::Test {
protected:
    // A gzip stream of content larger than the decoded stream's buffer.
    void SetUp() override {
        content = fixtures::textData(5u << 20, 11);
        fixtures::writeFile(dir / "data", content);
        bit7ztest::mustRun({"gzip", "-k", (dir / "data").string()});
    }

    ComPtr<DecodedStream> open(const fs::path& archive) {
        outer = bit7z::LibraryAccess::createInArchive(bit7ztest::engine(), kGZipId);
        file = bit7z::streams::FileInStream::open({archive.string()});
        EXPECT_EQ(outer->Open(file.get(), nullptr, nullptr), S_OK);
        return DecodedStream::create(outer);
    }

    // count bytes at position, as the stream gives them.
    static std::string readAt(DecodedStream& stream, std::uint64_t position, std::uint32_t count) {
        std::uint64_t reached = 0;
        EXPECT_EQ(stream.Seek(static_cast<std::int64_t>(position), kSeekSet, &reached), S_OK);
        EXPECT_EQ(reached, position);
        std::string bytes(count, '\0');
        std::uint32_t total = 0;
        while (total < count) {
            std::uint32_t got = 0;
            EXPECT_EQ(stream.Read(bytes.data() + total, count - total, &got), S_OK);
            if (got == 0) {
                break;
            }
            total += got;
        }
        bytes.resize(total);
        return bytes;
    }

    fixtures::TempDir dir;
    std::string content;
    ComPtr<IInArchive> outer;
    ComPtr<bit7z::streams::FileInStream> file;
};

TEST_F(DecodedStreamTest, GivesTheContentAtEveryPositionForwardAndBack) {
    const ComPtr<DecodedStream> stream = open(dir / "data.gz");
    for (const std::uint64_t position : {std::uint64_t{0}, std::uint64_t{100}, std::uint64_t{3} << 20,
                                         std::uint64_t{1} << 20, std::uint64_t{0}, (std::uint64_t{5} << 20) - 10}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(readAt(*stream, position, 4096), content.substr(position, 4096));
    }
    // Past the end nothing comes, and the stream stays usable.
    EXPECT_EQ(readAt(*stream, content.size() + 1000, 16), "");
    EXPECT_EQ(readAt(*stream, 7, 9), content.substr(7, 9));
    EXPECT_EQ(stream->finish(), kResultOk);
    EXPECT_GT(stream->packedRead(), 0u);
    stream->stop();
    // Stopped, the outer archive is the caller's again.
    std::uint32_t items = 0;
    EXPECT_EQ(outer->GetNumberOfItems(&items), S_OK);
    EXPECT_EQ(items, 1u);
}

TEST_F(DecodedStreamTest, FinishGivesTheOuterStreamsVerdict) {
    fixtures::Bytes bytes = fixtures::readBytes(dir / "data.gz");
    bytes[bytes.size() - 8] ^= 0x55;  // the stored CRC
    fixtures::writeFile(dir / "bad.gz", bytes);
    const ComPtr<DecodedStream> stream = open(dir / "bad.gz");
    EXPECT_EQ(readAt(*stream, 0, 64), content.substr(0, 64));
    EXPECT_NE(stream->finish(), kResultOk);
}

// Stopping a pass that the reader left half read does not wait for the decoder to finish.
TEST_F(DecodedStreamTest, StopEndsAPassLeftHalfRead) {
    const ComPtr<DecodedStream> stream = open(dir / "data.gz");
    EXPECT_EQ(readAt(*stream, 10, 10), content.substr(10, 10));
    stream->stop();
    EXPECT_EQ(readAt(*stream, 20, 10), content.substr(20, 10));
}

TEST(TarballReader, TheSettingDecidesWhetherTheTarIsOpened) {
    const fixtures::TempDir dir;
    fixtures::writeFile(dir / "in" / "x" / "a.txt", "a");
    fixtures::writeFile(dir / "in" / "x" / "b.txt", "b");
    bit7ztest::mustRun({"sh", "-c", "tar -C \"$1\" -cf - x | gzip -c > \"$2\"", "sh", (dir / "in").string(),
                        (dir / "x.tgz").string()});
    const std::wstring archive = fixtures::wide((dir / "x.tgz").string());
    const bit7z::BitArchiveReader plain(bit7ztest::engine(), archive);
    EXPECT_EQ(plain.detectedFormat(), bit7z::BitFormat::GZip);
    EXPECT_EQ(plain.itemsCount(), 1u);
    const bit7z::BitArchiveReader tarball(bit7ztest::engine(), archive, bit7z::BitFormat::Auto, L"", L"", true);
    EXPECT_EQ(tarball.detectedFormat(), bit7z::BitFormat::Tar);
    EXPECT_EQ(tarball.itemsCount(), 3u);
    EXPECT_EQ(tarball.filesCount(), 2u);
    bit7z::buffer_t data;
    tarball.archive().extractTo(data, 2);
    EXPECT_EQ(data.size(), 1u);
}

// Entries taken one run at a time from one opened tarball (as an interactive extraction takes
// them) go on with the pass the previous run left, as long as each lies after the last: no run
// decodes the stream from its start again, and none decodes past its entry to learn the
// stream's verdict, which the listing learned. Going back costs one new pass. On a stream
// whose CRC is wrong every run fails all the same.
TEST(TarballReader, RunsInARowShareOnePass) {
    const fixtures::TempDir dir;
    // Entries larger than the decoded stream's buffer, so that a run leaves its pass mid-way.
    const std::vector<std::string> contents = {fixtures::textData(3u << 20, 1), "b\n", fixtures::textData(3u << 20, 2),
                                               "d\n"};
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        fixtures::writeFile(dir / "in" / names[i], contents[i]);
    }
    bit7ztest::mustRun({"sh", "-c", "tar -C \"$1\" -cf - a b c d | gzip -c > \"$2\"", "sh", (dir / "in").string(),
                        (dir / "sound.tar.gz").string()});
    fixtures::Bytes damaged = fixtures::readBytes(dir / "sound.tar.gz");
    damaged[damaged.size() - 8] ^= 0xFF;  // the stored CRC
    fixtures::writeFile(dir / "damaged.tar.gz", damaged);

    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound" : "damaged");
        const std::wstring archive = fixtures::wide((dir / (sound ? "sound.tar.gz" : "damaged.tar.gz")).string());
        const bit7z::BitArchiveReader reader(bit7ztest::engine(), archive, bit7z::BitFormat::Auto, L"", L"", true);
        ASSERT_EQ(reader.itemsCount(), names.size());
        const std::uint64_t listed = DecodedStream::passesStarted();
        const auto take = [&](std::uint32_t index) {
            bit7z::buffer_t data;
            const std::string error = bit7ztest::errorOf([&] { reader.archive().extractTo(data, index); });
            if (sound) {
                EXPECT_EQ(error, "no error") << index;
                EXPECT_EQ(std::string(data.begin(), data.end()), contents[index]) << index;
            } else {
                EXPECT_NE(error, "no error") << index;
            }
        };
        for (std::uint32_t index = 0; index < names.size(); ++index) {
            take(index);
        }
        EXPECT_EQ(DecodedStream::passesStarted() - listed, 1u);
        take(1);
        take(2);
        EXPECT_EQ(DecodedStream::passesStarted() - listed, 2u);
    }
}

}  // namespace
