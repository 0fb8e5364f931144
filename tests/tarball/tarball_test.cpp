// Tarballs through the facade and the catalogue: with setTarballs(true) a tar inside a
// one-stream archive (made at test time by tar and gzip, xz, zstd, bzip2, lzma, or by the
// library's own tar writer) is listed, searched, extracted whole, by index and by pattern, and
// tested as the tar's entries; without it the archive stays its one stream.
#include "catalogue/CFileManger.h"
#include "extract/extract_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace extract_test {
namespace {

// Larger than the decoded stream's buffer, so that the decoder and the tar handler take turns.
const std::string kBig = fixtures::textData(3u << 20, 7);

// A folder's files and folders, the large content shown by its size so that a failure reads.
Entries contents(const fs::path& folder) {
    if (!fs::exists(folder)) {
        return {};
    }
    Entries result = fixtures::snapshot(folder);
    for (auto& [path, content] : result) {
        if (content.size() > 64) {
            content = std::to_string(content.size()) + (content == kBig ? " bytes as stored" : " other bytes");
        }
    }
    return result;
}

class TarballTest : public ExtractTest {
protected:
    TarballTest() { delegate.setTarballs(true); }

    // The tree every tarball holds: proj/a.txt, proj/sub/big.bin, proj/empty/.
    fs::path tree() {
        const fs::path source = dir / "tree";
        if (!fs::exists(source)) {
            fixtures::writeFile(source / "proj" / "a.txt", "alpha\n");
            fixtures::writeFile(source / "proj" / "sub" / "big.bin", kBig);
            fs::create_directories(source / "proj" / "empty");
        }
        return source;
    }

    // The tree as GNU tar writes it, then compressed by the shell pipe given ("gzip -c").
    fs::path tarball(const std::string& name, const std::string& compress) {
        const fs::path archive = dir / name;
        const auto made = fixtures::run({"sh", "-c", "tar -C \"$1\" -cf - proj | " + compress + " > \"$2\"", "sh",
                                         tree().string(), archive.string()});
        EXPECT_EQ(made.status, 0) << made.output;
        return archive;
    }

    fs::path gzipTarball(const std::string& name = "p.tar.gz") { return tarball(name, "gzip -c"); }

    static std::string bigAsStored() { return std::to_string(kBig.size()) + " bytes as stored"; }
    static Entries expectedTree() {
        return {{"proj", "<dir>"},
                {"proj/a.txt", "alpha\n"},
                {"proj/empty", "<dir>"},
                {"proj/sub", "<dir>"},
                {"proj/sub/big.bin", bigAsStored()}};
    }

    // The catalogue of the archive, read as the host reads it.
    CFileManger catalogue(const fs::path& archive, bool tarballs) {
        CFileManger result(appFolder);
        result.setTarballs(tarballs);
        result.setRunState(true);
        result.Cread(w(archive), CFileManger::getFileType_s(w(archive), SignatureFirst, false), delegate.get7zLib(), 1,
                     L"");
        return result;
    }

    std::uint32_t indexOf(const fs::path& archive, const std::wstring& name) {
        CFileManger listing = catalogue(archive, true);
        std::vector<FileInfo*> found;
        EXPECT_EQ(listing.find(name, CFileManger::FindByName, false, &found), 1);
        return found.empty() ? 0 : found.front()->index;
    }

    const fs::path out = dir / "out";
};

TEST_F(TarballTest, EachCompressionIsExtractedWholeAsTheTarsEntries) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"p.tar.gz", "gzip -c"},     {"p.tgz", "gzip -9 -c"},  {"p.tar.xz", "xz -c"},      {"p.txz", "xz -T2 -c"},
        {"p.tar.zst", "zstd -q -c"}, {"p.tzst", "zstd -q -c"}, {"p.tar.bz2", "bzip2 -c"},  {"p.tbz2", "bzip2 -c"},
        {"p.tar.lzma", "lzma -c"},   {"p.tlz", "lzma -c"},     {"noname.data", "gzip -c"}, {"noname", "xz -c"},
    };
    for (const auto& [name, compress] : cases) {
        SCOPED_TRACE(name);
        const fs::path archive = tarball(name, compress);
        const fs::path target = out / name;
        recorder.calls.clear();
        delegate.Extract(w(archive), w(target));
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(contents(target), expectedTree());
        EXPECT_TRUE(delegate.TestArchive(w(archive)));
        EXPECT_EQ(stagedLeftovers(), Entries{});
    }
}

TEST_F(TarballTest, WithoutTheOptionTheArchiveStaysItsOneStream) {
    Bit7zDelegate plain(appFolder, Bit7ZHandleType::HandleBit7z);
    fixtures::Recorder plainRecorder;
    plainRecorder.installOn(plain);
    const fs::path archive = gzipTarball();
    const std::string tar = [&] {
        const auto decoded = fixtures::run({"sh", "-c", "gzip -dc \"$1\" | md5sum", "sh", archive.string()});
        return decoded.output;
    }();
    const auto md5 = [](const fs::path& file) {
        return fixtures::run({"sh", "-c", "md5sum < \"$1\"", "sh", file.string()}).output;
    };
    plain.Extract(w(archive), w(out / "whole"));
    plain.ExtractItems(w(archive), {0}, w(out / "index"));
    plain.ExtractMatching(w(archive), L"*", w(out / "pattern"), bit7z::FilterPolicy::Include);
    for (const char* way : {"whole", "index", "pattern"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(fs::is_regular_file(out / way / "p.tar"));
        EXPECT_EQ(md5(out / way / "p.tar"), tar);
        EXPECT_FALSE(fs::exists(out / way / "proj"));
    }
    std::vector<unsigned char> bytes;
    plain.Extract(w(archive), bytes, 0);
    EXPECT_EQ(bytes.size(), fs::file_size(out / "whole" / "p.tar"));
    EXPECT_TRUE(plain.TestArchive(w(archive)));
    EXPECT_EQ(plainRecorder.count("exception("), 0u) << testing::PrintToString(plainRecorder.calls);
    CFileManger listing = catalogue(archive, false);
    EXPECT_EQ(listing.getArchiveInfo().itemCount, 1u);
    std::vector<FileInfo*> found;
    EXPECT_EQ(listing.find(L"p.tar", CFileManger::FindByName, false, &found), 1);
    EXPECT_EQ(listing.find(L"big.bin", CFileManger::FindByName, false, &found), 1) << "the same one, no more";
}

TEST_F(TarballTest, TheCatalogueListsAndFindsTheTarsEntries) {
    for (const auto& [name, compress] : std::vector<std::pair<std::string, std::string>>{
             {"p.tar.gz", "gzip -c"}, {"p.tar.zst", "zstd -q -c"}, {"p.tar.bz2", "bzip2 -c"}}) {
        SCOPED_TRACE(name);
        CFileManger listing = catalogue(tarball(name, compress), true);
        const ArchiveInfo info = listing.getArchiveInfo();
        EXPECT_EQ(info.itemCount, 5u);
        EXPECT_EQ(info.folderCount, 3u);
        EXPECT_EQ(info.totalSize, kBig.size() + 6);
        std::vector<FileInfo*> found;
        ASSERT_EQ(listing.find(L"big.bin", CFileManger::FindByName, false, &found), 1);
        EXPECT_EQ(found.front()->fullPath, L"proj\\sub\\big.bin");
        EXPECT_EQ(found.front()->size, kBig.size());
        EXPECT_GT(found.front()->lastWriteTime, 0);
    }
}

TEST_F(TarballTest, EntriesAreExtractedByIndexByPatternAndIntoMemory) {
    const fs::path archive = tarball("p.tar.xz", "xz -c");
    const std::uint32_t small = indexOf(archive, L"a.txt");
    const std::uint32_t big = indexOf(archive, L"big.bin");

    delegate.ExtractItems(w(archive), {big}, w(out / "index"));
    EXPECT_EQ(contents(out / "index"),
              (Entries{{"proj", "<dir>"}, {"proj/sub", "<dir>"}, {"proj/sub/big.bin", bigAsStored()}}));

    delegate.ExtractMatching(w(archive), L"*a.txt", w(out / "pattern"), bit7z::FilterPolicy::Include);
    EXPECT_EQ(contents(out / "pattern"), (Entries{{"proj", "<dir>"}, {"proj/a.txt", "alpha\n"}}));

    std::vector<unsigned char> bytes;
    delegate.Extract(w(archive), bytes, small);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "alpha\n");
    // A later entry after an earlier one: each run decodes from the start again.
    delegate.Extract(w(archive), bytes, big);
    EXPECT_EQ(bytes.size(), kBig.size());

    std::map<std::wstring, std::vector<unsigned char>> all;
    delegate.Extract(w(archive), all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
}

TEST_F(TarballTest, ProgressIsCountedInTheArchivesBytes) {
    const fs::path archive = gzipTarball();
    delegate.Extract(w(archive), w(out));
    const std::vector<std::string> totals = recorder.only("total(");
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.front(), "total(" + std::to_string(fs::file_size(archive)) + ")");
    ASSERT_FALSE(recorder.fractions.empty());
    EXPECT_TRUE(std::is_sorted(recorder.fractions.begin(), recorder.fractions.end()));
    EXPECT_EQ(recorder.fractions.back(), 1.0);
}

TEST_F(TarballTest, DamageOfTheOuterStreamFailsTheRunAndLeavesTheFolderAsItWas) {
    // The stored CRC at the end of the gzip member, after the tar's end blocks.
    const fs::path archive = gzipTarball();
    fixtures::Bytes damaged = fixtures::readBytes(archive);
    damaged[damaged.size() - 8] ^= 0xFF;
    fixtures::writeFile(archive, damaged);

    EXPECT_FALSE(delegate.TestArchive(w(archive)));
    recorder.calls.clear();
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(contents(out), Entries{});

    // A run of an entry before the last reads the stream to its check too: the one CRC of the
    // stream holds for every entry, so the entry is not taken for sound.
    const std::uint32_t small = indexOf(archive, L"a.txt");
    recorder.calls.clear();
    delegate.ExtractItems(w(archive), {small}, w(out / "index"));
    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);
    std::vector<unsigned char> bytes;
    recorder.calls.clear();
    delegate.Extract(w(archive), bytes, small);
    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);

    // Cut inside the big entry: the entries before it are listed, the run fails.
    const fs::path cut = gzipTarball("cut.tar.gz");
    fs::resize_file(cut, fs::file_size(cut) / 2);
    EXPECT_FALSE(delegate.TestArchive(w(cut)));
}

TEST_F(TarballTest, AOneStreamArchiveWithoutATarStaysItsStream) {
    fixtures::writeFile(dir / "notes.txt", "not a tar\n");
    ASSERT_EQ(fixtures::run({"gzip", (dir / "notes.txt").string()}).status, 0);
    delegate.Extract(w(dir / "notes.txt.gz"), w(out));
    EXPECT_EQ(contents(out), (Entries{{"notes.txt", "not a tar\n"}}));
    CFileManger listing = catalogue(dir / "notes.txt.gz", true);
    EXPECT_EQ(listing.getArchiveInfo().itemCount, 1u);
}

TEST_F(TarballTest, TheLibrarysOwnTarCompressedReadsBack) {
    const fs::path tar = dir / "own.tar";
    delegate.Compress(w(tree() / "proj"), w(tar), BitOutFormat::Tar);
    ASSERT_EQ(fixtures::run({"gzip", tar.string()}).status, 0);
    delegate.Extract(w(dir / "own.tar.gz"), w(out));
    EXPECT_EQ(contents(out), expectedTree());
}

TEST_F(TarballTest, CompressUnderATarNameWritesTheTarAndItsCompression) {
    for (const auto& [name, format] :
         std::vector<std::pair<std::string, BitOutFormat>>{{"c.tar.gz", BitOutFormat::GZip},
                                                           {"c.tpz", BitOutFormat::GZip},
                                                           {"c.TGZ", BitOutFormat::GZip},
                                                           {"c.tbz2", BitOutFormat::BZip2},
                                                           {"c.txz", BitOutFormat::Xz}}) {
        SCOPED_TRACE(name);
        delegate.Compress(std::vector<std::wstring>{w(tree() / "proj")}, w(dir / name), format);
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        delegate.Extract(w(dir / name), w(out / name));
        EXPECT_EQ(contents(out / name), expectedTree());
    }
    // "apk", which the engine's gzip handler declares to hold a tar, names a zip: no tarball.
    recorder.calls.clear();
    delegate.Compress(std::vector<std::wstring>{w(tree() / "proj")}, w(dir / "c.apk"), BitOutFormat::GZip);
    EXPECT_EQ(recorder.count("exception("), 1u);
    EXPECT_FALSE(fs::exists(dir / "c.apk"));
    // Without the setting these formats hold one file, as before.
    Bit7zDelegate plain(appFolder, Bit7ZHandleType::HandleBit7z);
    fixtures::Recorder plainRecorder;
    plainRecorder.installOn(plain);
    plain.Compress(std::vector<std::wstring>{w(tree() / "proj")}, w(dir / "plain.tar.gz"), BitOutFormat::GZip);
    EXPECT_EQ(plainRecorder.count("exception("), 1u);
    EXPECT_FALSE(fs::exists(dir / "plain.tar.gz"));
}

TEST_F(TarballTest, AStopEndsEitherWayWithNothingHalfDone) {
    const fs::path archive = gzipTarball();
    recorder.progressDefault = false;
    delegate.Compress(std::vector<std::wstring>{w(tree() / "proj")}, w(dir / "stopped.tar.xz"), BitOutFormat::Xz);
    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_FALSE(fs::exists(dir / "stopped.tar.xz"));
    recorder.calls.clear();
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.count("exception("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_FALSE(fs::exists(out / "proj" / "sub" / "big.bin"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"out", "p.tar.gz", "tree"}));
}

TEST_F(TarballTest, AStreamThatStoresNoTimeHasNoTimeInTheCatalogue) {
    fixtures::writeFile(dir / "n.txt", "no time\n");
    ASSERT_EQ(fixtures::run({"gzip", "-n", "-k", (dir / "n.txt").string()}).status, 0);
    CFileManger undated = catalogue(dir / "n.txt.gz", true);
    ASSERT_NE(undated.getFileInfoForIndex(0), nullptr);
    EXPECT_FALSE(undated.getFileInfoForIndex(0)->hasLastWriteTime);
    fs::rename(dir / "n.txt.gz", dir / "undated.gz");
    ASSERT_EQ(fixtures::run({"gzip", "-k", (dir / "n.txt").string()}).status, 0);
    CFileManger dated = catalogue(dir / "n.txt.gz", true);
    ASSERT_NE(dated.getFileInfoForIndex(0), nullptr);
    EXPECT_TRUE(dated.getFileInfoForIndex(0)->hasLastWriteTime);
    const auto stored = std::chrono::file_clock::to_sys(fs::last_write_time(dir / "n.txt"));
    EXPECT_EQ(dated.getFileInfoForIndex(0)->lastWriteTime,
              std::chrono::duration_cast<std::chrono::seconds>(stored.time_since_epoch()).count());
}

}  // namespace
}  // namespace extract_test
