#include "bit7z_compress_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace compresstesting {

const bit7z::Bit7zLibrary& library() {
    static const bit7z::Bit7zLibrary engine;
    return engine;
}

std::vector<Entry> listArchive(const fixtures::fs::path& archive, const std::string& password) {
    return fixtures::toolListing(archive, {"-p" + password});
}

std::vector<std::string> listPaths(const fixtures::fs::path& archive, const std::string& password) {
    std::vector<std::string> paths;
    for (const Entry& entry : listArchive(archive, password)) {
        paths.push_back(entry.count("Path") ? entry.at("Path") : "");
    }
    return paths;
}

bool toolTests(const fixtures::fs::path& archive, const std::string& password) {
    return fixtures::sevenZip({"t", "-p" + password, archive.string()}).status == 0;
}

std::vector<std::pair<std::string, std::string>>
toolExtract(const fixtures::fs::path& archive, const fixtures::fs::path& into, const std::string& password) {
    const auto result = fixtures::sevenZip({"x", "-p" + password, "-o" + into.string(), archive.string()});
    EXPECT_EQ(result.status, 0) << result.output;
    return fixtures::snapshot(into);
}

std::vector<std::string> namesIn(const fixtures::fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fixtures::fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void makeTree(const fixtures::TempDir& dir) {
    fixtures::writeFile(dir / "top/a.txt", fixtures::textData(5000, 1));
    fixtures::writeFile(dir / "top/sub/b.bin", fixtures::randomData(3000, 2));
    fixtures::fs::create_directories(dir / "top/empty");
    fixtures::writeFile(dir / "one.txt", "one\n");
}

}  // namespace compresstesting
