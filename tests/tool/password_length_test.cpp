// A password typed on the terminal is taken whole or refused with a message: the terminal's
// line editing keeps 4095 bytes of a line and drops the rest without a word.
#include "tool_support.h"

namespace tooltest {
namespace {

using PasswordLength = ToolTest;

const std::string kRefusal = "arcbridge: the password is longer than 4094 bytes, the most a terminal line holds whole";

// ZipCrypto derives no key, so even a long password costs nothing to check; a cut one fails.
void makeZipCryptoArchive(const fs::path& archive, const std::string& password) {
    ASSERT_EQ(fixtures::sevenZip({"a", "-tzip", "-mem=ZipCrypto", "-p" + password, archive.string(), "sample"},
                                 archive.parent_path())
                  .status,
              0);
}

// The fault: a longer line was cut to 4095 bytes, and the archive made with what was left.
TEST_F(PasswordLength, TerminalRefusesANewPasswordItMayHaveCut) {
    for (const std::size_t length : {4095u, 5000u}) {
        TerminalSession compress({"compress", "-p", path("new.7z"), "sample"}, dir.path());
        ASSERT_TRUE(compress.expect("New password for")) << compress.output();
        compress.sendLine(std::string(length, 'k'));
        ASSERT_TRUE(compress.expect(kRefusal, std::chrono::seconds(10))) << compress.output();
        EXPECT_EQ(compress.wait(), 1) << length;
        EXPECT_EQ(compress.output().find("Repeat"), std::string::npos) << length;
        EXPECT_FALSE(fs::exists(dir / "new.7z")) << length;
    }
}

TEST_F(PasswordLength, TerminalTakesTheLongestWholeLineAndRefusesOneMore) {
    const std::string longest(4094, 'k');
    makeZipCryptoArchive(dir / "longest.zip", longest);
    TerminalSession taken({"extract", path("longest.zip"), path("out")});
    ASSERT_TRUE(taken.expect("Password for")) << taken.output();
    taken.sendLine(longest);
    EXPECT_EQ(taken.wait(), 0) << taken.output();
    expectSampleIn("out");

    const std::string longer(4095, 'k');
    makeZipCryptoArchive(dir / "longer.zip", longer);
    TerminalSession refused({"extract", path("longer.zip"), path("refused")});
    ASSERT_TRUE(refused.expect("Password for")) << refused.output();
    refused.sendLine(longer);
    EXPECT_EQ(refused.wait(), 1) << refused.output();
    EXPECT_NE(refused.output().find(kRefusal), std::string::npos) << refused.output();
    EXPECT_EQ(refused.output().find("Wrong password"), std::string::npos) << refused.output();
    EXPECT_FALSE(fs::exists(dir / "refused" / "sample" / "a.txt"));
}

}  // namespace
}  // namespace tooltest
