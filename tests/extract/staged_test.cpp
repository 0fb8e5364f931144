// BZip2 archives and DMG images, extracted through the staging folder.
#include "extract/extract_support.h"
#include "fixtures/dmg_image.h"

#include <algorithm>
#include <sys/stat.h>

namespace extract_test {
namespace {

using fixtures::readFile;
using fixtures::writeFile;

class StagedTest : public ExtractTest {
protected:
    // A text file compressed by the standard tool; the archive sits outside the output folder.
    fs::path bzip2File(const std::string& name, const std::string& content) {
        writeFile(dir / "bz" / name, content);
        const auto made = fixtures::run({"bzip2", (dir / "bz" / name).string()});
        EXPECT_EQ(made.status, 0) << made.output;
        return dir / "bz" / (name + ".bz2");
    }

    // A FAT file system of the given size holding the files, made by the standard tools.
    fixtures::Bytes fatImage(const std::string& name, const Entries& files, int kilobytes = 1024) {
        const fs::path image = dir / (name + ".fat");
        auto made = fixtures::run({"mkfs.fat", "-C", image.string(), std::to_string(kilobytes)});
        EXPECT_EQ(made.status, 0) << made.output;
        for (const auto& [path, content] : files) {
            const fs::path source = dir / ("fat-" + name) / path;
            writeFile(source, content);
            if (fs::path(path).has_parent_path()) {
                fixtures::run({"mmd", "-D", "s", "-i", image.string(), "::" + fs::path(path).parent_path().string()});
            }
            made = fixtures::run({"mcopy", "-i", image.string(), source.string(), "::" + path});
            EXPECT_EQ(made.status, 0) << made.output;
        }
        return fixtures::readBytes(image);
    }

    fs::path dmgFile(const std::vector<fixtures::DmgPartition>& partitions) {
        const fs::path image = dir / "disk.dmg";
        writeFile(image, fixtures::dmgImage(partitions));
        return image;
    }

    static fixtures::DmgPartition partitionMap() {
        fixtures::Bytes map(512, 0);
        map[0] = 'P';
        map[1] = 'M';
        return {"Apple_partition_map", map};
    }

    // The staged decompression is a run of its own, measured in the archive's packed bytes.
    static std::string packedTotal(const fs::path& archive) {
        return "total(" + std::to_string(fs::file_size(archive)) + ")";
    }

    const fs::path out = dir / "out";
};

// BZip2 by either name; the staged stream is then a tar by its content.
TEST_F(StagedTest, TarBz2IsStagedThenExtracted) {
    const Entries files = {{"docs/readme.txt", fixtures::textData(3000)}, {"data.bin", fixtures::randomData(5000)}};
    for (const auto& [path, content] : files) {
        writeFile(dir / "tree" / path, content);
    }
    for (const std::string name : {"backup.tar.bz2", "backup.tbz"}) {
        const fs::path archive = dir / name;
        const fs::path target = out / name;
        const auto made =
            fixtures::run({"tar", "cjf", archive.string(), "-C", (dir / "tree").string(), "docs", "data.bin"});
        ASSERT_EQ(made.status, 0) << made.output;
        recorder.calls.clear();

        delegate.Extract(w(archive), w(target));
        EXPECT_EQ(recorder.count("exception("), 0u) << name << testing::PrintToString(recorder.calls);
        EXPECT_EQ(fixtures::snapshot(target),
                  (Entries{{"data.bin", files[1].second}, {"docs", "<dir>"}, {"docs/readme.txt", files[0].second}}))
            << name;
        // Only the tar's own extraction reports: its entries, never the staged file.
        EXPECT_GT(recorder.count("total("), 0u) << name;
        EXPECT_EQ(recorder.count("file(backup"), 0u) << name;
        EXPECT_GT(recorder.count("file("), 0u) << name;
        ASSERT_NE(delegate.getInFormat(), nullptr) << name;
        EXPECT_EQ(*delegate.getInFormat(), bit7z::BitFormat::Tar) << name;
        EXPECT_EQ(stagedLeftovers(), Entries{}) << name;
    }
}

// The staged decompression shows the host its packed total and progress, so that a stream
// expanding without end can be stopped; nothing else of it reaches the host.
TEST_F(StagedTest, PlainBz2IsMovedIntoTheOutputFolder) {
    const fs::path archive = bzip2File("notes.txt", "plain notes");
    for (const std::string suffix : {"", "/"}) {
        fs::remove_all(out);
        fs::create_directories(out);
        recorder.calls.clear();
        delegate.Extract(w(archive), w(out.string() + suffix));
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{packedTotal(archive), "progress(1)", "file(notes.txt)"}))
            << "suffix " << suffix;
        EXPECT_EQ(fixtures::snapshot(out), (Entries{{"notes.txt", "plain notes"}})) << "suffix " << suffix;
        EXPECT_EQ(delegate.getInFormat(), nullptr);
        EXPECT_EQ(stagedLeftovers(), Entries{});
    }
}

// The delivered file meets the host's files as every extracted file does: replaced without an
// overwrite callback, else as the answer says.
TEST_F(StagedTest, PlainBz2FollowsTheOverwritePolicy) {
    const fs::path archive = bzip2File("notes.txt", "new notes");
    writeFile(out / "notes.txt", "old notes");
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{packedTotal(archive), "progress(1)", "file(notes.txt)"}));
    EXPECT_EQ(readFile(out / "notes.txt"), "new notes");

    std::vector<std::string> asked;
    OverwriteAnswer answer = OverwriteAnswer::Skip;
    delegate.SetOverwriteCallback([&](const std::wstring& entry, const std::wstring& existing) {
        asked.push_back(fixtures::narrow(entry) + "|" + fixtures::narrow(existing));
        return answer;
    });
    writeFile(out / "notes.txt", "old notes");
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(asked, (std::vector<std::string>{"notes.txt|" + (out / "notes.txt").string()}));
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"notes.txt", "old notes"}}));
    answer = OverwriteAnswer::Rename;
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"notes (1).txt", "new notes"}, {"notes.txt", "old notes"}}));
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

// BZip2 by its signature alone; delivered under the archive's own name.
TEST_F(StagedTest, PlainBz2WithoutExtensionKeepsItsName) {
    const fs::path archive = dir / "notes";
    fs::rename(bzip2File("notes.txt", "plain notes"), archive);
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{packedTotal(archive), "progress(1)", "file(notes)"}));
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"notes", "plain notes"}}));
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

TEST_F(StagedTest, PlainBz2CreatesAMissingOutputFolder) {
    const fs::path archive = bzip2File("notes.txt", "plain notes");
    delegate.Extract(w(archive), w(out / "new"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{packedTotal(archive), "progress(1)", "file(notes.txt)"}));
    EXPECT_EQ(readFile(out / "new/notes.txt"), "plain notes");
}

// A move that fails for any reason but an existing target would lose the file silently.
TEST_F(StagedTest, PlainBz2ThatCannotBeDeliveredIsReported) {
    const fs::path archive = bzip2File("notes.txt", "plain notes");
    writeFile(out, "a file where the folder should be");
    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{packedTotal(archive), "progress(1)", exception(-1, stagedFailure, archive)}));
    EXPECT_EQ(readFile(out), "a file where the folder should be");
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

// Only when no desktop is known: the file is not delivered anywhere, and the host hears it.
TEST_F(StagedTest, PlainBz2WithoutAnyOutputFolderIsReported) {
    const fs::path archive = bzip2File("notes.txt", "plain notes");
    const ScopedEnvironment noHome("HOME", std::nullopt);
    const ScopedEnvironment noDesktop("XDG_DESKTOP_DIR", std::nullopt);
    delegate.Extract(w(archive), L"");
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{packedTotal(archive), "progress(1)", exception(-1, stagedFailure, archive)}));
    EXPECT_FALSE(fs::exists("/notes.txt"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "notes.txt"));
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

// Archives whose name leaves no base name of its own, extracted into their own folder: the
// stream is delivered under another name than the archive's, or the failure is reported;
// never lost silently. Progress reports are left out: only the outcome matters here.
TEST_F(StagedTest, Bz2NamesWithoutABaseName) {
    struct NameCase {
        std::string archive;
        std::string delivered;  // empty: reported as failed
    };
    const std::vector<NameCase> cases = {
        {".bz2", ".bz2~"},
        {".hidden", ".hidden~"},
        {"a\\b.bz2", "a\\b"},
        // BZip2 by its signature: the base name would be the archive itself.
        {"notes", "notes~"},
        // The engine writes no file for a name that is all dots.
        {"..bz2", ""},
    };
    for (const auto& [name, delivered] : cases) {
        const fs::path folder = dir / "own" / name;
        const fs::path archive = folder / name;
        writeFile(folder / "plain", "plain notes");
        const auto made = fixtures::run({"sh", "-c", "bzip2 -c plain > \"$0\" && rm plain", archive.string()}, folder);
        ASSERT_EQ(made.status, 0) << made.output;
        const std::string packed = readFile(archive);
        recorder.calls.clear();

        delegate.Extract(w(archive), w(folder));
        Entries expected{{name, packed}};
        if (delivered.empty()) {
            EXPECT_EQ(recorder.only("exception("), std::vector<std::string>{exception(-1, stagedFailure, archive)})
                << name;
            EXPECT_EQ(recorder.count("file("), 0u) << name;
        } else {
            EXPECT_EQ(recorder.count("exception("), 0u) << name << testing::PrintToString(recorder.calls);
            EXPECT_EQ(recorder.only("file("), std::vector<std::string>{"file(" + delivered + ")"}) << name;
            expected.emplace_back(delivered, "plain notes");
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(fixtures::snapshot(folder), expected) << name;
        EXPECT_EQ(stagedLeftovers(), Entries{}) << name;
    }
}

TEST_F(StagedTest, DamagedBz2IsReportedWithTheEngineError) {
    const fs::path archive = dir / "broken.txt.bz2";
    writeFile(archive, "BZh91AY&SY" + fixtures::randomData(3000, 3));
    delegate.Extract(w(archive), w(out));
    const auto reports = recorder.only("exception(");
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.calls.front(), packedTotal(archive)) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.calls.back(), reports.front());
    EXPECT_EQ(recorder.count("file("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(reports.front().find(stagedFailure), std::string::npos) << reports.front();
    EXPECT_EQ(reports.front().rfind("exception(-1,", 0), std::string::npos) << reports.front();
    EXPECT_TRUE(reports.front().ends_with("," + archive.string() + ")")) << reports.front();
    EXPECT_FALSE(fs::exists(out / "broken.txt"));
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

TEST_F(StagedTest, DmgExtractsTheLargestPartition) {
    const Entries files = {{"hello.txt", "hello from fat"}, {"sub/deep.txt", fixtures::textData(2000)}};
    const fs::path image = dmgFile({partitionMap(), {"DOS_FAT_32", fatImage("main", files)}});
    const auto listed = fixtures::sevenZip({"l", "-tdmg", image.string()});
    ASSERT_EQ(listed.status, 0) << listed.output;
    ASSERT_NE(listed.output.find("2 files"), std::string::npos) << listed.output;

    delegate.Extract(w(image), w(out));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(out),
              (Entries{{"hello.txt", files[0].second}, {"sub", "<dir>"}, {"sub/deep.txt", files[1].second}}));
    EXPECT_GT(recorder.count("total("), 0u);
    ASSERT_NE(delegate.getInFormat(), nullptr);
    EXPECT_EQ(*delegate.getInFormat(), bit7z::BitFormat::Fat);
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

TEST_F(StagedTest, DmgTakesTheFirstOfEquallyLargePartitions) {
    const fs::path image = dmgFile({partitionMap(),
                                    {"DOS_FAT_32", fatImage("first", {{"first.txt", "1"}})},
                                    {"DOS_FAT_32", fatImage("second", {{"second.txt", "2"}})}});
    delegate.Extract(w(image), w(out));
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(out), (Entries{{"first.txt", "1"}}));
}

// The image is taken from where the engine wrote it, whatever the names of the archive and of
// the partition (a "/" in it makes a sub-folder, "(/)" leaves its entry no name of its own).
TEST_F(StagedTest, DmgNamesWithoutABaseName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {".dmg", "DOS_FAT_32"}, {".dmg", "(/)"}, {"disk.dmg", "FAT/32"}, {".dmg", "(../..)"}};
    const fixtures::Bytes fat = fatImage("named", {{"hello.txt", "hello from fat"}});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [name, partition] = cases[i];
        const fs::path image = dir / "images" / name;
        writeFile(image, fixtures::dmgImage({partitionMap(), {partition, fat}}));
        const fs::path target = out / std::to_string(i);
        recorder.calls.clear();
        delegate.Extract(w(image), w(target));
        EXPECT_EQ(recorder.count("exception("), 0u) << name << partition << testing::PrintToString(recorder.calls);
        EXPECT_EQ(fixtures::snapshot(target), (Entries{{"hello.txt", "hello from fat"}})) << name << partition;
        EXPECT_EQ(stagedLeftovers(), Entries{}) << name << partition;
        fs::remove(image);
    }
}

TEST_F(StagedTest, DmgFailuresAreReportedAndTheirPrivateFolderRemoved) {
    const std::vector<std::pair<std::string, std::vector<fixtures::DmgPartition>>> cases = {
        {"largest partition is no archive",
         {partitionMap(), {"Apple_HFS", fixtures::toBytes(fixtures::randomData(64 * 512, 5))}}},
        {"no partition holds data", {{"Apple_Free", {}}}},
    };
    for (const auto& [name, partitions] : cases) {
        const fs::path image = dmgFile(partitions);
        recorder.calls.clear();
        delegate.Extract(w(image), w(out));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{exception(-1, stagedFailure, image)}) << name;
        EXPECT_FALSE(fs::exists(out)) << name;
        EXPECT_EQ(stagedLeftovers(), Entries{}) << name;
    }
}

TEST_F(StagedTest, StagingFolderIsPrivate) {
    fs::create_directories(staging());
    fs::permissions(staging(), fs::perms::all);
    delegate.Extract(w(bzip2File("notes.txt", "n")), w(out));
    EXPECT_EQ(fs::status(staging()).permissions() & fs::perms::mask, fs::perms::owner_all);
}

// A link planted in place of the application folder or of its temp folder is never followed.
// The BZip2 flow reports it as a failed decompression, the DMG flow as its own failure.
TEST_F(StagedTest, StagingFolderIsNeverReachedThroughALink) {
    const fs::path bz2 = bzip2File("notes.txt", "n");
    const fs::path dmg = dir / "disk.dmg";
    writeFile(dmg, "never opened");
    const fs::path elsewhere = dir / "elsewhere";
    const std::vector<fs::path> planted = {staging().parent_path(), staging()};
    for (const fs::path& link : planted) {
        fs::remove_all(dir / "cache");
        fs::create_directories(link.parent_path());
        fs::create_directories(elsewhere);
        fs::create_directory_symlink(elsewhere, link);

        recorder.calls.clear();
        delegate.Extract(w(bz2), w(out));
        const auto reports = recorder.only("exception(");
        ASSERT_EQ(reports.size(), 1u) << link << testing::PrintToString(recorder.calls);
        EXPECT_EQ(reports.front().find(stagedFailure), std::string::npos) << reports.front();
        EXPECT_TRUE(reports.front().ends_with("," + bz2.string() + ")")) << reports.front();

        recorder.calls.clear();
        delegate.Extract(w(dmg), w(out));
        EXPECT_EQ(recorder.calls, std::vector<std::string>{exception(-1, stagedFailure, dmg)}) << link;

        EXPECT_EQ(fixtures::snapshot(elsewhere), Entries{}) << link;
        EXPECT_FALSE(fs::exists(out)) << link;
    }
}

// A link planted in the staging folder under the staged name is never written through: each
// extraction stages in a fresh private folder of its own, and leaves what it did not make.
TEST_F(StagedTest, StagedFileIsNotWrittenThroughALink) {
    const fs::path archive = bzip2File("notes.txt", "decompressed");
    const fs::path victim = dir / "victim.txt";
    writeFile(victim, "precious");
    fs::create_directories(staging());
    fs::create_symlink(victim, staging() / "notes.txt");

    delegate.Extract(w(archive), w(out));
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(readFile(out / "notes.txt"), "decompressed");
    EXPECT_EQ(stagedLeftovers(), (Entries{{"../../../victim.txt", "<link>"}}));
}

}  // namespace
}  // namespace extract_test
