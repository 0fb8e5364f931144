// The frame the kit's tests share: a scratch folder with a small sample tree, archives made
// from it by the engine's own tool, and a facade whose reports are kept.
#pragma once

#include "fixtures/fixtures.h"

#include "hostkit/failure_messages.h"

#include <arcbridge/interface/Bit7zDelegate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostkittest {

namespace fs = std::filesystem;

class KitTest : public ::testing::Test {
protected:
    KitTest() : delegate(L"arcbridge-kit-test", Bit7ZHandleType::HandleBit7z) {
        delegate.SetExceptionCallback([this](std::int32_t code, const std::wstring& message, std::wstring path) {
            failures.push_back({code, message, std::move(path)});
        });
    }

    // sample/a.txt, sample/docs/b.txt and six more files, each of its own text.
    void writeSample(int files = 6) {
        fixtures::writeFile(dir / "sample/a.txt", fixtures::textData(700, 1));
        fixtures::writeFile(dir / "sample/docs/b.txt", fixtures::textData(800, 2));
        for (int i = 0; i < files; ++i) {
            fixtures::writeFile(dir / "sample/more" / ("f" + std::to_string(i) + ".txt"),
                                fixtures::textData(900, 10 + static_cast<unsigned>(i)));
        }
    }
    // The sample compressed by 7z with these switches.
    fs::path sevenZip(const std::string& name, const std::vector<std::string>& switches = {}) {
        std::vector<std::string> args{"a"};
        args.insert(args.end(), switches.begin(), switches.end());
        args.push_back((dir / name).string());
        args.push_back("sample");
        const auto made = fixtures::sevenZip(args, dir.path());
        EXPECT_EQ(made.status, 0) << made.output;
        return dir / name;
    }
    // Flips a byte inside the stored data of the file of that content.
    void damage(const fs::path& archive, const std::string& content) {
        std::string bytes = fixtures::readFile(archive);
        const auto at = bytes.find(content.substr(0, 64));
        ASSERT_NE(at, std::string::npos);
        bytes[at + 10] = static_cast<char>(bytes[at + 10] ^ 0x55);
        fixtures::writeFile(archive, bytes);
    }
    std::wstring wide(const fs::path& path) const { return fixtures::wide(path.string()); }

    fixtures::TempDir dir;
    Bit7zDelegate delegate;
    std::vector<hostkit::Failure> failures;
};

}  // namespace hostkittest
