// Inputs that cannot be read are named, and left out when asked; paths of any length are
// walked; the archive being written and its temporary files are never among the inputs.
#include "bit7z_compress_support.h"

#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace compresstesting;
namespace fs = fixtures::fs;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

void makeFiles(const fs::path& folder, int count) {
    for (int number = 0; number < count; ++number) {
        fixtures::writeFile(folder / ("f" + std::to_string(number)), "data " + std::to_string(number));
    }
}

// What the compression throws, run by an unprivileged user: "skipped: " for BitInputsChanged.
std::string compressAsUser(const fs::path& source, const fs::path& archive, bool keepGoing) {
    return fixtures::inChild([&] {
               fixtures::dropPrivileges();
               bit7z::BitFileCompressor compressor(library(), bit7z::BitFormat::SevenZip);
               compressor.setKeepGoing(keepGoing);
               try {
                   compressor.compress({fixtures::wide(source.string())}, archive.wstring());
               } catch (const bit7z::BitInputsChanged& error) {
                   return std::string("skipped: ") + error.what();
               } catch (const std::exception& error) {
                   return std::string(error.what());
               }
               return std::string();
           })
        .report;
}

TEST(UnreadableInputs, AFileThatCannotBeReadIsNamedAndLeftOutOnlyWhenAsked) {
    fixtures::TempDir dir;
    makeFiles(dir / "src", 50);
    ASSERT_EQ(::chmod((dir / "src/f17").c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod((dir / "src").c_str(), 0755), 0);
    const std::string named = "Cannot read \"" + (dir / "src/f17").string() + "\": Permission denied";

    EXPECT_EQ(compressAsUser(dir / "src", dir / "out.7z", false), named);
    EXPECT_FALSE(fs::exists(dir / "out.7z"));

    EXPECT_EQ(compressAsUser(dir / "src", dir / "out.7z", true), "skipped: " + named + " (left out)");
    std::vector<std::string> paths = listPaths(dir / "out.7z");
    EXPECT_EQ(paths.size(), 50u);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "src/f17"), 0);
}

TEST(UnreadableInputs, AFileRemovedDuringTheRunIsNamed) {
    for (const auto* format : {&bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Zip, &bit7z::BitFormat::Tar}) {
        fixtures::TempDir dir;
        makeFiles(dir / "src", 5);
        bit7z::BitFileCompressor compressor(library(), *format);
        compressor.setFileCallback([&](const std::wstring& name) {
            if (name == L"src\\f1") {
                fs::remove(dir / "src/f3");
            }
        });
        EXPECT_EQ(failureOf([&] { compressor.compress({dir.wide("src")}, dir.wide("out.arc")); }),
                  "Cannot read \"" + (dir / "src/f3").string() + "\": No such file or directory");
        EXPECT_FALSE(fs::exists(dir / "out.arc"));
    }
}

// 25 levels of 200-byte names: 5,000 bytes, past PATH_MAX, walked folder by folder.
TEST(UnreadableInputs, ATreeDeeperThanPathMaxIsStoredWhole) {
    fixtures::TempDir dir;
    fs::create_directories(dir / "src");
    const auto made =
        fixtures::python("import os, sys\n"
                         "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
                         "for level in range(25):\n"
                         "    name = chr(ord('a') + level) * 200\n"
                         "    os.mkdir(name, dir_fd=fd)\n"
                         "    fd = os.open(name, os.O_RDONLY, dir_fd=fd)\n"
                         "with open(os.open('deep.txt', os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), 'w') as f:\n"
                         "    f.write('deep')\n",
                         {(dir / "src").string()});
    ASSERT_EQ(made.status, 0) << made.output;
    for (const auto* format : {&bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Zip, &bit7z::BitFormat::Tar}) {
        const fs::path archive = dir / ("deep." + fixtures::narrow(format->extension()).substr(1));
        bit7z::BitFileCompressor(library(), *format).compress({dir.wide("src")}, archive.wstring());
        const std::vector<std::string> paths = listPaths(archive);
        EXPECT_EQ(paths.size(), 27u);
        std::string deepest = "src";
        for (int level = 0; level < 25; ++level) {
            deepest += "/" + std::string(200, static_cast<char>('a' + level));
        }
        EXPECT_EQ(std::count(paths.begin(), paths.end(), deepest + "/deep.txt"), 1) << archive;
    }
}

// compress src/out.X src, run twice: the first archive is not stored in the second, and what a
// killed run left under the archive's temporary pattern is neither stored nor in the way.
TEST(UnreadableInputs, TheArchiveAndItsTemporaryFilesAreNotInputs) {
    for (const auto* format : {&bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Zip}) {
        fixtures::TempDir dir;
        makeFiles(dir / "src", 3);
        const std::string name = "out" + fixtures::narrow(format->extension());
        fixtures::writeFile(dir / "src" / ("." + name + ".k3v9q0x2m1b7c4z.tmp"), "");
        fixtures::writeFile(dir / "src" / ("." + name + ".a1b2c3d4e5f6g7h.tmp"), "left by a killed run");
        for (int run = 0; run < 2; ++run) {
            bit7z::BitFileCompressor compressor(library(), *format);
            compressor.compress({dir.wide("src")}, (dir / "src" / name).wstring());
            std::vector<std::string> paths = listPaths(dir / "src" / name);
            std::sort(paths.begin(), paths.end());
            EXPECT_EQ(paths, (std::vector<std::string>{"src", "src/f0", "src/f1", "src/f2"})) << name << run;
        }
    }
}

}  // namespace
