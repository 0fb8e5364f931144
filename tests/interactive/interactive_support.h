// A handle with every host callback recorded, and the archives the interactive tests use.
#pragma once

#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"
#include "fixtures/scoped_environment.h"
#include "handle/FileBit7zHandle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace interactive_test {

namespace fs = std::filesystem;

struct Session {
    Session() { recorder.installOn(handle); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    FileBit7zHandle handle;
    fixtures::Recorder recorder;
};

using Files = std::vector<std::pair<std::string, std::string>>;

// Writes the files under folder/"in" and packs them, in the order given, with the engine's own
// tool; extra arguments (a password, header encryption, volumes) go before the archive name.
inline fs::path sevenZipArchive(const fs::path& folder, const std::string& name, const Files& files,
                                const std::vector<std::string>& extra = {}) {
    const fs::path input = folder / "in";
    std::vector<std::string> args{"a"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back((folder / name).string());
    for (const auto& [path, content] : files) {
        fixtures::writeFile(input / path, content);
        args.push_back(path);
    }
    const auto result = fixtures::sevenZip(args, input);
    EXPECT_EQ(result.status, 0) << result.output;
    return folder / name;
}

// A tar of the members (the files themselves when none are named), in the order given; a
// folder member brings its folder entry and then its files.
inline fs::path tarArchive(const fs::path& folder, const std::string& name, const Files& files,
                           const std::vector<std::string>& members = {}) {
    const fs::path input = folder / "in";
    std::vector<std::string> args{"tar", "cf", (folder / name).string()};
    for (const auto& [path, content] : files) {
        fixtures::writeFile(input / path, content);
        if (members.empty()) {
            args.push_back(path);
        }
    }
    args.insert(args.end(), members.begin(), members.end());
    const auto result = fixtures::run(args, input);
    EXPECT_EQ(result.status, 0) << result.output;
    return folder / name;
}

// An interactive extraction into two fresh folders, out and alt.
class InteractiveTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(out);
        fs::create_directories(alt);
    }
    void extract(const fs::path& archive) {
        s.handle.Extractex(fixtures::wide(archive.string()), fixtures::wide(out.string()),
                           fixtures::wide(alt.string()));
    }
    // The recorded calls without the progress reports.
    std::vector<std::string> events() const {
        std::vector<std::string> kept;
        for (const auto& call : s.recorder.calls) {
            if (call.rfind("progress(", 0) != 0) {
                kept.push_back(call);
            }
        }
        return kept;
    }

    fixtures::TempDir dir;
    fs::path out = dir / "out";
    fs::path alt = dir / "alt";
    Session s;
};

}  // namespace interactive_test
