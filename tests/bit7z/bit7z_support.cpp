#include "bit7z_support.h"

#include "bit7z/bitexception.hpp"

#include <gtest/gtest.h>

namespace bit7ztest {

const bit7z::Bit7zLibrary& engine() {
    static const bit7z::Bit7zLibrary library;
    return library;
}

fixtures::fs::path makeSourceTree(const fixtures::TempDir& dir) {
    const fixtures::fs::path root = dir / "src";
    fixtures::writeFile(root / "readme.txt", fixtures::textData(5000, 1));
    fixtures::writeFile(root / "data.bin", fixtures::randomData(70000, 2));
    fixtures::writeFile(root / "empty.txt", std::string());
    fixtures::writeFile(root / "docs/guide.txt", fixtures::textData(1200, 3));
    fixtures::writeFile(root / "docs/deep/note.md", fixtures::textData(300, 4));
    fixtures::writeFile(root / "unicode/\xc3\xa9t\xc3\xa9 \xe6\x96\x87\xe4\xbb\xb6.txt", fixtures::textData(64, 5));
    fixtures::fs::create_directories(root / "hollow");
    return root;
}

std::string toolType(const fixtures::fs::path& archive) {
    const fixtures::ToolListing listing = fixtures::readToolListing(archive);
    const auto type = listing.archive.find("Type");
    return type == listing.archive.end() ? std::string() : type->second;
}

std::string errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const bit7z::BitException& error) {
        return error.what();
    }
    return "no error";
}

void mustRun(const std::vector<std::string>& argv, const fixtures::fs::path& cwd) {
    const fixtures::CommandResult result = fixtures::run(argv, cwd);
    ASSERT_EQ(result.status, 0) << argv.front() << ": " << result.output;
}

}  // namespace bit7ztest
