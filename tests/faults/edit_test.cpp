// Deleting and renaming entries that is refused, stopped or killed: the archive stays byte for
// byte as it was, one report says why, and nothing is left beside it.
#include "faults/faults_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace faults {
namespace {

class EditFaults : public ::testing::Test {
protected:
    EditFaults() {
        // Solid, so that deleting an entry decodes the block and reports progress many times.
        archive =
            toolArchive(dir.path(), "kept.7z", {{"a.txt", 5000}, {"big.bin", 8 << 20}, {"d/s.txt", 700}}, {"-ms=on"});
        before = fixtures::readBytes(archive);
    }

    void expectUnchanged(const fs::path& file) {
        EXPECT_EQ(fixtures::readBytes(file), before) << file;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << "left behind: " << entry.path();
        }
    }

    fixtures::TempDir dir;
    fs::path archive;
    fixtures::Bytes before;
};

struct Refusal {
    const char* name;
    std::function<bool(Bit7zDelegate&, const std::wstring&)> edit;
};

// Items by index: 0 a.txt, 1 big.bin, 2 d/s.txt (the tool lists files in the order given,
// the folder "d" has no item of its own).
const Refusal kRefusals[] = {
    {"NoIndex", [](Bit7zDelegate& f, const std::wstring& a) { return f.DeleteItems(a, {}); }},
    {"IndexOutOfRange",
     [](Bit7zDelegate& f, const std::wstring& a) {
         return f.DeleteItems(a, {0, 3});
     }},
    {"RenameIndexOutOfRange", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 9, L"x"); }},
    {"EmptyNewPath", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L""); }},
    {"AbsoluteNewPath", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"/etc/x"); }},
    {"DotDotComponent", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"d\\..\\..\\x"); }},
    {"DotComponent", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"./x"); }},
    {"EmptyComponent", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"d//x"); }},
    {"PathTaken", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"d\\s.txt"); }},
    {"SamePath", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"a.txt"); }},
    {"BelowItself", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"a.txt/b"); }},
};

class EditRefusals : public EditFaults, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EditRefusals, LeaveTheArchiveAsItWas) {
    Host host;
    EXPECT_FALSE(GetParam().edit(host.facade, w(archive)));
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    expectUnchanged(archive);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EditFaults, FormatsTheEngineCannotWriteAreRefused) {
    fixtures::writeFile(dir / "one" / "only.txt", fixtures::textData(3000));
    ASSERT_EQ(fixtures::run({"gzip", "-k", (dir / "one" / "only.txt").string()}).status, 0);
    ASSERT_EQ(fixtures::run({"bzip2", "-k", (dir / "one" / "only.txt").string()}).status, 0);
    ASSERT_EQ(
        fixtures::run({"genisoimage", "-quiet", "-o", (dir / "disc.iso").string(), (dir / "one").string()}).status, 0);
    const std::pair<fs::path, std::function<bool(Bit7zDelegate&, const std::wstring&)>> cases[] = {
        {dir / "one" / "only.txt.gz", [](Bit7zDelegate& f, const std::wstring& a) { return f.DeleteItems(a, {0}); }},
        {dir / "one" / "only.txt.bz2",
         [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"x"); }},
        {dir / "disc.iso", [](Bit7zDelegate& f, const std::wstring& a) { return f.DeleteItems(a, {0}); }},
        {dir / "disc.iso", [](Bit7zDelegate& f, const std::wstring& a) { return f.RenameItem(a, 0, L"x"); }},
    };
    for (const auto& [file, edit] : cases) {
        before = fixtures::readBytes(file);
        Host host;
        EXPECT_FALSE(edit(host.facade, w(file))) << file;
        EXPECT_EQ(host.reports.size(), 1U) << file << ": " << host.summary();
        expectUnchanged(file);
    }
}

TEST_F(EditFaults, SplitArchiveIsRefusedByAnyVolume) {
    const fs::path split = toolArchive(dir.path(), "split.7z", {{"v.bin", 300000}}, {"-v100k"});
    const fs::path second = fs::path(split.string() + ".002");
    before = fixtures::readBytes(second);
    Host host;
    EXPECT_FALSE(host.facade.DeleteItems(w(second), {0}));
    ASSERT_EQ(host.reports.size(), 1U);
    EXPECT_NE(host.reports.front().find("split into volumes"), std::string::npos) << host.reports.front();
    expectUnchanged(second);
}

TEST_F(EditFaults, ReadOnlyArchiveIsRefused) {
    fs::permissions(archive, fs::perms::owner_read | fs::perms::group_read);
    Host host;
    EXPECT_FALSE(host.facade.DeleteItems(w(archive), {0}));
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    fs::permissions(archive, fs::perms::owner_all);
    expectUnchanged(archive);
}

TEST_F(EditFaults, WrongHeaderPasswordLeavesTheArchive) {
    archive = toolArchive(dir.path(), "locked.7z", {{"a.txt", 100}, {"b.txt", 100}}, {"-psecret", "-mhe=on"});
    before = fixtures::readBytes(archive);
    Host host;
    host.facade.setUnCompressPassword(L"wrong");
    EXPECT_FALSE(host.facade.RenameItem(w(archive), 0, L"c.txt"));
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    expectUnchanged(archive);
}

TEST_F(EditFaults, StoppedThroughProgressLeavesTheOldArchive) {
    Host host;
    int reports = 0;
    host.onProgress = [&](double) { return ++reports < 3; };
    EXPECT_FALSE(host.facade.DeleteItems(w(archive), {0}));
    EXPECT_EQ(host.reports.size(), 1U) << host.summary();
    expectUnchanged(archive);
}

TEST_F(EditFaults, KillInTheMiddleLeavesTheOldArchive) {
    {
        PausedUpdate killed([&](Host& host) { host.facade.DeleteItems(w(archive), {0}); });
        ASSERT_TRUE(killed.paused()) << "the deletion ended before its third progress report";
    }
    EXPECT_EQ(fixtures::readBytes(archive), before);
    Host host;
    EXPECT_TRUE(host.facade.DeleteItems(w(archive), {0})) << host.summary();
    EXPECT_EQ(fixtures::sevenZip({"t", archive.string()}).status, 0);
}

// The archive is locked from before it is read until it is replaced: a second edit meanwhile
// is refused, where it would otherwise finish first and be undone by the first one's result.
TEST_F(EditFaults, SecondEditWhileOneRunsIsRefused) {
    {
        PausedUpdate first([&](Host& host) { host.facade.DeleteItems(w(archive), {0}); });
        ASSERT_TRUE(first.paused()) << "the deletion ended before its third progress report";
        Host host;
        EXPECT_FALSE(host.facade.RenameItem(w(archive), 2, L"d/t.txt"));
        ASSERT_EQ(host.reports.size(), 1U) << host.summary();
        EXPECT_NE(host.reports.front().find("another process is changing it"), std::string::npos)
            << host.reports.front();
    }
    EXPECT_EQ(fixtures::readBytes(archive), before);
}

// The engine's wim writer answers success for a name longer than its header holds; the new
// archive is opened and checked before it takes the old one's place.
TEST_F(EditFaults, AnEditedArchiveThatDoesNotOpenIsNotCommitted) {
    archive = toolArchive(dir.path(), "names.wim", {{"a.txt", 100}, {"b.txt", 100}}, {"-twim"});
    before = fixtures::readBytes(archive);
    for (const std::wstring& name : {std::wstring(40000, L'\u00e9'), std::wstring(33000, L'n')}) {
        Host host;
        EXPECT_FALSE(host.facade.RenameItem(w(archive), 0, name));
        EXPECT_EQ(host.reports.size(), 1U) << host.summary();
        expectUnchanged(archive);
    }
    EXPECT_EQ(fixtures::sevenZip({"t", archive.string()}).status, 0);
}

// 3,000 levels: an archive that the engine writes and reads, but that the catalogue refuses.
TEST_F(EditFaults, ARenameThatTheCatalogueCouldNotOpenIsRefused) {
    std::wstring deep;
    for (int level = 0; level < 3000; ++level) {
        deep += L"x/";
    }
    Host host;
    EXPECT_FALSE(host.facade.RenameItem(w(archive), 0, deep + L"a.txt"));
    ASSERT_EQ(host.reports.size(), 1U) << host.summary();
    EXPECT_NE(host.reports.front().find("too deeply"), std::string::npos) << host.reports.front();
    expectUnchanged(archive);
}

}  // namespace
}  // namespace faults
