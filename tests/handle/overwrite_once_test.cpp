// The overwrite callback is read once per operation: one that the host removes or replaces
// from inside answers for the rest of the run, and the change applies from the next one.
#include "handle_support.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using handle_tests::HostTest;

class OverwriteOnce : public HostTest {
protected:
    OverwriteOnce() {
        file("new/a.txt", "new a");
        file("new/b.txt", "new b");
        file("new/c.txt", "new c");
        EXPECT_EQ(fixtures::sevenZip({"a", path("new.7z").string(), "a.txt", "b.txt", "c.txt"}, path("new")).status, 0);
    }
    void oldFiles() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            file(std::string("out/") + name, "old");
        }
    }
    std::string content(const std::string& name) const { return fixtures::readFile(path("out/" + name)); }
};

TEST_F(OverwriteOnce, ACallbackThatRemovesItselfAnswersForTheRestOfTheRun) {
    oldFiles();
    int asked = 0;
    facade.SetOverwriteCallback([&](const std::wstring&, const std::wstring&) {
        ++asked;
        facade.SetOverwriteCallback({});
        return OverwriteAnswer::Skip;
    });
    facade.Extract(wide("new.7z"), wide("out"));
    EXPECT_EQ(asked, 3);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        EXPECT_EQ(content(name), "old") << name;
    }
    // Removed for the next run: files are replaced.
    facade.Extract(wide("new.7z"), wide("out"));
    EXPECT_EQ(content("b.txt"), "new b");
}

TEST_F(OverwriteOnce, AReplacementInstalledFromInsideServesTheNextRun) {
    oldFiles();
    int first = 0;
    int second = 0;
    facade.SetOverwriteCallback([&](const std::wstring&, const std::wstring&) {
        ++first;
        facade.SetOverwriteCallback([&](const std::wstring&, const std::wstring&) {
            ++second;
            return OverwriteAnswer::Replace;
        });
        return OverwriteAnswer::Skip;
    });
    facade.Extract(wide("new.7z"), wide("out"));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);
    facade.Extract(wide("new.7z"), wide("out"));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(content("c.txt"), "new c");
}

}  // namespace
