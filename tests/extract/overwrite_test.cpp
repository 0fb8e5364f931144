// The overwrite question: asked once for each entry that would replace a file, never for a
// folder being merged or a new file; each answer, the "All" answers, Rename's numbering and
// Cancel, through the checked pass (Extract) and the direct writes (ExtractItems, and Extract
// with a password).
#include "extract/extract_support.h"

#include <map>

namespace extract_test {
namespace {

enum class Path { Checked, Direct, Encrypted };

class OverwriteTest : public ExtractTest, public ::testing::WithParamInterface<Path> {
protected:
    OverwriteTest() {
        delegate.SetOverwriteCallback([this](const std::wstring& entry, const std::wstring& existing) {
            questions.push_back(fixtures::narrow(entry) + "|" + fixtures::narrow(existing));
            const auto answer = answers.find(fixtures::narrow(entry));
            return answer != answers.end() ? answer->second : OverwriteAnswer::Replace;
        });
        const Entries files = {{"a.txt", "new a"},
                               {"b.txt", "new b"},
                               {"c.txt", "new c"},
                               {"README", "new readme"},
                               {"docs/d.txt", "new d"}};
        archive = GetParam() == Path::Encrypted ? sevenZipArchive("tree.7z", files, {"-psecret"})
                                                : sevenZipArchive("tree.7z", files);
        fixtures::writeFile(out / "a.txt", "old a");
        fixtures::writeFile(out / "b.txt", "old b");
        fixtures::writeFile(out / "c.txt", "old c");
        fixtures::writeFile(out / "README", "old readme");
        fixtures::writeFile(out / "docs" / "other.txt", "kept");
    }

    void extract() {
        recorder.calls.clear();
        questions.clear();
        switch (GetParam()) {
        case Path::Checked: delegate.Extract(w(archive), w(out)); break;
        case Path::Direct: delegate.ExtractItems(w(archive), {0, 1, 2, 3, 4, 5}, w(out)); break;
        case Path::Encrypted:
            delegate.setUnCompressPassword(L"secret");
            delegate.Extract(w(archive), w(out));
            break;
        }
    }

    std::string question(const std::string& entry) const { return entry + "|" + (out / entry).string(); }
    std::string content(const std::string& entry) const { return fixtures::readFile(out / entry); }

    const fs::path out = dir / "out";
    fs::path archive;
    std::map<std::string, OverwriteAnswer> answers;
    std::vector<std::string> questions;
};

TEST_P(OverwriteTest, EachAnswerActsOnItsOwnEntry) {
    fixtures::writeFile(out / "c (1).txt", "taken");
    answers = {{"a.txt", OverwriteAnswer::Replace},
               {"b.txt", OverwriteAnswer::Skip},
               {"c.txt", OverwriteAnswer::Rename},
               {"README", OverwriteAnswer::Rename}};
    extract();
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    // One question per file in the way; none for the merged folder "docs" or the new docs/d.txt.
    std::sort(questions.begin(), questions.end());
    EXPECT_EQ(questions,
              (std::vector<std::string>{question("README"), question("a.txt"), question("b.txt"), question("c.txt")}));
    EXPECT_EQ(content("a.txt"), "new a");
    EXPECT_EQ(content("b.txt"), "old b");
    EXPECT_EQ(content("c.txt"), "old c");
    EXPECT_EQ(content("c (1).txt"), "taken");
    EXPECT_EQ(content("c (2).txt"), "new c");
    EXPECT_EQ(content("README"), "old readme");
    EXPECT_EQ(content("README (1)"), "new readme");
    EXPECT_EQ(content("docs/d.txt"), "new d");
    EXPECT_EQ(content("docs/other.txt"), "kept");
}

TEST_P(OverwriteTest, AnAllAnswerHoldsForTheRestOfTheCallOnly) {
    const std::vector<std::pair<OverwriteAnswer, std::string>> cases = {
        {OverwriteAnswer::ReplaceAll, "new"}, {OverwriteAnswer::SkipAll, "old"}, {OverwriteAnswer::RenameAll, "old"}};
    for (const auto& [all, left] : cases) {
        for (const char* name : {"a.txt", "b.txt", "c.txt", "README"}) {
            fixtures::writeFile(out / name,
                                std::string("old ") + (name[0] == 'R' ? "readme" : std::string(1, name[0])));
            answers[name] = all;
        }
        extract();
        ASSERT_EQ(questions.size(), 1u) << static_cast<int>(all);
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            EXPECT_EQ(content(name), left + " " + name[0]) << static_cast<int>(all) << name;
        }
        EXPECT_EQ(fs::exists(out / "b (1).txt"), all == OverwriteAnswer::RenameAll);
        fs::remove(out / "a (1).txt");
        fs::remove(out / "b (1).txt");
        fs::remove(out / "c (1).txt");
        fs::remove(out / "README (1)");
    }
    // The next call asks again, docs/d.txt too now that it is there.
    answers.clear();
    extract();
    EXPECT_EQ(questions.size(), 5u);
}

TEST_P(OverwriteTest, CancelStopsAndIsReportedAsAStop) {
    answers = {{"a.txt", OverwriteAnswer::Cancel},
               {"b.txt", OverwriteAnswer::Cancel},
               {"c.txt", OverwriteAnswer::Cancel},
               {"README", OverwriteAnswer::Cancel}};
    extract();
    ASSERT_EQ(questions.size(), 1u);
    const auto reports = recorder.only("exception(");
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
    const std::string answered = questions.front().substr(0, questions.front().find('|'));
    EXPECT_EQ(content(answered).substr(0, 3), "old");
    // The same report as when the Progress callback says stop.
    delegate.SetOverwriteCallback({});
    fs::remove_all(out);
    recorder.progressDefault = false;
    extract();
    EXPECT_EQ(recorder.only("exception("), reports);
}

TEST_P(OverwriteTest, WithoutAnAnswerFilesAreReplacedAndClearParamKeepsTheQuestion) {
    delegate.clearParam();
    extract();
    EXPECT_EQ(questions.size(), 4u);
    delegate.SetOverwriteCallback({});
    fixtures::writeFile(out / "a.txt", "old a");
    extract();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(content("a.txt"), "new a");
    EXPECT_FALSE(fs::exists(out / "a (1).txt"));
}

// A symbolic link is made after every file, and asks as a file does where the folder's own file
// holds its place.
TEST_P(OverwriteTest, ALinkAsksBeforeItTakesAFilesPlace) {
    const fs::path source = dir / "src-links";
    fixtures::writeFile(source / "f.txt", "data");
    fs::create_symlink("f.txt", source / "sym");
    std::vector<std::string> args{"a", "-snl", (dir / "links.7z").string(), "f.txt", "sym"};
    if (GetParam() == Path::Encrypted) {
        args.push_back("-psecret");
    }
    ASSERT_EQ(fixtures::sevenZip(args, source).status, 0);
    archive = dir / "links.7z";
    for (const OverwriteAnswer answer : {OverwriteAnswer::Skip, OverwriteAnswer::Replace, OverwriteAnswer::Rename}) {
        fs::remove_all(out);
        fixtures::writeFile(out / "sym", "host");
        answers = {{"sym", answer}};
        questions.clear();
        recorder.calls.clear();
        if (GetParam() == Path::Direct) {
            delegate.ExtractItems(w(archive), {0, 1}, w(out));
        } else {
            delegate.setUnCompressPassword(GetParam() == Path::Encrypted ? L"secret" : L"");
            delegate.Extract(w(archive), w(out));
        }
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(questions, (std::vector<std::string>{question("sym")}));
        const fs::path link = out / (answer == OverwriteAnswer::Rename ? "sym (1)" : "sym");
        EXPECT_EQ(fs::is_symlink(out / "sym"), answer == OverwriteAnswer::Replace);
        if (answer != OverwriteAnswer::Skip) {
            EXPECT_EQ(fs::read_symlink(link), fs::path("f.txt"));
        }
        if (answer != OverwriteAnswer::Replace) {
            EXPECT_EQ(content("sym"), "host");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, OverwriteTest, ::testing::Values(Path::Checked, Path::Direct, Path::Encrypted),
                         [](const auto& param) {
                             return std::string(param.param == Path::Checked  ? "Checked"
                                                : param.param == Path::Direct ? "Direct"
                                                                              : "Encrypted");
                         });

}  // namespace
}  // namespace extract_test

namespace extract_test {
namespace {

// A name near the length limit still gets a numbered one, its stem shortened by whole
// characters and its extension kept (it used to count numbers up forever).
TEST_F(ExtractTest, RenameShortensANameTooLongToNumber) {
    std::string stem;
    for (int i = 0; i < 125; ++i) {
        stem += "\xc3\xa9";
    }
    const std::string name = stem + ".txt";
    const fs::path archive = sevenZipArchive("long.7z", {{name, "new"}});
    delegate.SetOverwriteCallback([](const std::wstring&, const std::wstring&) { return OverwriteAnswer::Rename; });
    const std::string renamed = stem.substr(0, 246) + " (1).txt";
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "direct");
        const fs::path out = dir / (checked ? "checked" : "direct");
        fixtures::writeFile(out / name, "old");
        extractBy(checked, archive, out, {0});
        EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        EXPECT_EQ(fixtures::snapshot(out), (Entries{{renamed, "new"}, {name, "old"}}));
    }
}

}  // namespace
}  // namespace extract_test

namespace extract_test {
namespace {

// A file of the host's where the archive needs a folder goes only as the question answers for
// it, and is kept without a question, its subtree skipped and reported once (as GNU tar and
// 7-Zip keep it); a folder only implied by a zip's names is no different.
TEST_F(ExtractTest, AFileWhereTheArchiveNeedsAFolderIsAskedAbout) {
    const fs::path sevenZip = sevenZipArchive("docs.7z", {{"docs/a.txt", "a"}, {"docs/b.txt", "b"}});
    const fs::path zip = dir / "docs.zip";
    const auto made = fixtures::python("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                       "z.writestr('docs/a.txt', 'a')\nz.writestr('docs/b.txt', 'b')\nz.close()\n",
                                       {zip.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    struct Case {
        std::optional<OverwriteAnswer> answer;
        Entries expected;
        bool reported;
    };
    const std::vector<Case> cases = {
        {std::nullopt, {{"docs", "mine"}}, true},
        {OverwriteAnswer::Skip, {{"docs", "mine"}}, false},
        {OverwriteAnswer::Replace, {{"docs", "<dir>"}, {"docs/a.txt", "a"}, {"docs/b.txt", "b"}}, false},
        {OverwriteAnswer::Rename,
         {{"docs", "mine"}, {"docs (1)", "<dir>"}, {"docs (1)/a.txt", "a"}, {"docs (1)/b.txt", "b"}},
         false},
    };
    int run = 0;
    for (const fs::path& archive : {sevenZip, zip}) {
        for (const bool checked : {true, false}) {
            for (const Case& each : cases) {
                SCOPED_TRACE(archive.filename().string() + (checked ? ", checked, " : ", direct, ") +
                             std::to_string(each.answer ? static_cast<int>(*each.answer) : -1));
                const fs::path out = dir / ("out" + std::to_string(run++));
                fixtures::writeFile(out / "docs", "mine");
                int asked = 0;
                if (each.answer) {
                    delegate.SetOverwriteCallback(
                        [&, answer = *each.answer](const std::wstring& entry, const std::wstring&) {
                            ++asked;
                            EXPECT_EQ(entry, L"docs");
                            return answer;
                        });
                } else {
                    delegate.SetOverwriteCallback({});
                }
                recorder.calls.clear();
                extractBy(checked, archive, out,
                          archive == zip ? std::vector<std::uint32_t>{0, 1} : std::vector<std::uint32_t>{0, 1, 2});
                EXPECT_EQ(fixtures::snapshot(out), each.expected);
                EXPECT_EQ(asked, each.answer ? 1 : 0);
                const std::vector<std::string> reports = recorder.only("exception(");
                if (each.reported) {
                    ASSERT_EQ(reports.size(), 1U) << testing::PrintToString(reports);
                    EXPECT_NE(reports[0].find("Not a directory"), std::string::npos) << reports[0];
                } else {
                    EXPECT_EQ(reports.size(), 0U) << testing::PrintToString(reports);
                }
            }
        }
    }
}

}  // namespace
}  // namespace extract_test

namespace extract_test {
namespace {

// Two entries of one place: with a question the later one meets the earlier as it meets a file
// of the host's (Skip keeps the first, Rename numbers the second); without one the later wins.
TEST_F(ExtractTest, AnEntryMeetsAnEarlierOneOfItsPlaceAsAHostFile) {
    const fs::path archive = dir / "twice.tar";
    pythonTar(archive, "for data in (b'first', b'second'):\n"
                       "    i = tarfile.TarInfo('a.txt')\n    i.size = len(data)\n"
                       "    t.addfile(i, io.BytesIO(data))\n");
    const std::vector<std::pair<std::optional<OverwriteAnswer>, Entries>> cases = {
        {std::nullopt, {{"a.txt", "second"}}},
        {OverwriteAnswer::Skip, {{"a.txt", "first"}}},
        {OverwriteAnswer::Rename, {{"a (1).txt", "second"}, {"a.txt", "first"}}},
    };
    int run = 0;
    for (const bool checked : {true, false}) {
        for (const auto& [answer, expected] : cases) {
            SCOPED_TRACE(std::string(checked ? "checked, " : "direct, ") +
                         std::to_string(answer ? static_cast<int>(*answer) : -1));
            if (answer) {
                delegate.SetOverwriteCallback(
                    [answer = *answer](const std::wstring&, const std::wstring&) { return answer; });
            } else {
                delegate.SetOverwriteCallback({});
            }
            const fs::path out = dir / ("out" + std::to_string(run++));
            extractBy(checked, archive, out, {0, 1});
            EXPECT_EQ(fixtures::snapshot(out), expected);
            EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
        }
    }
}

// Two stored names that decoding makes one place: the later entry wins, as for one name
// twice, but the collision is reported (once, however many names meet). In a zip made on
// Windows "\" separates folders, so its "d\f.txt" and "d/f.txt" meet at d/f.txt.
TEST_F(ExtractTest, NamesThatDecodeToOnePlaceAreReported) {
    const fs::path tar =
        pythonTar(dir / "decoded.tar", "for name, data in (('d/./f.txt', b'first'), ('d//f.txt', b'middle'),"
                                       " ('d/f.txt', b'last')):\n"
                                       "    i = tarfile.TarInfo(name)\n    i.size = len(data)\n"
                                       "    t.addfile(i, io.BytesIO(data))\n");
    const fs::path zip = dir / "windows.zip";
    const auto made = fixtures::python("import sys, zipfile\n"
                                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                       "    for name, data in (('d\\\\f.txt', 'first'), ('d/f.txt', 'last')):\n"
                                       "        i = zipfile.ZipInfo(name)\n        i.create_system = 0\n"
                                       "        z.writestr(i, data)\n",
                                       {zip.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    const std::vector<std::pair<fs::path, std::vector<std::uint32_t>>> archives{{tar, {0, 1, 2}}, {zip, {0, 1}}};
    for (const auto& [archive, entries] : archives) {
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(archive.filename().string() + (checked ? ", checked" : ", direct"));
            recorder.calls.clear();
            const fs::path out = dir / (archive.stem().string() + (checked ? "-checked" : "-direct"));
            extractBy(checked, archive, out, entries);
            EXPECT_EQ(fixtures::snapshot(out), (Entries{{"d", "<dir>"}, {"d/f.txt", "last"}}));
            const std::vector<std::string> reports = recorder.only("exception(");
            ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
            EXPECT_NE(reports[0].find("the same file: d/f.txt"), std::string::npos) << reports[0];
        }
    }
}
}  // namespace
}  // namespace extract_test
