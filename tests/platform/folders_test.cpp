#include "platform/folders.h"

#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"

#include <gtest/gtest.h>

namespace platform = arcbridge::platform;
using fixtures::TempDir;

namespace {

// A home folder of its own, with no desktop or cache settings from the environment.
struct Home {
    // Must stay the first member: members are initialised in order, and home reads dir.path().
    TempDir dir;
    ScopedEnvironment home{"HOME", dir.path().string()};
    ScopedEnvironment desktop{"XDG_DESKTOP_DIR", std::nullopt};
    ScopedEnvironment cache{"XDG_CACHE_HOME", std::nullopt};

    // Joins plain text, so below must bring its own slash; an empty below gives the home folder
    // with no slash at the end.
    std::wstring path(const std::string& below = "") const { return fixtures::wide(dir.path().string() + below); }
    void userDirs(const std::string& content) const { fixtures::writeFile(dir / ".config/user-dirs.dirs", content); }
};

}  // namespace

TEST(DesktopFolder, FallsBackToDesktopUnderHome) {
    Home home;
    EXPECT_EQ(platform::desktopFolder(), home.path("/Desktop"));
    // A file that exists but has no desktop entry must lead to the same default as no file.
    home.userDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    EXPECT_EQ(platform::desktopFolder(), home.path("/Desktop"));
}

TEST(DesktopFolder, EnvironmentComesFirstWhenAbsolute) {
    Home home;
    home.userDirs("XDG_DESKTOP_DIR=\"$HOME/FromFile\"\n");
    {
        // The slash at the end is dropped from the answer.
        ScopedEnvironment desktop("XDG_DESKTOP_DIR", "/srv/desk/");
        EXPECT_EQ(platform::desktopFolder(), L"/srv/desk");
    }
    // A relative value is passed over, and the search goes on to the file, not straight to the
    // default. Declared after home, this override is undone first.
    ScopedEnvironment relative("XDG_DESKTOP_DIR", "desk");
    EXPECT_EQ(platform::desktopFolder(), home.path("/FromFile"));
}

TEST(DesktopFolder, ReadsTheUserDirsFile) {
    struct Case {
        std::string content;
        std::string expected;  // "~" stands for the home folder
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "~/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/data/Bureau\"\n", "/data/Bureau"},
        {"XDG_DESKTOP_DIR=\"$HOME/桌面\"\n", "~/桌面"},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n", "~/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", "~"},
        {"XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n", "~/two"},
        {"#XDG_DESKTOP_DIR=\"$HOME/commented\"\n", "~/Desktop"},
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", "~/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOMEX/desk\"\n", "~/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/unterminated\n", "~/Desktop"},
    };
    for (const auto& c : cases) {
        Home home;
        home.userDirs(c.content);
        std::wstring expected =
            c.expected.front() == '~' ? home.path(c.expected.substr(1)) : fixtures::wide(c.expected);
        EXPECT_EQ(platform::desktopFolder(), expected) << c.content;
    }
}

TEST(DesktopFolder, EmptyWithoutAHome) {
    ScopedEnvironment desktop("XDG_DESKTOP_DIR", std::nullopt);
    // HOME unset, empty and relative all count as having no home.
    for (const auto& value :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/home")}) {
        ScopedEnvironment home("HOME", value);
        EXPECT_EQ(platform::desktopFolder(), L"");
    }
}

TEST(CacheFolder, EnvironmentThenHome) {
    Home home;
    EXPECT_EQ(platform::cacheFolder(), home.path("/.cache"));
    {
        ScopedEnvironment cache("XDG_CACHE_HOME", "/var/cache/me/");
        EXPECT_EQ(platform::cacheFolder(), L"/var/cache/me");
    }
    // A relative cache setting is ignored as well, and here the default under HOME is next in
    // line.
    ScopedEnvironment relative("XDG_CACHE_HOME", "cache");
    EXPECT_EQ(platform::cacheFolder(), home.path("/.cache"));
}

TEST(CacheFolder, EmptyWithoutAHome) {
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
    for (const auto& value : {std::optional<std::string>(), std::optional<std::string>("relative/home")}) {
        ScopedEnvironment home("HOME", value);
        EXPECT_EQ(platform::cacheFolder(), L"");
    }
}
