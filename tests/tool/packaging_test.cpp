// `cpack -G DEB` on this build: three packages, each with its own part of the installed tree.
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Package {
    std::vector<std::string> files;  // "usr/lib/..." paths, folders left out
    std::string depends;
};

// True when one of the package's files matches the whole pattern.
bool holds(const Package& package, const std::string& pattern) {
    const std::regex expression(pattern);
    return std::any_of(package.files.begin(), package.files.end(),
                       [&](const std::string& file) { return std::regex_match(file, expression); });
}

Package readPackage(const fs::path& deb) {
    Package package;
    const auto contents = fixtures::run({"dpkg-deb", "--contents", deb.string()});
    EXPECT_EQ(contents.status, 0) << contents.output;
    std::istringstream lines(contents.output);
    for (std::string line; std::getline(lines, line);) {
        // "MODE OWNER SIZE DATE TIME ./PATH[ -> TARGET]"
        const auto start = line.find("./");
        if (start == std::string::npos || line.back() == '/') {
            continue;
        }
        package.files.push_back(line.substr(start + 2, line.find(" -> ") - start - 2));
    }
    package.depends = fixtures::run({"dpkg-deb", "--field", deb.string(), "Depends"}).output;
    return package;
}

TEST(Packaging, DebPackagesSplitTheLibraryTheDevelopmentFilesAndTheTool) {
    if (fixtures::run({ARCBRIDGE_CPACK, "--version"}).status != 0 ||
        fixtures::run({"dpkg-deb", "--version"}).status != 0) {
        GTEST_SKIP() << "cpack or dpkg-deb is not installed";
    }
    fixtures::TempDir out;
    const auto made =
        fixtures::run({ARCBRIDGE_CPACK, "-G", "DEB", "--config",
                       std::string(ARCBRIDGE_BUILD_DIR) + "/CPackConfig.cmake", "-B", out.path().string()});
    ASSERT_EQ(made.status, 0) << made.output;
    std::map<std::string, Package> packages;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".deb") {
            packages[name.substr(0, name.find('_'))] = readPackage(entry.path());
        }
    }
    // A fourth, the desktop window's, where Qt was found.
    ASSERT_EQ(packages.size(), 3U + packages.count("arcbridge-gui")) << made.output;
    ASSERT_EQ(packages.count("libarcbridge0") + packages.count("libarcbridge-dev") + packages.count("arcbridge"), 3U);

    // The library and its licence; the engine's package is a dependency. The library folder
    // is usr/lib, or a multiarch folder below it.
    const std::string lib = "usr/lib/([^/]+/)?";
    const Package& library = packages["libarcbridge0"];
    EXPECT_TRUE(holds(library, lib + "libarcbridge\\.so\\.0\\.[0-9.]+"));
    EXPECT_TRUE(holds(library, lib + "libarcbridge\\.so\\.0"));
    EXPECT_TRUE(holds(library, "usr/share/doc/arcbridge/LICENSE"));
    EXPECT_FALSE(holds(library, lib + "libarcbridge\\.so"));
    EXPECT_FALSE(holds(library, "usr/(include|bin)/.*"));
    EXPECT_TRUE(std::regex_search(library.depends, std::regex("(^|, )(p7zip-full|7zip)(,|$|\n)"))) << library.depends;
    // The libraries that detect and convert legacy name encodings, found by dpkg-shlibdeps.
    if (fixtures::run({"dpkg-shlibdeps", "--version"}).status == 0) {
        for (const char* runtime : {"(^|, )libuchardet[0-9]", "(^|, )libicu[0-9]+"}) {
            EXPECT_TRUE(std::regex_search(library.depends, std::regex(runtime))) << library.depends;
        }
    }

    // What a host builds with: headers, the link name, the CMake package, the pkg-config file.
    const Package& devel = packages["libarcbridge-dev"];
    for (const std::string& file :
         {std::string("usr/include/arcbridge/interface/Bit7zDelegate\\.h"),
          std::string("usr/include/arcbridge/version\\.h"),
          std::string("usr/include/arcbridge/catalogue/CFileManger\\.h"), lib + "libarcbridge\\.so",
          lib + "cmake/ArcBridge/ArcBridgeConfig\\.cmake", lib + "pkgconfig/arcbridge\\.pc"}) {
        EXPECT_TRUE(holds(devel, file)) << file;
    }
    EXPECT_FALSE(holds(devel, lib + "libarcbridge\\.so\\..*"));
    EXPECT_FALSE(holds(devel, "usr/bin/.*"));
    EXPECT_NE(devel.depends.find("libarcbridge0 (= "), std::string::npos) << devel.depends;

    // The tool with its bash completion and, when help2man made one, its man page.
    const Package& tool = packages["arcbridge"];
    EXPECT_TRUE(holds(tool, "usr/bin/arcbridge"));
    EXPECT_TRUE(holds(tool, "usr/share/bash-completion/completions/arcbridge"));
    if (!std::string(ARCBRIDGE_MAN_PAGE).empty()) {
        EXPECT_TRUE(holds(tool, "usr/share/man/man1/arcbridge\\.1(\\.gz)?"));
    }
    EXPECT_FALSE(holds(tool, "usr/(lib|include)/.*"));
    EXPECT_NE(tool.depends.find("libarcbridge0 (= "), std::string::npos) << tool.depends;

    // The window with what desktops need of it: its launcher, icon and translations.
    if (packages.count("arcbridge-gui") != 0) {
        const Package& window = packages["arcbridge-gui"];
        for (const char* file : {"usr/bin/arcbridge-gui", "usr/share/applications/arcbridge-gui\\.desktop",
                                 "usr/share/icons/hicolor/scalable/apps/arcbridge-gui\\.svg"}) {
            EXPECT_TRUE(holds(window, file)) << file;
        }
        EXPECT_FALSE(holds(window, "usr/(lib|include)/.*"));
        EXPECT_NE(window.depends.find("libarcbridge0 (= "), std::string::npos) << window.depends;
    }
}

}  // namespace
