// The facade as the host sees it: the no-handle rule, shared handles and parameter resets.
#include "handle_support.h"

#include "handle_archive_listing.h"
#include "session/process_settings.h"

#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using handle_tests::HostTest;
using handle_tests::listArchive;

// Cast straight from the number 1, where the other facades here pass HandleBit7z. A facade built
// with this value must hold no handle, which shows below as a null get7zLib().
constexpr auto kNoHandle = static_cast<Bit7ZHandleType>(1);

class FacadeTest : public HostTest {};

// Covers setters, queries, compression and extraction in turn. Each query must give its neutral
// result (null, zero, false or untouched outputs), and nothing may reach a callback, a buffer or
// the disk.
TEST_F(FacadeTest, WithoutHandleEveryMemberDoesNothing) {
    const std::wstring source = file("data.txt", "payload");
    // A real archive and a real source file exist, so the calls below have valid input and do
    // nothing because the handle is absent, not because a path is wrong.
    ASSERT_EQ(fixtures::sevenZip({"a", path("real.7z").string(), path("data.txt").string()}).status, 0);
    const std::wstring archive = wide("real.7z");
    const std::wstring out = wide("out");

    Bit7zDelegate inert(L"inert-app", kNoHandle);
    fixtures::Recorder silent;
    silent.installOn(inert);
    // Without a handle there is nothing for the setters to write to.
    inert.clearParam();
    inert.setDefaultParam();
    inert.setCancleStype(true);
    inert.setCompressionLevel(bit7z::BitCompressionLevel::Ultra);
    inert.setUpdateMode(bit7z::UpdateMode::None);
    inert.setSolidMode(true);
    inert.setCompressPassword(L"pw", true);
    inert.setUnCompressPassword(L"pw");
    inert.setVolumeSize(1);
    inert.saveCreateTime(true);

    // The folder name is read through a free function, not through the facade. The fixture's own
    // facade was built earlier with another name, so the constructor must have stored this one
    // even though it got no handle.
    EXPECT_EQ(appFolderName(), L"inert-app");
    EXPECT_EQ(inert.get7zLib(), nullptr);
    EXPECT_EQ(inert.getInFormat(), nullptr);
    EXPECT_EQ(inert.GetArchiveSize(archive, BitOutFormat::SevenZip), 0u);
    // The out-parameters start with recognisable values. Zero or an empty string would not show
    // whether the call had written its own defaults over them.
    std::wstring name = L"untouched";
    std::uint32_t index = 77;
    inert.GetMaxFileInfo(archive, BitOutFormat::SevenZip, name, index);
    EXPECT_EQ(name, L"untouched");
    EXPECT_EQ(index, 77u);
    EXPECT_FALSE(inert.VerifyArchivePassword(archive, &bit7z::BitFormat::SevenZip, L"", true, 3));
    EXPECT_FALSE(inert.loopCheckHeadPassword(archive, &bit7z::BitFormat::SevenZip, L""));
    inert.CheckFileHeadPassword(archive, &bit7z::BitFormat::SevenZip, L"");

    inert.Compress(source, wide("new.7z"), BitOutFormat::SevenZip);
    inert.compressFiles({source}, wide("new.zip"), BitOutFormat::Zip);
    // The empty relative path names the test folder itself, which has files in it, so a
    // compression that did run would have something to pack.
    inert.compressDirectory(wide(""), wide("new.tar"), BitOutFormat::Tar);
    std::ostringstream stream;
    inert.Compress(source, stream, BitOutFormat::SevenZip);
    std::vector<unsigned char> bytes;
    inert.CompressStream({}, bytes, BitOutFormat::SevenZip);
    inert.Extract(archive, out);
    inert.Extractex(archive, out, out);
    inert.ExtractMatching(archive, L"*", out, bit7z::FilterPolicy::Include);
    inert.ExtractItems(archive, {0}, out);
    inert.ExtractLift(archive, out, BitOutFormat::SevenZip);
    inert.Extract(archive, bytes, 0);
    std::map<std::wstring, std::vector<unsigned char>> entries;
    inert.Extract(archive, entries);

    EXPECT_TRUE(silent.calls.empty());
    EXPECT_TRUE(stream.str().empty());
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(entries.empty());
    // Any of new.7z, new.zip, new.tar or out would raise this count above 2, so one check covers
    // all the calls that name an output on disk.
    EXPECT_EQ(fixtures::snapshot(dir.path()).size(), 2u);  // data.txt and real.7z only
}

// A host callback that keeps a token alive for as long as the handle holding it lives.
std::weak_ptr<int> installToken(Bit7zDelegate& facade) {
    // The local pointer dies on return, which leaves the copy captured by the callback as the only
    // strong reference. The returned weak pointer therefore expires exactly when that callback is
    // destroyed or replaced.
    auto token = std::make_shared<int>(0);
    facade.SetFileNameDoneExCallback([token](bool) {});
    return token;
}

TEST_F(FacadeTest, CopiesShareOneHandleThatOutlivesTheLastOfThem) {
    std::weak_ptr<int> token;
    // Starts with a handle of its own, which the assignment below replaces with the one that
    // original holds. It lives outside the block so that it can outlast the other two facades.
    auto copy = std::make_unique<Bit7zDelegate>(L"copy-app", Bit7ZHandleType::HandleBit7z);
    {
        Bit7zDelegate original(L"copy-app", Bit7ZHandleType::HandleBit7z);
        token = installToken(original);
        *copy = original;
        // Copy construction is checked next to the copy assignment above, and both must lead to
        // the same handle and so to the same library binding.
        Bit7zDelegate second(original);
        EXPECT_EQ(second.get7zLib(), original.get7zLib());
        // A callback installed through one copy is the one every copy's operations call.
        second.SetExceptionCallback(recorder.exception());
    }
    EXPECT_FALSE(token.expired());

    // GZip holds a single file, so two inputs must fail. The failure is reported through the
    // callback that second installed, although second and original are already destroyed.
    copy->Compress({file("a.txt", "a"), file("b.txt", "b")}, wide("two.gz"), BitOutFormat::GZip);
    ASSERT_EQ(exceptions().size(), 1u);

    // This was the last facade on the handle, so the handle goes, and the callback and its token
    // go with it.
    copy.reset();
    EXPECT_TRUE(token.expired());
}

TEST_F(FacadeTest, CopyAssignmentReleasesTheHandleItReplaces) {
    // Only the fixture's facade holds this handle. Assigning over it must therefore destroy the
    // handle at once, together with the callback that keeps the token.
    const std::weak_ptr<int> replaced = installToken(facade);
    const Bit7zDelegate other(L"other-app", Bit7ZHandleType::HandleBit7z);
    facade = other;
    EXPECT_TRUE(replaced.expired());

    // Self-assignment keeps the handle.
    const std::weak_ptr<int> kept = installToken(facade);
    facade = *&facade;
    EXPECT_FALSE(kept.expired());
}

// The parameter is a pointer to a member function, so the same body runs once for each reset
// method and holds both to the same result.
class ResetTest : public HostTest, public testing::WithParamInterface<void (Bit7zDelegate::*)()> {};

TEST_P(ResetTest, RestoresDefaultParametersAndKeepsCallbacks) {
    file("old.txt", "old entry");
    // The archive has to exist before the facade compresses into it, because the default update
    // mode shows only in old.txt still being listed beside added.txt.
    ASSERT_EQ(fixtures::sevenZip({"a", "old.7z", "old.txt"}, dir.path()).status, 0);
    const std::wstring added = file("added.txt", fixtures::textData(3000));

    facade.setCompressPassword(L"secret", true);
    facade.setUpdateMode(bit7z::UpdateMode::None);
    facade.setCompressionLevel(bit7z::BitCompressionLevel::Ultra);
    facade.setSolidMode(true);
    // A volume size that survived the reset would split the output and leave old.7z.001, which is
    // looked for below. Level 0 stores the 3000 characters unpacked, well over one 1000-byte
    // volume.
    facade.setVolumeSize(1000);
    facade.saveCreateTime(true);
    (facade.*GetParam())();

    // Default update mode 2 adds to the existing archive; no password, no volumes, level 0.
    facade.Compress(added, wide("old.7z"), BitOutFormat::SevenZip);

    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
    // An empty exception list would also result if the reset had dropped the callbacks. Recorded
    // progress shows that they are still installed.
    EXPECT_GT(recorder.count("progress("), 0u);
    EXPECT_FALSE(std::filesystem::exists(path("old.7z.001")));
    const handle_tests::Listing listing = listArchive(path("old.7z"));
    ASSERT_EQ(listing.status, 0) << listing.output;
    EXPECT_EQ(listing.paths(), (std::vector<std::string>{"added.txt", "old.txt"}));
    const auto* entry = listing.entry("added.txt");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->at("Encrypted"), "-");
    // Copy is the 7z method that stores data without compressing it, so the Ultra level set above
    // did not survive.
    EXPECT_EQ(entry->at("Method"), "Copy");
    EXPECT_EQ(entry->count("Created"), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothNames, ResetTest,
                         testing::Values(&Bit7zDelegate::clearParam, &Bit7zDelegate::setDefaultParam),
                         [](const testing::TestParamInfo<void (Bit7zDelegate::*)()>& row) {
                             return std::string(row.index == 0 ? "clearParam" : "setDefaultParam");
                         });

// The stop request is seen by the interactive extraction even without a Progress callback,
// which is how the host cancels before a run; a reset withdraws it.
TEST_F(FacadeTest, CancelRequestStopsTheNextInteractiveRunUntilWithdrawn) {
    file("src/data.txt", "data");
    // Runs inside src so that the entry is stored as data.txt without a folder, which is where
    // runInto looks for it.
    ASSERT_EQ(fixtures::sevenZip({"a", path("in.7z").string(), "data.txt"}, path("src")).status, 0);
    facade.SetProgressCallback({});
    recorder.decisionDefault = 3;  // every entry into outDir
    // Each call gets a folder of its own, so a data.txt found there can only come from that run
    // and not from an earlier one.
    auto runInto = [this](const std::string& out) {
        facade.Extractex(wide("in.7z"), wide(out), wide("alt"));
        return fs::exists(path(out + "/data.txt"));
    };

    facade.setCancleStype(true);
    EXPECT_FALSE(runInto("cancelled"));
    // No item was offered to the host either, so the stop took effect before the first decision
    // was asked for.
    EXPECT_EQ(recorder.count("item("), 0u);

    facade.setCancleStype(false);
    EXPECT_TRUE(runInto("resumed"));

    facade.setCancleStype(true);
    // Here the reset alone withdraws the request, with no setCancleStype(false) before the run.
    facade.clearParam();
    EXPECT_TRUE(runInto("after-reset"));
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

TEST_F(FacadeTest, ResetForgetsTheLastExtractionButKeepsTheBinding) {
    file("src/data.txt", "data");
    ASSERT_EQ(fixtures::sevenZip({"a", "-ppw", path("in.7z").string(), "data.txt"}, path("src")).status, 0);
    // With the password stored beforehand the extraction has no need to ask, hence the count of
    // zero below. That makes the single request after the reset meaningful.
    facade.setUnCompressPassword(L"pw");
    facade.Extract(wide("in.7z"), wide("first"));
    ASSERT_NE(facade.getInFormat(), nullptr);
    EXPECT_EQ(facade.getInFormat()->value(), bit7z::BitFormat::SevenZip.value());
    EXPECT_EQ(recorder.count("password("), 0u);
    bit7z::Bit7zLibrary* const binding = facade.get7zLib();

    facade.clearParam();

    EXPECT_EQ(facade.getInFormat(), nullptr);
    EXPECT_EQ(facade.get7zLib(), binding);
    // The stored password is gone, so the next extraction has to ask for one.
    recorder.passwords = {L"pw"};
    facade.Extract(wide("in.7z"), wide("second"));
    EXPECT_EQ(recorder.count("password("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::readFile(path("second/data.txt")), "data");
    EXPECT_TRUE(exceptions().empty()) << testing::PrintToString(recorder.calls);
}

TEST_F(FacadeTest, EmptyCallableUninstallsTheCallback) {
    facade.SetProgressCallback({});
    facade.SetTotalSizeCallback({});
    facade.Compress(file("a.txt", fixtures::textData(2000)), wide("a.7z"), BitOutFormat::SevenZip);
    EXPECT_EQ(recorder.count("progress("), 0u);
    EXPECT_EQ(recorder.count("total("), 0u);
    // The archive must be sound, so the zero counts come from a compression that ran to its end
    // without callbacks and not from one that never started.
    EXPECT_TRUE(handle_tests::testArchive(path("a.7z")));
}

}  // namespace
