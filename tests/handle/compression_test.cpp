// Compression through the facade, checked with the engine's own tool.
#include "handle_support.h"

#include "handle_archive_listing.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <functional>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using handle_tests::entryContent;
using handle_tests::HostTest;
using handle_tests::listArchive;
using handle_tests::Listing;
using handle_tests::testArchive;
using testing::StartsWith;

// Public, so that the rows of a failure table can act on the test.
class CompressionTest : public HostTest {
public:
    using HostTest::facade;
    using HostTest::file;
    using HostTest::path;
    using HostTest::recorder;
    using HostTest::wide;

    // A folder "tree" with a.txt, sub/b.txt and x.log; gives the folder's wide path.
    std::wstring makeTree() {
        file("tree/a.txt", "alpha");
        file("tree/sub/b.txt", "beta");
        // The one file here that is not a .txt, so that a *.txt filter which took effect would
        // show by its absence.
        file("tree/x.log", "log");
        return wide("tree");
    }
    // Packs from inside the folder, so the entries are plain keep.txt and same.txt and can collide
    // with files added later under the same names. A failed ASSERT leaves this helper only, not
    // the test that called it.
    void makeExisting7z(const std::string& archive) {
        file("old/keep.txt", "kept");
        file("old/same.txt", "old content");
        ASSERT_EQ(fixtures::sevenZip({"a", path(archive).string(), "keep.txt", "same.txt"}, path("old")).status, 0);
    }
};

// One output format: the file name to write and the type that the tool must report for it.
struct FormatCase {
    BitOutFormat format;
    const char* archive;
    const char* type;  // as the engine's tool names it
};

// Joins the host fixture with a parameter, so that each format runs as a test of its own on a
// fresh facade and recorder.
class CompressionFormats : public CompressionTest, public testing::WithParamInterface<FormatCase> {};

// The highest level too: Wim and Tar take level 0 whatever the handle says.
TEST_P(CompressionFormats, MakesAnArchiveOfTheFormat) {
    const FormatCase& c = GetParam();
    const std::string data = fixtures::textData(20000);
    facade.setCompressionLevel(bit7z::BitCompressionLevel::Ultra);

    facade.Compress(file("data.txt", data), wide(c.archive), c.format);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    const Listing listing = listArchive(path(c.archive));
    // Stops here on a failed listing, because the lookups below would throw on properties that
    // were never read.
    ASSERT_EQ(listing.status, 0) << listing.output;
    EXPECT_EQ(listing.archive.at("Type"), c.type);
    ASSERT_EQ(listing.items.size(), 1u);
    // No entry name is given, since bzip2 and xz store none; with a single item the whole output
    // is its content.
    EXPECT_EQ(fixtures::sevenZip({"e", "-so", "-bso0", "-bse0", "-bsp0", path(c.archive).string()}).output, data);
    // The number of reports depends on the engine and the data, so at least one is required rather
    // than an exact count.
    EXPECT_GE(recorder.count("total("), 1u);
    EXPECT_GE(recorder.count("progress("), 1u);
    for (double fraction : recorder.fractions) {
        EXPECT_GE(fraction, 0.0);
        EXPECT_LE(fraction, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, CompressionFormats,
    testing::Values(FormatCase{BitOutFormat::SevenZip, "out.7z", "7z"}, FormatCase{BitOutFormat::Zip, "out.zip", "zip"},
                    FormatCase{BitOutFormat::BZip2, "out.bz2", "bzip2"}, FormatCase{BitOutFormat::Xz, "out.xz", "xz"},
                    FormatCase{BitOutFormat::Wim, "out.wim", "wim"}, FormatCase{BitOutFormat::Tar, "out.tar", "tar"},
                    FormatCase{BitOutFormat::GZip, "out.gz", "gzip"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.type); });

// A format that cannot be written must be turned away before anything happens, on every entry
// point tried: to a path, to a stream and to a buffer.
TEST_F(CompressionTest, FormatWithoutCompressorDoesNothingAtAll) {
    const std::wstring source = file("data.txt", "data");
    const std::wstring folder = makeTree();
    // The casts produce values such as a host could pass as plain integers, including a negative
    // one, which must not be used as an index.
    for (auto format : {BitOutFormat::Dmg, static_cast<BitOutFormat>(8), static_cast<BitOutFormat>(-1)}) {
        facade.Compress(source, wide("out"), format);
        facade.compressFiles({source}, wide("out"), format);
        facade.compressDirectory(folder, wide("out"), format);
        std::ostringstream stream;
        facade.Compress(source, stream, format);
        std::vector<unsigned char> bytes;
        facade.CompressStream({}, bytes, format);
        facade.CompressStream({}, wide("out"), format);
        EXPECT_TRUE(stream.str().empty());
        EXPECT_TRUE(bytes.empty());
    }
    // Looks at all calls and not just exceptions: the host hears nothing, neither an error nor a
    // total.
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(fs::exists(path("out")));
}

// The host's refusal has to reach the engine and come back as one exception. The single progress
// call shows that nothing more is reported once the host has said no.
TEST_F(CompressionTest, ProgressAnsweredFalseStopsWithTheArchivePath) {
    recorder.progressDefault = false;
    // Random data hardly compresses, so the engine has real work to do when the refusal arrives.
    facade.Compress(file("data.txt", fixtures::randomData(200000)), wide("stopped.7z"), BitOutFormat::SevenZip);

    EXPECT_EQ(recorder.count("progress("), 1u);
    EXPECT_THAT(exceptions(), testing::ElementsAre(StartsWith("exception(-1,Error while compressing files")));
    EXPECT_THAT(exceptions().front(), testing::EndsWith("," + path("stopped.7z").string() + ")"));
    // A stopped run must not leave a partial archive that looks finished.
    EXPECT_FALSE(fs::exists(path("stopped.7z")));
}

// An empty file has zero bytes to process, but the host is told 1, so that it can divide by the
// total.
TEST_F(CompressionTest, EmptyInputAnnouncesATotalOfOne) {
    facade.Compress(file("empty.txt", ""), wide("empty.7z"), BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    // Each() also accepts an empty list, so the list is required to have entries first.
    EXPECT_THAT(recorder.only("total("), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("total(1)")));
    EXPECT_TRUE(testArchive(path("empty.7z")));
}

// One row per failure: what the host did, and the code, text and path it must be told.
struct FailureCase {
    const char* name;
    // Acts on the running test through a reference; this is why the fixture makes the inherited
    // members public.
    std::function<void(CompressionTest&)> act;
    bool errorNumber;  // the code is the exception's error number rather than -1
    const char* text;
    const char* path;  // relative to the test folder; empty for none
};

class CompressionFailure : public CompressionTest, public testing::WithParamInterface<FailureCase> {};

// Two inputs are enough for formats that hold a single stream to refuse the job.
std::vector<std::wstring> twoFiles(CompressionTest& test) { return {test.file("a.txt", "a"), test.file("b.txt", "b")}; }

// Shared by all rows: the action runs, then exactly one report must exist. Code, text and path are
// checked separately because the text continues after the part given in the row.
TEST_P(CompressionFailure, IsReportedOnceWithItsCodeAndPath) {
    const FailureCase& c = GetParam();
    c.act(*this);

    const std::vector<std::string> reports = exceptions();
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
    // Tests the first character, so an empty string stands for no path. The report must then end
    // in ",)", and otherwise in a comma, the full path and ")".
    const std::string expectedPath = *c.path ? path(c.path).string() : "";
    EXPECT_THAT(reports[0], testing::EndsWith("," + expectedPath + ")"));
    EXPECT_THAT(reports[0], testing::HasSubstr(std::string(",") + c.text));
    if (c.errorNumber) {
        EXPECT_THAT(reports[0], testing::Not(StartsWith("exception(-1,")));
        // Requires a positive number without a leading zero; the value itself is left open, as it
        // comes from the engine wrapper's error code.
        EXPECT_THAT(reports[0], testing::MatchesRegex("exception\\([1-9][0-9]*,.*"));
    } else {
        EXPECT_THAT(reports[0], StartsWith(std::string("exception(-1,") + c.text));
    }
}

// Beginnings of the messages; the rest of each text is not compared.
constexpr const char* kMultiple = "Cannot compress multiple files";
constexpr const char* kUpdate = "Cannot update the existing archive";

INSTANTIATE_TEST_SUITE_P(
    Rows, CompressionFailure,
    testing::Values(
        FailureCase{"two_paths_gzip",
                    [](CompressionTest& test) {
                        test.facade.Compress(twoFiles(test), test.wide("two.gz"), BitOutFormat::GZip);
                    },
                    false, kMultiple, "two.gz"},
        FailureCase{"two_paths_to_stream_xz",
                    [](CompressionTest& test) {
                        std::ostringstream stream;
                        test.facade.Compress(twoFiles(test), stream, BitOutFormat::Xz);
                    },
                    false, kMultiple, ""},
        FailureCase{"file_list_bzip2",
                    [](CompressionTest& test) {
                        test.facade.compressFiles(twoFiles(test), test.wide("two.bz2"), BitOutFormat::BZip2);
                    },
                    true, kMultiple, "two.bz2"},
        FailureCase{"folder_of_one_file_gzip",
                    [](CompressionTest& test) {
                        test.file("single/only.txt", "only");
                        test.facade.compressDirectory(test.wide("single"), test.wide("one.gz"), BitOutFormat::GZip);
                    },
                    false, kMultiple, "single"},
        FailureCase{"existing_archive_update_mode_none",
                    [](CompressionTest& test) {
                        test.makeExisting7z("old.7z");
                        test.facade.setUpdateMode(bit7z::UpdateMode::None);
                        test.facade.Compress(test.file("new.txt", "n"), test.wide("old.7z"), BitOutFormat::SevenZip);
                    },
                    false, kUpdate, "old.7z"},
        FailureCase{"existing_archive_file_list_update_mode_none",
                    [](CompressionTest& test) {
                        test.makeExisting7z("old.7z");
                        test.facade.setUpdateMode(bit7z::UpdateMode::None);
                        test.facade.compressFiles({test.file("new.txt", "n")}, test.wide("old.7z"),
                                                  BitOutFormat::SevenZip);
                    },
                    true, kUpdate, "old.7z"},
        FailureCase{"existing_archive_folder_update_mode_none",
                    [](CompressionTest& test) {
                        test.makeExisting7z("old.7z");
                        test.facade.setUpdateMode(bit7z::UpdateMode::None);
                        test.facade.compressDirectory(test.makeTree(), test.wide("old.7z"), BitOutFormat::SevenZip);
                    },
                    false, kUpdate, "tree"},
        FailureCase{"existing_single_stream_archive",
                    [](CompressionTest& test) {
                        test.file("data.txt", "data");
                        ASSERT_EQ(fixtures::run({"gzip", "-k", test.path("data.txt").string()}).status, 0);
                        test.facade.Compress(test.wide("data.txt"), test.wide("data.txt.gz"), BitOutFormat::GZip);
                    },
                    false, kUpdate, "data.txt.gz"},
        FailureCase{"buffer_output_not_empty",
                    [](CompressionTest& test) {
                        std::vector<unsigned char> output{1, 2, 3};
                        test.facade.CompressStream({}, output, BitOutFormat::SevenZip);
                        EXPECT_EQ(output, (std::vector<unsigned char>{1, 2, 3}));
                    },
                    false, "Cannot compress to buffer", ""},
        // The archive written is the path reported, though the input is a buffer.
        FailureCase{"buffer_to_file_stopped",
                    [](CompressionTest& test) {
                        test.file("in/data.bin", fixtures::randomData(200000));
                        ASSERT_EQ(fixtures::sevenZip({"a", "-tzip", test.path("in.zip").string(), "data.bin"},
                                                     test.path("in"))
                                      .status,
                                  0);
                        test.recorder.progressDefault = false;
                        test.facade.CompressStream(fixtures::readBytes(test.path("in.zip")), test.wide("out.zip"),
                                                   BitOutFormat::Zip);
                    },
                    false, "Error while compressing files", "out.zip"}),
    [](const testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

// The refusal must come before the file is opened for writing, or a host would lose its archive
// through a failed call.
TEST_F(CompressionTest, FailedUpdateLeavesTheArchiveAsItWas) {
    makeExisting7z("old.7z");
    const std::string before = fixtures::readFile(path("old.7z"));
    facade.setUpdateMode(bit7z::UpdateMode::None);
    facade.Compress(file("new.txt", "n"), wide("old.7z"), BitOutFormat::SevenZip);
    // Makes sure the update really failed; unchanged bytes would mean little if it had not been
    // refused.
    ASSERT_EQ(exceptions().size(), 1u);
    EXPECT_EQ(fixtures::readFile(path("old.7z")), before);
}

// The folder's own name becomes the root of the entries, and folders are stored as entries too,
// which gives five paths for three files. compressDirectory leaves the root out.
TEST_F(CompressionTest, FolderPathBecomesTheFolderWithEverythingUnderIt) {
    facade.Compress(makeTree(), wide("tree.7z"), BitOutFormat::SevenZip);
    EXPECT_EQ(listArchive(path("tree.7z")).paths(),
              (std::vector<std::string>{"tree", "tree/a.txt", "tree/sub", "tree/sub/b.txt", "tree/x.log"}));
    EXPECT_EQ(entryContent(path("tree.7z"), "tree/sub/b.txt"), "beta");
}

// Not an empty archive reported as a success: the folder is named, with the engine's number.
TEST_F(CompressionTest, FileListRefusesAFolder) {
    facade.compressFiles({file("c.txt", "gamma"), makeTree()}, wide("list.zip"), BitOutFormat::Zip);
    EXPECT_THAT(exceptions(), testing::ElementsAre(StartsWith("exception(" + std::to_string(EISDIR) +
                                                              ",Cannot compress \"" + path("tree").string() + "\"")));
    EXPECT_FALSE(fixtures::fs::exists(path("list.zip")));
}

// Compress has overloads for one path and for a list, to a file and to a stream. All four archives
// must have the same entries.
TEST_F(CompressionTest, OnePathIsTheSameAsAListOfIt) {
    const std::wstring source = makeTree();
    facade.Compress(source, wide("one.7z"), BitOutFormat::SevenZip);
    facade.Compress(std::vector<std::wstring>{source}, wide("list.7z"), BitOutFormat::SevenZip);
    std::ostringstream single;
    std::ostringstream listed;
    facade.Compress(source, single, BitOutFormat::SevenZip);
    facade.Compress(std::vector<std::wstring>{source}, listed, BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);

    const Listing one = listArchive(path("one.7z"));
    const Listing list = listArchive(path("list.7z"));
    // Three files and two folders. Without this count the comparisons below would also hold
    // between empty lists.
    ASSERT_EQ(one.paths().size(), 5u);
    EXPECT_EQ(one.paths(), list.paths());
    // Equal paths could still hide different data, so the checksums of the entries are compared as
    // well.
    for (const auto& entry : one.items) {
        EXPECT_EQ(entry.at("CRC"), list.entry(entry.at("Path"))->at("CRC"));
    }
    // The tool reads files, so the bytes gathered in the streams are written out first.
    fixtures::writeFile(path("single.7z"), single.str());
    fixtures::writeFile(path("listed.7z"), listed.str());
    EXPECT_EQ(listArchive(path("single.7z")).paths(), one.paths());
    EXPECT_EQ(listArchive(path("listed.7z")).paths(), one.paths());
}

// Both keep the folders, the empty one too.
TEST_F(CompressionTest, FolderFormOfCompressFilesIsCompressDirectory) {
    const std::wstring folder = makeTree();
    fixtures::fs::create_directories(path("tree/empty"));
    facade.compressDirectory(folder, wide("directory.7z"), BitOutFormat::SevenZip);
    facade.compressFiles(folder, wide("files.7z"), BitOutFormat::SevenZip, false, L"*.txt");
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);

    const std::vector<std::string> expected{"a.txt", "empty", "sub", "sub/b.txt", "x.log"};
    EXPECT_EQ(listArchive(path("directory.7z")).paths(), expected);
    EXPECT_EQ(listArchive(path("files.7z")).paths(), expected);
}

// No update mode is set, so this shows the default. Of the two files given, same.txt replaces the
// entry of that path and added.txt is new, while keep.txt stays: three entries, not four.
TEST_F(CompressionTest, DefaultUpdateKeepsOldEntriesAndReplacesSamePaths) {
    makeExisting7z("old.7z");
    facade.Compress({file("same.txt", "new content"), file("added.txt", "added")}, wide("old.7z"),
                    BitOutFormat::SevenZip);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(listArchive(path("old.7z")).paths(), (std::vector<std::string>{"added.txt", "keep.txt", "same.txt"}));
    EXPECT_EQ(entryContent(path("old.7z"), "same.txt"), "new content");
    EXPECT_EQ(entryContent(path("old.7z"), "keep.txt"), "kept");
}

// Appending does not compare paths, so the archive ends up with two entries called same.txt.
TEST_F(CompressionTest, AppendUpdateKeepsEveryOldEntry) {
    makeExisting7z("old.7z");
    facade.setUpdateMode(bit7z::UpdateMode::Append);
    facade.compressFiles({file("same.txt", "new content"), file("added.txt", "added")}, wide("old.7z"),
                         BitOutFormat::SevenZip);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    const Listing listing = listArchive(path("old.7z"));
    EXPECT_EQ(listing.paths(), (std::vector<std::string>{"added.txt", "keep.txt", "same.txt", "same.txt"}));
    // The path now fits two entries and the tool may write both contents one after the other, so
    // the old text is looked for inside the output.
    EXPECT_THAT(entryContent(path("old.7z"), "same.txt"), testing::HasSubstr("old content"));
}

TEST_F(CompressionTest, VolumeSizeWithAllBitsSetMeansOneArchive) {
    // The largest 64-bit value counts as no limit. The missing .001 file below shows that the
    // archive was not written as a first volume.
    facade.setVolumeSize(~std::uint64_t{0});
    facade.compressFiles({file("data.bin", fixtures::randomData(5000))}, wide("all.7z"), BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    EXPECT_TRUE(testArchive(path("all.7z")));
    EXPECT_FALSE(fs::exists(path("all.7z.001")));
}

// Random data does not shrink, so the archive is a little over 5000 bytes: two volumes of 2000 and
// a third with the rest.
TEST_F(CompressionTest, VolumeSizeSplitsTheArchive) {
    const std::string data = fixtures::randomData(5000);
    facade.setVolumeSize(2000);
    facade.Compress(file("data.bin", data), wide("split.7z"), BitOutFormat::SevenZip);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    // The plain name is not used when splitting; the volumes carry it with a number added.
    EXPECT_FALSE(fs::exists(path("split.7z")));
    for (const char* volume : {"split.7z.001", "split.7z.002", "split.7z.003"}) {
        ASSERT_TRUE(fs::exists(path(volume))) << volume;
        // An upper bound, because the last volume is shorter than the others.
        EXPECT_LE(fs::file_size(path(volume)), 2000u);
    }
    // The tool is given the first volume and finds the others by their numbers, so this also
    // proves that they fit together.
    EXPECT_EQ(entryContent(path("split.7z.001"), "data.bin"), data);
}

struct PasswordCase {
    const char* name;
    BitOutFormat format;
    const char* archive;
    bool listsWithoutPassword;  // headers readable without the password
    const char* encrypted;  // the entry's "Encrypted" flag
};

class CompressionPasswords : public CompressionTest, public testing::WithParamInterface<PasswordCase> {};

TEST_P(CompressionPasswords, ApplyOnlyWhereTheFormatTakesThem) {
    const PasswordCase& c = GetParam();
    // ASCII: the engine takes no other password for Zip.
    facade.setCompressPassword(L"s3cret-pw", true);
    facade.Compress(file("secret.txt", "secret data"), wide(c.archive), c.format);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);

    // listArchive passes its default password here, which is a wrong one. With encrypted headers
    // the listing then fails; otherwise the names can be read without the right one.
    EXPECT_EQ(listArchive(path(c.archive)).status == 0, c.listsWithoutPassword);
    const Listing listing = listArchive(path(c.archive), "s3cret-pw");
    ASSERT_EQ(listing.status, 0) << listing.output;
    ASSERT_EQ(listing.items.size(), 1u);
    // The tool does not print this property for every format, and at() would throw where it is
    // missing.
    if (listing.items[0].count("Encrypted")) {
        EXPECT_EQ(listing.items[0].at("Encrypted"), c.encrypted);
    }
    EXPECT_EQ(
        fixtures::sevenZip({"e", "-so", "-bso0", "-bse0", "-bsp0", "-ps3cret-pw", path(c.archive).string()}).output,
        "secret data");
}

INSTANTIATE_TEST_SUITE_P(Formats, CompressionPasswords,
                         testing::Values(PasswordCase{"sevenzip", BitOutFormat::SevenZip, "p.7z", false, "+"},
                                         PasswordCase{"zip", BitOutFormat::Zip, "p.zip", true, "+"},
                                         PasswordCase{"bzip2", BitOutFormat::BZip2, "p.bz2", true, "-"},
                                         PasswordCase{"tar", BitOutFormat::Tar, "p.tar", true, "-"}),
                         [](const testing::TestParamInfo<PasswordCase>& row) { return std::string(row.param.name); });

// The second argument turns header encryption off: the content is still encrypted, but the names
// can be listed with the wrong default password. The password goes beyond ASCII to check its
// conversion on the way to the engine.
TEST_F(CompressionTest, SevenZipWithoutHeaderEncryptionListsWithoutPassword) {
    facade.setCompressPassword(L"pässwörd", false);
    facade.Compress(file("secret.txt", "secret data"), wide("p.7z"), BitOutFormat::SevenZip);
    const Listing listing = listArchive(path("p.7z"));
    ASSERT_EQ(listing.status, 0) << listing.output;
    EXPECT_EQ(listing.items.at(0).at("Encrypted"), "+");
    // Listing succeeded without the password, so only decoding the content can tell a wrong one
    // from the right one.
    EXPECT_FALSE(testArchive(path("p.7z"), "wrong"));
    EXPECT_TRUE(testArchive(path("p.7z"), "pässwörd"));
}

TEST_F(CompressionTest, CreationTimesAreStoredOnlyWhenAsked) {
    const std::wstring source = file("data.txt", "data");
    // Must run before saveCreateTime, since the setting stays on the facade for the calls after
    // it.
    facade.Compress(source, wide("plain.7z"), BitOutFormat::SevenZip);
    facade.saveCreateTime(true);
    facade.Compress(source, wide("times.7z"), BitOutFormat::SevenZip);
    facade.Compress(source, wide("times.zip"), BitOutFormat::Zip);

    // Gives an empty string both when the property is missing and when the tool prints it without
    // a value, so the two count alike as no time stored.
    auto created = [this](const char* archive) {
        const Listing listing = listArchive(path(archive));
        const auto& entry = listing.items.at(0);
        return entry.count("Created") ? entry.at("Created") : std::string();
    };
    EXPECT_EQ(created("plain.7z"), "");
    EXPECT_NE(created("times.7z"), "");
    EXPECT_NE(created("times.zip"), "");
}

TEST_F(CompressionTest, SolidModeReachesTheArchive) {
    // Two files are needed, because a block of a single file is not solid.
    const std::vector<std::wstring> sources{file("a.txt", fixtures::textData(3000, 1)),
                                            file("b.txt", fixtures::textData(3000, 2))};
    // Stored entries form no blocks at all, so compress them.
    facade.setCompressionLevel(bit7z::BitCompressionLevel::Normal);
    // Made before the mode is switched on, so it shows the default: each file in a block of its
    // own.
    facade.Compress(sources, wide("loose.7z"), BitOutFormat::SevenZip);
    facade.setSolidMode(true);
    facade.Compress(sources, wide("solid.7z"), BitOutFormat::SevenZip);
    EXPECT_EQ(listArchive(path("loose.7z")).archive.at("Solid"), "-");
    EXPECT_EQ(listArchive(path("solid.7z")).archive.at("Solid"), "+");
}

TEST_F(CompressionTest, StreamReceivesTheWholeArchive) {
    std::ostringstream stream;
    // Mixes a file with a folder. The top-level a.txt and tree/a.txt share a file name but not a
    // path, so both must be present.
    facade.Compress({file("a.txt", "alpha"), makeTree()}, stream, BitOutFormat::SevenZip);
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    fixtures::writeFile(path("stream.7z"), stream.str());
    EXPECT_EQ(listArchive(path("stream.7z")).paths(),
              (std::vector<std::string>{"a.txt", "tree", "tree/a.txt", "tree/sub", "tree/sub/b.txt", "tree/x.log"}));
}

// The buffer is read as an archive and its entries are packed anew, once into a buffer and once
// into a file. Both results must hold the same two entries.
TEST_F(CompressionTest, BufferIsRewrittenAsAnArchiveOfTheFormat) {
    file("in/one.txt", "one");
    file("in/two.txt", "two");
    ASSERT_EQ(fixtures::sevenZip({"a", "-tzip", path("in.zip").string(), "one.txt", "two.txt"}, path("in")).status, 0);
    const std::vector<unsigned char> input = fixtures::readBytes(path("in.zip"));

    // Has to be empty before the call; a buffer with content is refused.
    std::vector<unsigned char> output;
    facade.CompressStream(input, output, BitOutFormat::Zip);
    facade.CompressStream(input, wide("file.zip"), BitOutFormat::Zip);
    std::vector<unsigned char> empty;
    // No input at all is not an error: the result is a valid archive without entries, which the
    // tool lists with status 0.
    facade.CompressStream({}, empty, BitOutFormat::SevenZip);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    fixtures::writeFile(path("buffer.zip"), output);
    const std::vector<std::string> expected{"one.txt", "two.txt"};
    EXPECT_EQ(listArchive(path("buffer.zip")).paths(), expected);
    EXPECT_EQ(entryContent(path("buffer.zip"), "two.txt"), "two");
    EXPECT_EQ(listArchive(path("file.zip")).paths(), expected);
    fixtures::writeFile(path("empty.7z"), empty);
    const Listing nothing = listArchive(path("empty.7z"));
    EXPECT_EQ(nothing.status, 0) << nothing.output;
    EXPECT_TRUE(nothing.items.empty());
}

}  // namespace

// A file removed after the walk: named in one report; with setSkipUnreadable the others are
// stored, without it nothing is written.
TEST_F(CompressionTest, AFileGoneAfterTheWalkIsNamedAndLeftOutOnlyWhenAsked) {
    for (const bool skip : {false, true}) {
        const std::wstring tree = makeTree();
        facade.setSkipUnreadable(skip);
        facade.SetFileNameCurOperatorCallback([&](const std::wstring& name) {
            if (name == L"tree\\a.txt") {
                fs::remove(path("tree/x.log"));
            }
        });
        facade.Compress(tree, wide("tree.7z"), BitOutFormat::SevenZip);
        const std::string named = "Cannot read \"" + path("tree/x.log").string() + "\": No such file or directory";
        ASSERT_EQ(exceptions().size(), 1u) << testing::PrintToString(recorder.calls);
        EXPECT_NE(exceptions()[0].find(named), std::string::npos) << exceptions()[0];
        if (skip) {
            EXPECT_EQ(listArchive(path("tree.7z")).paths(),
                      (std::vector<std::string>{"tree", "tree/a.txt", "tree/sub", "tree/sub/b.txt"}));
        } else {
            EXPECT_FALSE(fs::exists(path("tree.7z")));
        }
        recorder.calls.clear();
        fs::remove_all(path("tree"));
    }
}

// The engine's writers report from their worker threads (zip's progress, 7z's file names); the
// host sees every callback on its own thread all the same.
TEST_F(CompressionTest, EveryCallbackIsMadeOnTheHostsThread) {
    for (int number = 0; number < 12; ++number) {
        file("many/f" + std::to_string(number) + ".bin", fixtures::randomData(600000, number + 1));
    }
    for (const auto& [format, archive] :
         {std::pair{BitOutFormat::Zip, "t.zip"}, std::pair{BitOutFormat::SevenZip, "t.7z"}}) {
        const std::thread::id host = std::this_thread::get_id();
        int calls = 0;
        int elsewhere = 0;
        auto note = [&] {
            ++calls;
            elsewhere += std::this_thread::get_id() == host ? 0 : 1;
        };
        facade.SetProgressCallback([&](double) {
            note();
            return true;
        });
        facade.SetFileNameCurOperatorCallback([&](const std::wstring&) { note(); });
        facade.SetTotalSizeCallback([&](std::uint64_t) { note(); });
        facade.setCompressionLevel(bit7z::BitCompressionLevel::Normal);
        facade.Compress(wide("many"), wide(archive), format);
        EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
        EXPECT_GT(calls, 12) << archive;
        EXPECT_EQ(elsewhere, 0) << archive;
    }
}
