#include "interactive_support.h"

#include "interface/Bit7zDelegate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using interactive_test::Files;
using Snapshot = std::vector<std::pair<std::string, std::string>>;
using testing::ElementsAre;
using testing::IsEmpty;

// Tests hand out decisions by position in this list: {2, 3, 1} means 2 for a.txt, 3 for b.txt and
// 1 for c.txt.
const Files kThree{{"a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}};

class Extractex : public interactive_test::InteractiveTest {};

// With no FileNameEx callback nobody decides per entry, so all entries take the route of answer 3:
// stage 1, into out, with neither item nor done calls.
TEST_F(Extractex, WithoutFileNameExEverythingGoesIntoOutDirInOneBatch) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", {{"a.txt", "alpha"}, {"sub/b.txt", "bravo"}},
                                                      {"a.txt", "sub"});
    s.handle.SetFileNameExCallback(nullptr);
    extract(archive);

    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", "alpha"}, {"sub", "<dir>"}, {"sub/b.txt", "bravo"}}));
    EXPECT_THAT(fixtures::snapshot(alt), IsEmpty());
    EXPECT_THAT(events(), IsEmpty());
    // The index keeps its value after the run, and 1 is the stage that writes into out.
    EXPECT_EQ(s.handle.stageIndex, 1U);
    // Only staged batch progress: the preparatory pass reports nothing.
    ASSERT_FALSE(s.recorder.fractions.empty());
    for (double fraction : s.recorder.fractions) {
        EXPECT_GE(fraction, 0.2);
        EXPECT_LE(fraction, 1.0);
    }
    // Staged progress must be switched off again when a run ends; the cancelled run further down
    // checks the same.
    EXPECT_FALSE(s.handle.stagedProgress);
}

struct UniformCase {
    std::int32_t decision;
    bool intoAlt;
    std::vector<std::string> done;
};

class ExtractexUniform : public interactive_test::InteractiveTest, public testing::WithParamInterface<UniformCase> {};

TEST_P(ExtractexUniform, OneDecisionForAllEntries) {
    const UniformCase& c = GetParam();
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    s.recorder.decisionDefault = c.decision;
    extract(archive);

    const Snapshot all{{"a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}};
    EXPECT_EQ(fixtures::snapshot(c.intoAlt ? alt : out), all);
    // The folder not chosen is checked too, so an entry written to both places would fail the
    // test.
    EXPECT_THAT(fixtures::snapshot(c.intoAlt ? out : alt), IsEmpty());
    std::vector<std::string> expected{"item(a.txt)", "item(b.txt)", "item(c.txt)"};
    expected.insert(expected.end(), c.done.begin(), c.done.end());
    EXPECT_EQ(events(), expected);
}

// Answers 1 and 2 both lead to alt and differ in the flag given to done. The value -7 has no
// meaning of its own and ends like 3: written into out, without a done call.
INSTANTIATE_TEST_SUITE_P(Decisions, ExtractexUniform,
                         testing::Values(UniformCase{1, true, {"done(false)"}}, UniformCase{2, true, {"done(true)"}},
                                         UniformCase{3, false, {}}, UniformCase{-7, false, {}}));

TEST_F(Extractex, MixedDecisionsRunThreeBatchesInStageOrder) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    // Listed in the reverse of stage order, so that the batches cannot follow the listing.
    s.recorder.decisions = {2, 3, 1};
    extract(archive);

    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"a.txt", "alpha"}, {"c.txt", "charlie"}}));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"b.txt", "bravo"}}));
    // The done calls follow the stages, not the listing: c.txt closes stage 0 with false, and
    // a.txt, though listed first, closes stage 2 with true. Stage 1 adds nothing here.
    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "item(b.txt)", "item(c.txt)", "done(false)", "done(true)"));

    // Stage 0 (c), then stage 1 (b) reporting between the two done calls, then stage 2 (a):
    // the staged fractions climb through all three to the end of the range.
    const auto& calls = s.recorder.calls;
    // Searches the full call list, because events() leaves progress calls out. The range below
    // starts at done(false) itself, which does no harm as it lacks the "progress(" prefix.
    const auto first = std::find(calls.begin(), calls.end(), "done(false)");
    const auto second = std::find(calls.begin(), calls.end(), "done(true)");
    EXPECT_TRUE(std::any_of(first, second, [](const std::string& c) { return c.rfind("progress(", 0) == 0; }));
    // The preparatory pass reports once per entry, here 0.2 / 3 at a time, so its three reports
    // fill indexes 0 to 2 and the batches start at index 3.
    const std::vector<double> batches(s.recorder.fractions.begin() + 3, s.recorder.fractions.end());
    ASSERT_FALSE(batches.empty());
    EXPECT_TRUE(std::is_sorted(batches.begin(), batches.end()));
    // As the values are sorted, checking the first and the last one bounds all those between.
    EXPECT_GE(batches.front(), 0.2);
    EXPECT_DOUBLE_EQ(batches.back(), 1.0);
}

TEST_F(Extractex, SecondRunOnTheSameHandleStartsItsProgressAfresh) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    // Answer 1 for all three entries makes the first run consist of stage 0 alone.
    s.recorder.decisionDefault = 1;
    extract(archive);
    fs::remove_all(alt);
    fs::create_directories(alt);
    // Without this the offset of 3 below would skip the first run's preparatory reports and leave
    // its batch fractions in the comparison.
    s.recorder.fractions.clear();

    // Only stage 1 runs now; the stage 0 total of the first run must not count in it.
    s.recorder.decisionDefault = 3;
    extract(archive);
    const std::vector<double> batches(s.recorder.fractions.begin() + 3, s.recorder.fractions.end());
    ASSERT_FALSE(batches.empty());
    // A run that still carried finished work from before could open at the end of the range; a
    // fresh one has to start below it.
    EXPECT_LT(batches.front(), 1.0);
    EXPECT_DOUBLE_EQ(batches.back(), 1.0);
}

// Four entries share the first fifth, so each preparatory report adds 0.2 / 4 = 0.05. The batches
// then move from 0.2 to 1.0.
TEST_F(Extractex, PreparatoryPassReportsTheFirstFifthThenBatchesTheRest) {
    const auto archive = interactive_test::tarArchive(
        dir.path(), "t.tar", {{"a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}, {"d.txt", "delta"}});
    s.recorder.decisionDefault = 3;
    extract(archive);

    const auto& fractions = s.recorder.fractions;
    // Needs more than four reports: four for the preparatory pass, which makes the indexes below
    // valid, and at least one from a batch.
    ASSERT_GT(fractions.size(), 4U);
    EXPECT_DOUBLE_EQ(fractions[0], 0.05);
    EXPECT_DOUBLE_EQ(fractions[1], 0.1);
    EXPECT_DOUBLE_EQ(fractions[2], 0.15);
    EXPECT_DOUBLE_EQ(fractions[3], 0.2);
    for (std::size_t i = 4; i < fractions.size(); ++i) {
        EXPECT_GE(fractions[i], 0.2);
        EXPECT_LE(fractions[i], 1.0);
    }
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

TEST_F(Extractex, FalseProgressAnswerInThePreparatoryPassEndsTheRunSilently) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    s.recorder.decisionDefault = 1;
    s.recorder.progressAnswers = {true, false};
    extract(archive);

    EXPECT_THAT(s.recorder.calls,
                ElementsAre(testing::StartsWith("progress("), "item(a.txt)", testing::StartsWith("progress(")));
    EXPECT_THAT(fixtures::snapshot(alt), IsEmpty());
    EXPECT_THAT(fixtures::snapshot(out), IsEmpty());
    EXPECT_FALSE(s.handle.stagedProgress);
}

// A cancel the host set before the run counts even without a Progress callback.
TEST_F(Extractex, CancelFlagLeftFromBeforeEndsTheRunAtTheFirstEntry) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    s.handle.SetProgressCallback(nullptr);
    // The run must take the flag as it finds it. If it were raised again at the start, a.txt would
    // be shown and the cancel lost.
    s.handle.continueFlag = false;
    extract(archive);

    EXPECT_THAT(s.recorder.calls, IsEmpty());
    EXPECT_THAT(fixtures::snapshot(out), IsEmpty());
}

TEST_F(Extractex, RecordsCarrySanitisedNamesAndNeverShowDotFolders) {
    const fs::path archive = dir / "names.tar";
    // Built with tarfile because the entries need exact stored names, among them "." and ".." as
    // folders and names holding ':' and '?'.
    const auto made = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], 'w') as t:
    for name in ['.', '..', 'x:y/z']:
        folder = tarfile.TarInfo(name)
        folder.type = tarfile.DIRTYPE
        t.addfile(folder)
    for name in ['x:y/z/CON.txt', 'a?.txt']:
        data = b'content'
        item = tarfile.TarInfo(name)
        item.size = len(data)
        t.addfile(item, io.BytesIO(data))
)",
                                       {archive.string()});
    // Stops here when the script fails, since the checks below would otherwise run without a
    // usable archive.
    ASSERT_EQ(made.status, 0) << made.output;
    extract(archive);

    // Traced for one entry: x:y/z/CON.txt gets backslashes as separators, ':' turns into '_', and
    // the reserved last part gains a '_' in front, giving x_y\_z's sibling form x_y\z\_CON.txt.
    EXPECT_THAT(events(), ElementsAre("item(x_y\\z,dir)", "item(x_y\\z\\_CON.txt)", "item(a_.txt)"));
    const auto& items = s.recorder.items;
    ASSERT_EQ(items.size(), 3U);
    // A folder record carries its path but an empty fileName; file records carry the sanitised
    // last component only.
    EXPECT_EQ(items[0].fileName, L"");
    EXPECT_EQ(items[1].fileName, L"_CON.txt");
    EXPECT_EQ(items[2].fileName, L"a_.txt");
    for (const auto& item : items) {
        EXPECT_EQ(item.extra1, 0U);
        EXPECT_EQ(item.extra2, 0U);
        EXPECT_EQ(item.extra3, 0U);
    }
}

TEST_F(Extractex, NamelessStreamIsNamedAfterTheArchive) {
    fixtures::writeFile(dir / "f.txt", "plain text");
    // The -n option keeps f.txt out of the gzip header, so the stream has no name and the entry
    // has to take one from data.gz, which gives "data".
    const auto made = fixtures::run({"sh", "-c", "gzip -n -c f.txt > data.gz"}, dir.path());
    ASSERT_EQ(made.status, 0) << made.output;
    s.recorder.decisionDefault = 0;
    extract(dir / "data.gz");

    ASSERT_THAT(events(), ElementsAre("item(data)"));
    EXPECT_EQ(s.recorder.items[0].fileName, L"data");
}

struct TgzCase {
    const char* title;
    const char* storedName;  // the tar's name inside the gzip stream; none when null
    std::int32_t decision;
    bool intoAlt;
    // Name the file must have in the chosen folder; it can differ from the name shown to the host.
    const char* written;
    std::vector<std::string> done;
};

class ExtractexTgz : public interactive_test::InteractiveTest, public testing::WithParamInterface<TgzCase> {};

TEST_P(ExtractexTgz, SingleEntryIsShownAsATarAndRenamedOutsideTheSecondBatch) {
    const TgzCase& c = GetParam();
    // The tar is built in a folder of its own and data.tgz goes one level up, so neither mixes
    // with the extraction folders.
    const fs::path input = dir / "in";
    fixtures::writeFile(input / "f.txt", "inside the tar");
    // The nameless case still needs a file on disk. It is called plain.tar, and -n below keeps
    // that name out of the header.
    const std::string tar = c.storedName != nullptr ? c.storedName : "plain.tar";
    ASSERT_EQ(fixtures::run({"tar", "cf", tar, "f.txt"}, input).status, 0);
    // gzip records the tar's name unless told not to; tar czf records none.
    const std::string gzip = std::string("gzip -c ") + (c.storedName != nullptr ? "" : "-n ") + tar + " > ../data.tgz";
    ASSERT_EQ(fixtures::run({"sh", "-c", gzip}, input).status, 0);
    s.recorder.decisionDefault = c.decision;
    extract(dir / "data.tgz");

    // The host sees data.tar, derived from data.tgz, whether or not the header holds inner.tar.
    std::vector<std::string> expected{"item(data.tar)"};
    expected.insert(expected.end(), c.done.begin(), c.done.end());
    EXPECT_EQ(events(), expected);
    ASSERT_EQ(s.recorder.items.size(), 1U);
    EXPECT_EQ(s.recorder.items[0].fileName, L"data.tar");
    // The content is compared with the tar itself: only the gzip layer is removed, and f.txt stays
    // packed inside.
    EXPECT_EQ(fixtures::snapshot(c.intoAlt ? alt : out), (Snapshot{{c.written, fixtures::readFile(input / tar)}}));
    EXPECT_THAT(fixtures::snapshot(c.intoAlt ? out : alt), IsEmpty());
}

// Renaming goes through the single-entry extraction, which tells the host it is done; the
// second batch takes the entry as the engine names it.
INSTANTIATE_TEST_SUITE_P(
    Decisions, ExtractexTgz,
    testing::Values(TgzCase{"NamelessIntoOutDir", nullptr, 3, false, "data.tar", {"done(false)"}},
                    TgzCase{"NamelessIntoAltDir", nullptr, 1, true, "data.tar", {"done(false)"}},
                    TgzCase{"NamedIntoOutDir", "inner.tar", 3, false, "data.tar", {"done(false)"}},
                    TgzCase{"NamedIntoAltDir", "inner.tar", 1, true, "data.tar", {"done(false)"}},
                    TgzCase{"NamedInTheSecondBatch", "inner.tar", 2, true, "inner.tar", {"done(true)"}}),
    [](const auto& row) { return row.param.title; });

TEST_F(Extractex, SplitSetWithoutKnownSignatureIsRefused) {
    // Random bytes cut into two halves of 1500, so the set has volume names but no archive
    // signature at its start.
    const std::string data = fixtures::randomData(3000, 7);
    fixtures::writeFile(dir / "blob.001", data.substr(0, 1500));
    fixtures::writeFile(dir / "blob.002", data.substr(1500));
    extract(dir / "blob.002");

    // The run was given blob.002, yet the report names blob.001: a later volume is traced back to
    // the first before the check.
    EXPECT_THAT(s.recorder.calls, ElementsAre("exception(-1,data error," + (dir / "blob.001").string() + ")"));
    EXPECT_THAT(fixtures::snapshot(out), IsEmpty());
}

TEST_F(Extractex, SplitSevenZipSetIsExtractedFromAnyVolume) {
    // With -mx=0 the 40000 bytes are stored uncompressed, and volumes of 16384 bytes make that
    // three files. The run below starts from the middle one.
    interactive_test::sevenZipArchive(dir.path(), "v.7z", {{"big.bin", fixtures::randomData(40000, 3)}},
                                      {"-v16k", "-mx=0"});
    ASSERT_TRUE(fs::exists(dir / "v.7z.003"));
    s.recorder.decisionDefault = 3;
    extract(dir / "v.7z.002");

    EXPECT_THAT(events(), ElementsAre("item(big.bin)"));
    // Calling randomData again with the same size and seed has to give the same bytes, so the
    // content need not be kept.
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"big.bin", fixtures::randomData(40000, 3)}}));
}

TEST_F(Extractex, UnknownFormatIsRefusedBeforeAnyOtherCallback) {
    fixtures::writeFile(dir / "junk.bin", fixtures::randomData(2000, 5));
    extract(dir / "junk.bin");

    // Compares all calls rather than events(), so a progress report before the refusal would fail
    // too. An unknown format is reported with -2, unlike the -1 for the split set.
    EXPECT_THAT(s.recorder.calls,
                ElementsAre("exception(-2,没有支持的解压的格式," + (dir / "junk.bin").string() + ")"));
}

TEST_F(Extractex, FacadeRunsTheInteractiveExtraction) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    Bit7zDelegate delegate(L"arcbridge-test", Bit7ZHandleType::HandleBit7z);
    // The delegate gets its own recorder; the fixture's session takes no part in this run.
    fixtures::Recorder recorder;
    recorder.installOn(delegate);
    // One answer of each kind: a.txt goes to alt, b.txt is left out and c.txt goes to out. Only
    // the batch into alt reports done, hence a single call.
    recorder.decisions = {1, 0, 3};
    delegate.Extractex(fixtures::wide(archive.string()), fixtures::wide(out.string()), fixtures::wide(alt.string()));

    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"a.txt", "alpha"}}));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"c.txt", "charlie"}}));
    EXPECT_EQ(recorder.count("done(false)"), 1U);
}

TEST_F(Extractex, EmptyOutDirMeansTheDesktop) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    const fs::path desktop = dir / "Desktop";
    fs::create_directories(desktop);
    // Points the desktop at a folder inside the test's own directory, so the run does not touch
    // the user's real one.
    const ScopedEnvironment desktopFolder("XDG_DESKTOP_DIR", desktop.string());
    s.recorder.decisions = {3, 0, 0};
    s.handle.Extractex(fixtures::wide(archive.string()), L"", fixtures::wide(alt.string()));

    EXPECT_EQ(fixtures::snapshot(desktop), (Snapshot{{"a.txt", "alpha"}}));
}

TEST_F(Extractex, BZip2ArchiveGoesThroughTheStagedFlowWithoutQuestions) {
    const auto archive = interactive_test::tarArchive(dir.path(), "backup.tar", kThree);
    // bzip2 replaces backup.tar with backup.tar.bz2, which is why the path below gets the extra
    // ending.
    const auto packed = fixtures::run({"bzip2", archive.string()});
    ASSERT_EQ(packed.status, 0) << packed.output;
    // Keeps anything the run puts into the cache folder within the test's directory.
    const ScopedEnvironment staging("XDG_CACHE_HOME", (dir / "cache").string());
    s.handle.Extractex(fixtures::wide(archive.string() + ".bz2"), fixtures::wide(out.string()),
                       fixtures::wide(alt.string()));

    // The host is not asked about any entry, and both layers are opened in one call: out receives
    // the three files, not the tar.
    EXPECT_EQ(s.recorder.count("item("), 0U);
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}}));
}

// Restores the working folder when the test ends.
class WorkingFolder {
public:
    // The old folder is saved before the change, as the initialiser runs ahead of the body. The
    // new folder must exist already, or current_path throws.
    explicit WorkingFolder(const fs::path& folder) : previous(fs::current_path()) { fs::current_path(folder); }
    // Not copyable, because each copy would switch the folder back when it is destroyed.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    // Runs when the test body ends, before the fixture is torn down, so the process has left the
    // temporary directory by then.
    ~WorkingFolder() { fs::current_path(previous); }

private:
    fs::path previous;
};

TEST_F(Extractex, EmptyAltDirWritesNothingForItsBatchesAndSaysSo) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    const fs::path scratch = dir / "cwd";
    fs::create_directories(scratch);
    // An empty output path taken as relative would land in the working folder, so that is made an
    // empty one whose content can be checked.
    const WorkingFolder inScratch(scratch);
    s.recorder.decisions = {1, 3, 2};
    s.handle.Extractex(fixtures::wide(archive.string()), fixtures::wide(out.string()), L"");

    const std::string refused = "exception(-1,no output folder," + archive.string() + ")";
    // Stage 0 (a.txt) and stage 2 (c.txt) are each refused, without a done call. Stage 1 still
    // writes b.txt, so one refusal does not end the run.
    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "item(b.txt)", "item(c.txt)", refused, refused));
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"b.txt", "bravo"}}));
    EXPECT_THAT(fixtures::snapshot(scratch), IsEmpty());
}

// No outDir and no known Desktop: stage 1 has nowhere to go either, and is not written into the
// working folder.
TEST_F(Extractex, EmptyOutDirWithoutADesktopWritesNothingForStageOne) {
    const auto archive = interactive_test::tarArchive(dir.path(), "t.tar", kThree);
    const fs::path scratch = dir / "cwd";
    fs::create_directories(scratch);
    const WorkingFolder inScratch(scratch);
    const ScopedEnvironment noDesktop("XDG_DESKTOP_DIR", std::nullopt);
    // HOME is removed as well, so that no desktop folder can be derived from it.
    const ScopedEnvironment noHome("HOME", std::nullopt);
    s.recorder.decisions = {3, 1, 0};
    s.handle.Extractex(fixtures::wide(archive.string()), L"", fixtures::wide(alt.string()));

    // Stage 0 writes b.txt and reports done before stage 1 is refused for a.txt; c.txt, answered
    // 0, causes no call after its item.
    EXPECT_THAT(events(), ElementsAre("item(a.txt)", "item(b.txt)", "item(c.txt)", "done(false)",
                                      "exception(-1,no output folder," + archive.string() + ")"));
    EXPECT_EQ(fixtures::snapshot(alt), (Snapshot{{"b.txt", "bravo"}}));
    EXPECT_THAT(fixtures::snapshot(scratch), IsEmpty());
}

}  // namespace

namespace {

// A folder stored 0555 in the first batch gets its bits after the last batch, so the later one
// can still write into it (an ordinary user got "Permission denied" for d/x).
TEST_F(Extractex, AReadOnlyFolderGetsItsBitsAfterTheLastBatch) {
    const fs::path archive = dir / "ro.tar";
    const auto made = fixtures::python("import io, sys, tarfile\nt = tarfile.open(sys.argv[1], 'w')\n"
                                       "i = tarfile.TarInfo('d')\ni.type = tarfile.DIRTYPE\ni.mode = 0o555\n"
                                       "t.addfile(i)\ni = tarfile.TarInfo('d/x')\ni.size = 1\n"
                                       "t.addfile(i, io.BytesIO(b'x'))\nt.close()\n",
                                       {archive.string()});
    ASSERT_EQ(made.status, 0) << made.output;
    s.recorder.decisions = {1, 2};
    std::vector<unsigned> modes;
    s.handle.fileNameDoneExCallback = [&](bool) {
        struct stat status {};
        modes.push_back(::lstat((alt / "d").c_str(), &status) == 0 ? status.st_mode & 0777 : 01000);
    };
    extract(archive);
    ASSERT_EQ(modes.size(), 2U);
    EXPECT_NE(modes[0], 0555U) << "set before the second batch";
    struct stat status {};
    ASSERT_EQ(::lstat((alt / "d").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0555U);
    EXPECT_EQ(fixtures::readFile(alt / "d/x"), "x");
    ::chmod((alt / "d").c_str(), 0755);
}

}  // namespace
