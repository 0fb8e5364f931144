// cmake --install into a scratch prefix, then a host built against the installed tree by its
// CMake package and by pkg-config, and run; the installed headers and exported symbols.
#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
protected:
    // Every test installs afresh: a failure here fails the test (one in SetUpTestSuite would
    // only mark the tests skipped).
    void SetUp() override {
        const auto installed =
            fixtures::run({ARCBRIDGE_CMAKE, "--install", ARCBRIDGE_BUILD_DIR, "--prefix", prefix().string()});
        ASSERT_EQ(installed.status, 0) << installed.output;
    }

    fs::path prefix() const { return prefixDir.path(); }
    fs::path libDir() const {
        for (const auto* candidate : {"lib", "lib64", "lib/x86_64-linux-gnu"}) {
            if (fs::exists(prefix() / candidate / "libarcbridge.so")) {
                return prefix() / candidate;
            }
        }
        return prefix() / "lib";
    }

    // Compiles and links source against the installed tree with the flags of arcbridge.pc.
    fixtures::CommandResult buildWithPkgConfig(const fs::path& source, const fs::path& program) {
        const std::string pcPath = (libDir() / "pkgconfig").string();
        const auto flags =
            fixtures::run({"env", "PKG_CONFIG_PATH=" + pcPath, "pkg-config", "--cflags", "--libs", "arcbridge"});
        if (flags.status != 0) {
            return flags;
        }
        std::vector<std::string> compile{"g++",     "-std=c++17",    "-Wall", "-Wextra",
                                         "-Werror", source.string(), "-o",    program.string()};
        const std::string& words = flags.output;
        for (std::size_t start = 0, end; start < words.size(); start = end + 1) {
            end = words.find_first_of(" \n", start);
            if (end == std::string::npos) {
                end = words.size();
            }
            if (end > start) {
                compile.push_back(words.substr(start, end - start));
            }
        }
        return fixtures::run(compile);
    }

    // The host's run, with the installed library found through the loader path.
    fixtures::CommandResult runHost(const fs::path& host) {
        return fixtures::run({"env", "LD_LIBRARY_PATH=" + libDir().string(), host.string(), work.path().string()});
    }

    fixtures::TempDir prefixDir;
    fixtures::TempDir work;
};

TEST_F(Installed, TreeHoldsTheLibraryHeadersPackageAndPkgConfigFile) {
    EXPECT_TRUE(fs::exists(libDir() / "libarcbridge.so"));
    for (const auto* header :
         {"interface/Bit7zDelegate.h", "catalogue/CFileManger.h", "catalogue/FileInfo.h",
          "interactive/ExtractItemData.h", "bit7z/bitformat.hpp", "bit7z/bitexception.hpp", "version.h"}) {
        EXPECT_TRUE(fs::exists(prefix() / "include" / "arcbridge" / header)) << header;
    }
    // One folder of ours in include/, so that no name of ours meets another package's.
    std::vector<std::string> includeEntries;
    for (const auto& entry : fs::directory_iterator(prefix() / "include")) {
        includeEntries.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(includeEntries, std::vector<std::string>{"arcbridge"});
    EXPECT_TRUE(fs::exists(libDir() / "cmake" / "ArcBridge" / "ArcBridgeConfig.cmake"));
    EXPECT_TRUE(fs::exists(libDir() / "pkgconfig" / "arcbridge.pc"));
    // Only what a host includes: no implementation headers of the layers below.
    EXPECT_FALSE(fs::exists(prefix() / "include" / "arcbridge" / "handle"));
    EXPECT_FALSE(fs::exists(prefix() / "include" / "arcbridge" / "platform"));
    // Nor the catalogue's internal index order (its locks and atomics), which it holds apart.
    EXPECT_FALSE(fs::exists(prefix() / "include" / "arcbridge" / "catalogue" / "entry_order.h"));
    // The engine binding shows a host its construction only.
    const std::string binding = fixtures::readFile(prefix() / "include" / "arcbridge" / "bit7z" / "bit7zlibrary.hpp");
    for (const char* internal : {"createInArchive", "createOutArchive", "handlers()", "nativeHandle"}) {
        EXPECT_EQ(binding.find(internal), std::string::npos) << internal;
    }
    // Beside the tool: its bash completion and its man page, compressed.
    EXPECT_TRUE(fs::exists(prefix() / "share" / "bash-completion" / "completions" / "arcbridge"));
    EXPECT_TRUE(fs::exists(prefix() / "share" / "man" / "man1" / "arcbridge.1.gz"));
    // The installed tool finds the installed library by itself.
    const auto tool = fixtures::run({(prefix() / "bin" / "arcbridge").string(), "info", "--help"});
    EXPECT_EQ(tool.status, 0) << tool.output;
}

// The headers are installed from a list: every header that an installed one includes must be
// on it. The installed headers are compiled together with nothing but the installed tree.
TEST_F(Installed, EveryInstalledHeaderCompilesFromTheTreeAlone) {
    const fs::path root = prefix() / "include";
    std::string source;
    for (const auto& entry : fs::recursive_directory_iterator(root / "arcbridge")) {
        if (entry.is_regular_file()) {
            source += "#include <" + entry.path().lexically_relative(root).string() + ">\n";
        }
    }
    fixtures::writeFile(work.path() / "all.cpp", source);
    const auto compiled = fixtures::run({"g++", "-std=c++17", "-Wall", "-Wextra", "-Werror", "-fsyntax-only",
                                         "-I" + root.string(), (work.path() / "all.cpp").string()});
    EXPECT_EQ(compiled.status, 0) << source << compiled.output;
}

// Each installed header on its own, so that none leans on another included before it; and
// the set holds nothing a host does not reach: every header is an entry point of the
// interface or included, directly or not, by one.
TEST_F(Installed, EachInstalledHeaderStandsAloneAndServesTheInterface) {
    const fs::path root = prefix() / "include";
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(root / "arcbridge")) {
        if (entry.is_regular_file()) {
            installed.insert(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::vector<std::string> compile{"g++",           "-std=c++17",        "-Wall", "-Wextra", "-Werror",
                                     "-fsyntax-only", "-I" + root.string()};
    int number = 0;
    for (const std::string& header : installed) {
        const fs::path unit = work.path() / ("alone" + std::to_string(number++) + ".cpp");
        fixtures::writeFile(unit, "#include <" + header + ">\n");
        compile.push_back(unit.string());
    }
    const auto compiled = fixtures::run(compile);
    EXPECT_EQ(compiled.status, 0) << compiled.output;

    // The headers reached from the entry points (the facade, the catalogue, the exception a
    // host catches and its codes, the format table, the hosts' condition and text rules and private folder, the version) through their #include "..." lines.
    std::set<std::string> reached;
    std::vector<std::string> pending{"arcbridge/interface/Bit7zDelegate.h",
                                     "arcbridge/catalogue/CFileManger.h",
                                     "arcbridge/bit7z/bitexception.hpp",
                                     "arcbridge/bit7z/biterror.hpp",
                                     "arcbridge/bit7z/bitformattable.hpp",
                                     "arcbridge/interface/failure_condition.h",
                                     "arcbridge/interface/host_text.h",
                                     "arcbridge/version.h",
                                     "arcbridge/interface/private_temporary_folder.h"};
    while (!pending.empty()) {
        const std::string header = pending.back();
        pending.pop_back();
        if (!reached.insert(header).second || !fs::exists(root / header)) {
            continue;
        }
        std::istringstream lines(fixtures::readFile(root / header));
        for (std::string line; std::getline(lines, line);) {
            const auto open = line.find("#include \"");
            if (open != 0) {
                continue;
            }
            const std::string named = line.substr(10, line.find('"', 10) - 10);
            pending.push_back((fs::path(header).parent_path() / named).lexically_normal().generic_string());
        }
    }
    EXPECT_EQ(installed, reached);
}

// The library exports its interface and nothing else: no std:: template it instantiates,
// which would make libstdc++ internals part of its ABI.
TEST_F(Installed, ExportsTheInterfaceOnly) {
    const auto listed = fixtures::run({"nm", "-D", "--defined-only", "-C", (libDir() / "libarcbridge.so").string()});
    ASSERT_EQ(listed.status, 0) << listed.output;
    // The classes, namespaces and functions that the installed headers declare.
    const std::vector<std::string> api{"Bit7zDelegate::",   "CFileManger::", "FileInfo::",  "ArchiveInfo::",
                                       "ExtractItemData::", "bit7z::",       "arcbridge::", "arcbridge_version()"};
    std::set<std::string> symbols;
    std::istringstream lines(listed.output);
    for (std::string line; std::getline(lines, line);) {
        // "ADDRESS TYPE NAME@@NODE"; the name may hold blanks. Every symbol belongs to the
        // version node named after the SONAME's version, which is itself listed.
        std::string name = line.substr(std::min(line.size(), line.find(' ', line.find(' ') + 1) + 1));
        if (name == "ARCBRIDGE_0.1") {
            continue;
        }
        const auto node = name.rfind("@@ARCBRIDGE_0.1");
        EXPECT_NE(node, std::string::npos) << "outside the version node: " << name;
        name = name.substr(0, node);
        symbols.insert(name);
        std::string owner = name;
        for (const auto* prefix : {"typeinfo name for ", "typeinfo for ", "vtable for "}) {
            if (owner.rfind(prefix, 0) == 0) {
                owner = owner.substr(std::strlen(prefix)) + "::";
            }
        }
        const bool inApi =
            std::any_of(api.begin(), api.end(), [&](const std::string& start) { return owner.rfind(start, 0) == 0; });
        EXPECT_TRUE(inApi) << "exported but no part of the interface: " << name;
    }
    for (const auto* expected :
         {"arcbridge_version()",
          "Bit7zDelegate::Extract(std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, "
          "std::allocator<wchar_t> > const&, std::__cxx11::basic_string<wchar_t, "
          "std::char_traits<wchar_t>, std::allocator<wchar_t> > const&)",
          "CFileManger::setRunState(bool)", "FileInfo::FileInfo()", "bit7z::BitFormat::SevenZip",
          "bit7z::findFormat(unsigned char)", "typeinfo for bit7z::BitException", "vtable for Bit7zDelegate"}) {
        EXPECT_EQ(symbols.count(expected), 1U) << "not exported: " << expected;
    }
}

TEST_F(Installed, HostBuildsWithTheCMakePackage) {
    const fs::path build = work.path() / "build";
    const auto configured = fixtures::run({ARCBRIDGE_CMAKE, "-S", ARCBRIDGE_HOST_SOURCE_DIR, "-B", build.string(),
                                           "-DCMAKE_PREFIX_PATH=" + prefix().string()});
    ASSERT_EQ(configured.status, 0) << configured.output;
    const auto built = fixtures::run({ARCBRIDGE_CMAKE, "--build", build.string()});
    ASSERT_EQ(built.status, 0) << built.output;
    const auto ran = runHost(build / "installed_host");
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output, "host ok\n");
}

TEST_F(Installed, HostBuildsWithPkgConfig) {
    const auto built = buildWithPkgConfig(fs::path(ARCBRIDGE_HOST_SOURCE_DIR) / "host.cpp", work.path() / "host");
    ASSERT_EQ(built.status, 0) << built.output;
    const auto ran = runHost(work.path() / "host");
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_EQ(ran.output, "host ok\n");
}

// The README's host example is what a new host copies first: it must build as it stands and
// do what it says on a folder.
TEST_F(Installed, ReadmeHostExampleBuildsAndRuns) {
    const std::string readme = fixtures::readFile(ARCBRIDGE_README);
    const auto begin = readme.find("```cpp\n");
    ASSERT_NE(begin, std::string::npos);
    const auto end = readme.find("```\n", begin + 7);
    ASSERT_NE(end, std::string::npos);
    fixtures::writeFile(work.path() / "example.cpp", readme.substr(begin + 7, end - begin - 7));
    const auto built = buildWithPkgConfig(work.path() / "example.cpp", work.path() / "example");
    ASSERT_EQ(built.status, 0) << built.output;

    const fs::path sample = work.path() / "photos \u00e9t\u00e9";
    fixtures::writeFile(sample / "trip" / "day1.txt", fixtures::textData(5000));
    fixtures::writeFile(sample / "cover.bin", fixtures::randomData(3000));
    const auto ran = fixtures::run({"env", "LD_LIBRARY_PATH=" + libDir().string(), "LC_ALL=C.UTF-8",
                                    (work.path() / "example").string(), sample.string()});
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("photos \u00e9t\u00e9/ 8000 bytes\n  "), std::string::npos) << ran.output;
    fs::path restored = sample;
    restored += ".restored";
    EXPECT_EQ(fixtures::snapshot(restored / sample.filename()), fixtures::snapshot(sample));
    // The archive is encrypted: the engine's own tool cannot list it without the password.
    fs::path archive = sample;
    archive += ".7z";
    EXPECT_NE(fixtures::sevenZip({"l", "-pwrong", archive.string()}).status, 0);
}

}  // namespace
