// Shared set-up of the tool's end-to-end tests: a small sample folder and its archives.
#pragma once

#include "fixtures/fixtures.h"
#include "tool_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tooltest {

// sample/a.txt, sample/docs/b.txt, sample/docs/img/c.bin: text that compresses and bytes that
// do not, in nested folders.
inline void makeSample(const fs::path& folder) {
    fixtures::writeFile(folder / "a.txt", fixtures::textData(3000, 1));
    fixtures::writeFile(folder / "docs" / "b.txt", fixtures::textData(1500, 2));
    fixtures::writeFile(folder / "docs" / "img" / "c.bin", fixtures::randomData(2000, 3));
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override { makeSample(dir / "sample"); }

    std::string path(const std::string& relative) const { return (dir / relative).string(); }

    // Makes ARCHIVE from the sample folder with the tool itself, stored as "sample"; fails the
    // test if it cannot.
    void compressSample(const std::string& archive, std::vector<std::string> options = {}) {
        std::vector<std::string> args{"compress"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(path(archive));
        args.push_back("sample");  // relative, as it is stored
        const ToolRun run = runTool(args, {}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
    }

    void writePasswordFile(const std::string& name, const std::string& password) {
        fixtures::writeFile(dir / name, password + "\n");
    }

    // The extracted sample equals the original, file for file.
    void expectSampleIn(const std::string& folder) {
        EXPECT_EQ(fixtures::snapshot(dir / folder / "sample"), fixtures::snapshot(dir / "sample"));
    }

    fixtures::TempDir dir;
};

}  // namespace tooltest
