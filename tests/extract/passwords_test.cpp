// How each extraction gets the password of an encrypted archive.
#include "extract/extract_support.h"

#include <sstream>

namespace extract_test {
namespace {

using fixtures::readFile;

class PasswordTest : public ExtractTest {
protected:
    const Entries files = {{"a.txt", "alpha secret"}};
    // Entry data encrypted, listing in the clear.
    fs::path encrypted = sevenZipArchive("locked.7z", files, {"-psecret"});
};

TEST_F(PasswordTest, StoredPasswordIsUsedWithoutAskingTheHost) {
    delegate.setUnCompressPassword(L"secret");
    delegate.Extract(w(encrypted), w(dir / "out"));
    EXPECT_EQ(recorder.count("password("), 0u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "out"), files);
}

// The probe asks before any report of the extraction, once; the answer serves later calls.
TEST_F(PasswordTest, ProbeAsksTheHostOnceAndKeepsTheAnswer) {
    recorder.passwords = {L"secret"};
    delegate.Extract(w(encrypted), w(dir / "out"));
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "password(false,)");
    EXPECT_EQ(recorder.count("password("), 1u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    // The integrity test reports nothing: the one total is the extraction's.
    EXPECT_EQ(recorder.count("total("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(fixtures::snapshot(dir / "out"), files);

    recorder.calls.clear();
    delegate.Extract(w(encrypted), w(dir / "again"));
    EXPECT_EQ(recorder.count("password("), 0u);
    EXPECT_EQ(fixtures::snapshot(dir / "again"), files);
}

TEST_F(PasswordTest, WrongAnswerIsReportedAndKept) {
    recorder.passwords = {L"wrong"};
    delegate.Extract(w(encrypted), w(dir / "out"));
    const auto first = recorder.only("exception(");
    ASSERT_EQ(first.size(), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.calls.back(), first.front());
    EXPECT_EQ(first.front().find(stagedFailure), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out/a.txt"));

    // The wrong answer is now the stored password: used directly, failing with the same
    // error number (the text names the extraction now, not the probe's test).
    recorder.calls.clear();
    delegate.Extract(w(encrypted), w(dir / "out"));
    EXPECT_EQ(recorder.count("password("), 0u);
    const auto second = recorder.only("exception(");
    ASSERT_EQ(second.size(), 1u) << testing::PrintToString(recorder.calls);
    const auto code = [](const std::string& report) { return report.substr(0, report.find(',')); };
    EXPECT_EQ(code(second.front()), code(first.front()));
    EXPECT_TRUE(second.front().ends_with("," + encrypted.string() + ")")) << second.front();
    EXPECT_FALSE(fs::exists(dir / "out/a.txt"));
}

// Stored data under a wrong key decodes to garbage that only the checksum refuses: the
// direct forms must not leave it behind as the entry.
TEST_F(PasswordTest, WrongStoredPasswordLeavesNoGarbageFile) {
    const fs::path stored = sevenZipArchive("stored.7z", files, {"-psecret", "-mx0"});
    delegate.setUnCompressPassword(L"wrong");
    delegate.Extract(w(stored), w(dir / "whole"));
    delegate.ExtractItems(w(stored), {0}, w(dir / "chosen"));
    EXPECT_EQ(recorder.count("exception("), 2u) << testing::PrintToString(recorder.calls);
    EXPECT_FALSE(fs::exists(dir / "whole/a.txt"));
    EXPECT_FALSE(fs::exists(dir / "chosen/a.txt"));
}

TEST_F(PasswordTest, BufferProbeAsksOnceBeforeAnyReport) {
    recorder.passwords = {L"secret"};
    std::vector<unsigned char> buffer;
    delegate.Extract(w(encrypted), buffer, 0);
    ASSERT_FALSE(recorder.calls.empty());
    EXPECT_EQ(recorder.calls.front(), "password(false,)");
    EXPECT_EQ(recorder.count("password("), 1u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.count("total("), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(buffer, fixtures::toBytes("alpha secret"));
}

// With a FilePassword callback installed, the probe answers with the stored password itself.
TEST_F(PasswordTest, BufferProbeUsesStoredPasswordWithoutAsking) {
    delegate.setUnCompressPassword(L"secret");
    std::vector<unsigned char> buffer;
    delegate.Extract(w(encrypted), buffer, 0);
    EXPECT_EQ(recorder.count("password("), 0u);
    EXPECT_EQ(recorder.count("exception("), 0u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(buffer, fixtures::toBytes("alpha secret"));
}

// The probe of the buffer form hears the stored password only through the FilePassword
// callback; without one it fails before anything reaches the buffer.
TEST_F(PasswordTest, BufferProbeWithoutPasswordCallbackFailsDespiteStoredPassword) {
    delegate.SetFilePasswordCallback({});
    delegate.setUnCompressPassword(L"secret");
    std::vector<unsigned char> buffer{7};
    delegate.Extract(w(encrypted), buffer, 0);
    const auto reports = recorder.only("exception(-1,");
    ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(recorder.calls);
    EXPECT_EQ(recorder.calls, reports);
    EXPECT_EQ(buffer, std::vector<unsigned char>{7});
}

// The stream, map and selective forms keep the password the host stored and use it.
TEST_F(PasswordTest, StoredPasswordServesStreamMapAndSelectiveForms) {
    delegate.SetFilePasswordCallback({});
    delegate.setUnCompressPassword(L"secret");
    const fs::path out = dir / "out";
    std::ostringstream stream;
    std::map<std::wstring, std::vector<unsigned char>> map;
    std::vector<unsigned char> buffer;

    const std::vector<std::pair<std::string, std::function<bool()>>> operations = {
        {"stream",
         [&] {
             delegate.Extract(w(encrypted), stream, 0);
             return stream.str() == "alpha secret";
         }},
        {"map",
         [&] {
             delegate.Extract(w(encrypted), map);
             return map.size() == 1 && map.begin()->second.size() == 12;
         }},
        {"matching to folder",
         [&] {
             delegate.ExtractMatching(w(encrypted), L"*.txt", w(out / "m"), bit7z::FilterPolicy::Include);
             return readFile(out / "m/a.txt") == "alpha secret";
         }},
        {"matching to buffer",
         [&] {
             delegate.ExtractMatching(w(encrypted), L"a.txt", buffer, bit7z::FilterPolicy::Include);
             return buffer == fixtures::toBytes("alpha secret");
         }},
        {"items",
         [&] {
             delegate.ExtractItems(w(encrypted), {0}, w(out / "i"));
             return readFile(out / "i/a.txt") == "alpha secret";
         }},
    };
    for (const auto& [name, operation] : operations) {
        recorder.calls.clear();
        EXPECT_TRUE(operation()) << name;
        EXPECT_EQ(recorder.count("exception("), 0u) << name << testing::PrintToString(recorder.calls);
    }
}

}  // namespace
}  // namespace extract_test
