// The frame of the extraction tests: a facade with every callback recorded, the cache and
// desktop folders inside the test's own scratch folder, and small archive makers.
#pragma once

#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"
#include "fixtures/scoped_environment.h"
#include "interface/Bit7zDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace extract_test {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

inline const std::wstring appFolder = L"ArcBridgeTest";
inline const std::string unsupported = "没有支持的解压的格式";
inline const std::string stagedFailure = "解压失败";

class ExtractTest : public ::testing::Test {
protected:
    ExtractTest() { recorder.installOn(delegate); }

    std::wstring w(const fs::path& path) const { return fixtures::wide(path.string()); }
    fs::path staging() const { return dir / "cache" / fixtures::narrow(appFolder) / "temp"; }
    // What the staging folder holds after a flow: nothing of the flow may stay behind.
    Entries stagedLeftovers() const { return fs::exists(staging()) ? fixtures::snapshot(staging()) : Entries{}; }
    std::string exception(int code, const std::string& text, const fs::path& archive) const {
        return "exception(" + std::to_string(code) + "," + text + "," + archive.string() + ")";
    }

    // A folder of files (relative path, content) made into an archive by the engine's tool.
    fs::path sevenZipArchive(const std::string& name, const Entries& files,
                             const std::vector<std::string>& options = {}) {
        const fs::path source = dir / ("src-" + name);
        for (const auto& [path, content] : files) {
            fixtures::writeFile(source / path, content);
        }
        const fs::path archive = dir / name;
        std::vector<std::string> args{"a", archive.string(), "."};
        args.insert(args.end(), options.begin(), options.end());
        const auto result = fixtures::sevenZip(args, source);
        EXPECT_EQ(result.status, 0) << result.output;
        return archive;
    }

    // The checked extraction of every entry (Extract), or the direct one of the indices
    // (ExtractItems).
    void extractBy(bool checked, const fs::path& archive, const fs::path& out,
                   const std::vector<std::uint32_t>& indices) {
        if (checked) {
            delegate.Extract(w(archive), w(out));
        } else {
            delegate.ExtractItems(w(archive), indices, w(out));
        }
    }

    // A tar made by Python's tarfile: body adds the entries to the open archive t (io is
    // imported), as in "i = tarfile.TarInfo('a')\nt.addfile(i)\n".
    fs::path pythonTar(const fs::path& archive, const std::string& body) {
        const auto made = fixtures::python(
            "import io, sys, tarfile\nt = tarfile.open(sys.argv[1], 'w')\n" + body + "t.close()\n", {archive.string()});
        EXPECT_EQ(made.status, 0) << made.output;
        return archive;
    }

    fixtures::TempDir dir;
    // The staging folder and the desktop live inside the test's own folder.
    ScopedEnvironment cache{"XDG_CACHE_HOME", (dir / "cache").string()};
    ScopedEnvironment desktop{"XDG_DESKTOP_DIR", (dir / "desktop").string()};
    Bit7zDelegate delegate{appFolder, Bit7ZHandleType::HandleBit7z};
    fixtures::Recorder recorder;
};

}  // namespace extract_test
