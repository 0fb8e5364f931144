#include "platform/path_helpers.h"

#include "fixtures/fixtures.h"
#include "fixtures/scoped_environment.h"

#include <gtest/gtest.h>

TEST(FileBaseName, CutsTheLastExtensionOfTheFileName) {
    struct Case {
        std::wstring path;
        std::wstring expected;
    } cases[] = {
        {L"/a/data.7z", L"data"},
        {L"/a/data", L"data"},
        {L"x.tgz", L"x"},
        {L"my.docs.doc", L"my.docs"},
        {L"/a/archive.tar.gz", L"archive.tar"},
        {L"backup.zip.zip", L"backup.zip"},
        {L"/dir.old/file", L"file"},  // a dot in a folder name is not an extension
        {L"/a/名字.rar", L"名字"},
        {L"/a/name.", L"name"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileBaseName(c.path), c.expected) << fixtures::narrow(c.path);
    }
}

TEST(CommonAppDataFolder, IsTheCacheRootEndingInASlash) {
    {
        ScopedEnvironment cache("XDG_CACHE_HOME", "/var/cache/me");
        EXPECT_EQ(commonAppDataFolder(), L"/var/cache/me/");
    }
    {
        ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
        ScopedEnvironment home("HOME", "/home/someone");
        EXPECT_EQ(commonAppDataFolder(), L"/home/someone/.cache/");
    }
    ScopedEnvironment cache("XDG_CACHE_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(commonAppDataFolder(), L"/");
}

TEST(TrimChars, CutsCharactersOfTheSetFromBothEnds) {
    struct Case {
        std::wstring text;
        std::wstring set;
        std::wstring expected;
    } cases[] = {
        {L"  name  ", L"", L"  name  "},    {L"   ", L" ", L""}, {L"xxa x bxx", L"x", L"a x b"},
        {L" \t\tname \t", L" \t", L"name"}, {L"", L" ", L""},    {L"name", L" ", L"name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimChars(c.text, c.set), c.expected) << fixtures::narrow(c.text);
    }
}

TEST(TrimBlanks, OnePassPerKindInOrder) {
    struct Case {
        std::wstring text;
        std::wstring expected;
    } cases[] = {
        {L"\t a \t", L" a "},  // the space pass runs before the tabs are gone
        {L"\t name", L" name"},       {L" \tname", L"name"},
        {L"\r\nname\r\n", L"name\r"},  // the carriage return behind the line feed survives
        {L" \t\r\nname", L"name"},    {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.expected) << testing::PrintToString(fixtures::narrow(c.text));
    }
}
