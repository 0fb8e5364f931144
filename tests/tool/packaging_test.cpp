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

bool packagingToolsPresent() {
    return fixtures::run({ARCBRIDGE_CPACK, "--version"}).status == 0 &&
           fixtures::run({"dpkg-deb", "--version"}).status == 0;
}

// `cpack -G DEB` of this build into the folder.
fixtures::CommandResult makePackages(const fs::path& folder) {
    return fixtures::run({ARCBRIDGE_CPACK, "-G", "DEB", "--config",
                          std::string(ARCBRIDGE_BUILD_DIR) + "/CPackConfig.cmake", "-B", folder.string()});
}

TEST(Packaging, DebPackagesSplitTheLibraryTheDevelopmentFilesAndTheTool) {
    if (!packagingToolsPresent()) {
        GTEST_SKIP() << "cpack or dpkg-deb is not installed";
    }
    fixtures::TempDir out;
    const auto made = makePackages(out.path());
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
    ASSERT_EQ(packages.count("libarcbridge0.1") + packages.count("libarcbridge-dev") + packages.count("arcbridge"), 3U);

    // The library and its licence; the engine's package is a dependency. The library folder
    // is usr/lib, or a multiarch folder below it.
    const std::string lib = "usr/lib/([^/]+/)?";
    const Package& library = packages["libarcbridge0.1"];
    // The SONAME carries major.minor while the major version is 0.
    EXPECT_TRUE(holds(library, lib + "libarcbridge\\.so\\.0\\.1\\.[0-9]+"));
    EXPECT_TRUE(holds(library, lib + "libarcbridge\\.so\\.0\\.1"));
    // Each package has the copyright and the changelog a Debian package carries.
    for (const auto& [name, package] : packages) {
        EXPECT_TRUE(
            holds(package, "usr/share/doc/" + std::regex_replace(name, std::regex("\\."), "\\.") + "/copyright"))
            << name;
        EXPECT_TRUE(
            holds(package, "usr/share/doc/" + std::regex_replace(name, std::regex("\\."), "\\.") + "/changelog\\.gz"))
            << name;
    }
    EXPECT_FALSE(holds(library, lib + "libarcbridge\\.so"));
    EXPECT_FALSE(holds(library, "usr/(include|bin)/.*"));
    EXPECT_TRUE(std::regex_search(library.depends, std::regex("(^|, )(p7zip-full|7zip)(,|$|\n)"))) << library.depends;
    // The libraries that detect and convert legacy name encodings, found by dpkg-shlibdeps.
    if (fixtures::run({"dpkg-shlibdeps", "--version"}).status == 0) {
        for (const char* runtime : {"(^|, )libicu[0-9]+"}) {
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
    EXPECT_NE(devel.depends.find("libarcbridge0.1 (= "), std::string::npos) << devel.depends;

    // The tool with its bash completion and its man page, compressed.
    const Package& tool = packages["arcbridge"];
    EXPECT_TRUE(holds(tool, "usr/bin/arcbridge"));
    EXPECT_TRUE(holds(tool, "usr/share/bash-completion/completions/arcbridge"));
    EXPECT_TRUE(holds(tool, "usr/share/man/man1/arcbridge\\.1\\.gz"));
    EXPECT_FALSE(holds(tool, "usr/(lib|include)/.*"));
    EXPECT_NE(tool.depends.find("libarcbridge0.1 (= "), std::string::npos) << tool.depends;
    // The runtimes, found by dpkg-shlibdeps in the tool's binary too.
    if (fixtures::run({"dpkg-shlibdeps", "--version"}).status == 0) {
        EXPECT_NE(tool.depends.find("libc6 (>= "), std::string::npos) << tool.depends;
        EXPECT_NE(tool.depends.find("libstdc++6 (>= "), std::string::npos) << tool.depends;
    }

    // The window with what desktops need of it: its launcher, icon and translations.
    if (packages.count("arcbridge-gui") != 0) {
        const Package& window = packages["arcbridge-gui"];
        for (const char* file : {"usr/bin/arcbridge-gui", "usr/share/applications/arcbridge-gui\\.desktop",
                                 "usr/share/icons/hicolor/scalable/apps/arcbridge-gui\\.svg"}) {
            EXPECT_TRUE(holds(window, file)) << file;
        }
        EXPECT_FALSE(holds(window, "usr/(lib|include)/.*"));
        EXPECT_NE(window.depends.find("libarcbridge0.1 (= "), std::string::npos) << window.depends;
    }

    // What a distribution checks: lintian reports no error on any of them.
    if (fixtures::run({"lintian", "--version"}).status == 0) {
        std::vector<std::string> check{"lintian", "--fail-on", "error", "--tag-display-limit", "0"};
        for (const auto& entry : fs::directory_iterator(out.path())) {
            if (entry.path().extension() == ".deb") {
                check.push_back(entry.path().string());
            }
        }
        const auto checked = fixtures::run(check);
        EXPECT_EQ(checked.status, 0) << checked.output;
        EXPECT_EQ(checked.output.find("\nE: "), std::string::npos) << checked.output;
        // arcbridge.pc in the multiarch folder, where a cross build's pkg-config looks.
        EXPECT_EQ(checked.output.find("pkg-config-unavailable-for-cross-compilation"), std::string::npos)
            << checked.output;
    }
}

// The library's package declares what it provides and has the linker's cache refreshed by
// the trigger, not by calls in its scripts.
TEST(Packaging, TheLibraryPackageHasShlibsAndTheLdconfigTrigger) {
    if (!packagingToolsPresent()) {
        GTEST_SKIP() << "cpack or dpkg-deb is not installed";
    }
    fixtures::TempDir out;
    const auto made = makePackages(out.path());
    ASSERT_EQ(made.status, 0) << made.output;
    const fs::path deb = out.path() / ("libarcbridge0.1_" ARCBRIDGE_PROJECT_VERSION "_amd64.deb");
    ASSERT_TRUE(fs::exists(deb)) << made.output;
    const auto shlibs = fixtures::run({"dpkg-deb", "--info", deb.string(), "shlibs"});
    EXPECT_EQ(shlibs.output, "libarcbridge 0.1 libarcbridge0.1 (>= " ARCBRIDGE_PROJECT_VERSION ")\n");
    const auto triggers = fixtures::run({"dpkg-deb", "--info", deb.string(), "triggers"});
    EXPECT_EQ(triggers.output, "activate-noawait ldconfig\n");
    const auto postinst = fixtures::run({"dpkg-deb", "--info", deb.string(), "postinst"});
    EXPECT_EQ(postinst.output.find("ldconfig"), std::string::npos) << postinst.output;
}

// A host built against what the packages install, unpacked into a root of their own: by the
// CMake package and by pkg-config, as a distribution's host package would be built.
TEST(Packaging, AHostBuildsAgainstThePackagesLayout) {
    if (!packagingToolsPresent()) {
        GTEST_SKIP() << "cpack or dpkg-deb is not installed";
    }
    fixtures::TempDir out;
    ASSERT_EQ(makePackages(out.path()).status, 0);
    const fs::path root = out.path() / "root";
    for (const auto& entry : fs::directory_iterator(out.path())) {
        if (entry.path().extension() == ".deb") {
            ASSERT_EQ(fixtures::run({"dpkg-deb", "-x", entry.path().string(), root.string()}).status, 0);
        }
    }
    fs::path libDir;
    for (const auto& entry : fs::recursive_directory_iterator(root / "usr" / "lib")) {
        if (entry.path().filename() == "libarcbridge.so") {
            libDir = entry.path().parent_path();
        }
    }
    ASSERT_FALSE(libDir.empty()) << "no libarcbridge.so link in the packages";
    const fs::path build = out.path() / "build";
    const auto configured = fixtures::run({ARCBRIDGE_CMAKE, "-S", ARCBRIDGE_HOST_SOURCE_DIR, "-B", build.string(),
                                           "-DCMAKE_PREFIX_PATH=" + (root / "usr").string()});
    ASSERT_EQ(configured.status, 0) << configured.output;
    const auto built = fixtures::run({ARCBRIDGE_CMAKE, "--build", build.string()});
    ASSERT_EQ(built.status, 0) << built.output;
    const auto ran = fixtures::run(
        {"env", "LD_LIBRARY_PATH=" + libDir.string(), (build / "installed_host").string(), out.path().string()});
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output, "host ok\n");
    const auto flags = fixtures::run({"env", "PKG_CONFIG_PATH=" + (libDir / "pkgconfig").string(),
                                      "PKG_CONFIG_SYSROOT_DIR=", "pkg-config", "--cflags", "--libs", "arcbridge"});
    ASSERT_EQ(flags.status, 0) << flags.output;
    std::vector<std::string> compile{"g++", "-std=c++17", std::string(ARCBRIDGE_HOST_SOURCE_DIR) + "/host.cpp", "-o",
                                     (out.path() / "host").string()};
    std::istringstream words(flags.output);
    for (std::string word; words >> word;) {
        compile.push_back(word);
    }
    const auto compiled = fixtures::run(compile);
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    const auto hostRan = fixtures::run(
        {"env", "LD_LIBRARY_PATH=" + libDir.string(), (out.path() / "host").string(), out.path().string()});
    EXPECT_EQ(hostRan.output, "host ok\n");
}

}  // namespace
