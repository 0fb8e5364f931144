// The worked examples of path_parts.h, the one definition of each rule.
#include "platform/path_parts.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace platform = arcbridge::platform;

namespace {

TEST(PathParts, FileNameFolderAndLastComponent) {
    struct Case {
        std::wstring path;
        std::wstring name;
        std::wstring folder;
        std::wstring component;
    } cases[] = {
        {L"/foo/bar.txt", L"bar.txt", L"/foo/", L"bar.txt"},
        {L"/foo/", L"", L"/foo/", L""},
        {L"/bar.txt", L"bar.txt", L"/", L"bar.txt"},
        {L"bar.txt", L"bar.txt", L"", L"bar.txt"},
        // "\" separates only the engine's item paths.
        {L"a\\b.txt", L"a\\b.txt", L"", L"b.txt"},
        {L"dir/sub\\a.txt", L"sub\\a.txt", L"dir/", L"a.txt"},
        {L"dir\\", L"dir\\", L"", L""},
        {L"/名字/文件.txt", L"文件.txt", L"/名字/", L"文件.txt"},
        {L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        EXPECT_EQ(platform::fileName(c.path), c.name);
        EXPECT_EQ(platform::folderPart(c.path), c.folder);
        EXPECT_EQ(platform::lastComponent(c.path), c.component);
        // The narrow forms read UTF-8 paths by the same rule.
        const std::string narrow = platform::toUtf8(c.path);
        EXPECT_EQ(platform::fileName(narrow), platform::toUtf8(c.name));
        EXPECT_EQ(platform::folderPart(narrow), platform::toUtf8(c.folder));
    }
}

TEST(PathParts, TrailingSlashIsAddedOnce) {
    EXPECT_EQ(platform::withTrailingSlash(L"/out"), L"/out/");
    EXPECT_EQ(platform::withTrailingSlash(L"/out/"), L"/out/");
    EXPECT_EQ(platform::withTrailingSlash(L""), L"/");
    EXPECT_EQ(platform::withTrailingSlash(std::string_view("/out")), "/out/");
    EXPECT_EQ(platform::withTrailingSlash(std::string_view("/out/")), "/out/");
    EXPECT_EQ(platform::withTrailingSlash(std::string_view()), "/");
}

// The file-name and the detection rules side by side: they part on a dot in a folder name and
// on a path without a dot.
TEST(PathParts, FileNameAndDetectionExtensions) {
    struct Case {
        std::wstring path;
        std::wstring extension;
        std::wstring baseName;
        std::wstring detection;
    } cases[] = {
        {L"/foo/bar.tar.gz", L"gz", L"bar.tar", L"gz"},
        {L"/foo/.txt", L"txt", L"", L"txt"},
        {L"/foo/bar.", L"", L"bar", L""},
        {L"/a.d/README", L"", L"README", L"d/README"},
        {L"README", L"", L"README", L"README"},
        {L"/a/名字.rar", L"rar", L"名字", L"rar"},
        {L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        EXPECT_EQ(platform::fileExtension(c.path), c.extension);
        EXPECT_EQ(platform::fileBaseName(c.path), c.baseName);
        EXPECT_EQ(platform::detectionExtension(c.path), c.detection);
    }
}

TEST(PathParts, DetectionExtensionIsReplacedWhereDetectionReadsIt) {
    EXPECT_EQ(platform::withDetectionExtension(L"/foo/set.002", L"001"), L"/foo/set.001");
    EXPECT_EQ(platform::withDetectionExtension(L"/foo/set.", L"001"), L"/foo/set.001");
    EXPECT_EQ(platform::withDetectionExtension(L"/a.d/17", L"001"), L"/a.001");
    EXPECT_EQ(platform::withDetectionExtension(L"17", L"001"), L"001");
}

// The engine's rule: a leading dot belongs to the name.
TEST(PathParts, NameStemAndExtensionKeepALeadingDot) {
    struct Case {
        std::wstring name;
        std::wstring stem;
        std::wstring extension;
    } cases[] = {
        {L"notes.txt.bz2", L"notes.txt", L"bz2"},
        {L".bz2", L".bz2", L""},
        {L"..bz2", L".", L"bz2"},
        {L"notes.", L"notes", L""},
        {L"notes", L"notes", L""},
        {L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.name));
        EXPECT_EQ(platform::nameStem(c.name), c.stem);
        EXPECT_EQ(platform::nameExtension(c.name), c.extension);
    }
}

}  // namespace
