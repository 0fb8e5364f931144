#include "catalogue_support.h"

#include <gtest/gtest.h>

namespace catalogue_test {

namespace {

std::string slashed(const std::wstring& text) {
    std::string out = fixtures::narrow(text);
    for (char& c : out) {
        if (c == '\\') {
            c = '/';
        }
    }
    return out;
}

}  // namespace

void readInto(CFileManger& catalogue, const fixtures::fs::path& archive, const bit7z::BitInFormat& format,
              int calculateSizes, const std::wstring& password) {
    catalogue.setRunState(true);
    catalogue.Cread(fixtures::wide(archive.string()), &format, nullptr, calculateSizes, password);
}

std::string describe(const FileInfo& entry) {
    std::string text = std::to_string(entry.index) + " " + fixtures::narrow(entry.name) + " | " +
                       slashed(entry.folderPath) + " | " + slashed(entry.fullPath) + " | " +
                       (entry.isDir ? "dir" : "file") + " | " + (entry.parent ? slashed(entry.parent->fullPath) : "-") +
                       " |";
    for (const FileInfo* child : entry.children) {
        text += " " + fixtures::narrow(child->name);
    }
    return text;
}

std::vector<std::string> listing(const CFileManger& catalogue) {
    std::vector<std::string> rows;
    for (const auto& [index, entry] : CatalogueInternals::nodes(catalogue)) {
        rows.push_back(describe(entry));
    }
    return rows;
}

int stepsToTheTop(const FileInfo* entry, int limit) {
    int steps = 0;
    for (const FileInfo* up = entry->parent; up != nullptr; up = up->parent) {
        if (++steps > limit) {
            return -1;
        }
    }
    return steps;
}

std::vector<std::string> paths(const std::vector<FileInfo*>& entries) {
    std::vector<std::string> out;
    for (const FileInfo* entry : entries) {
        out.push_back(slashed(entry->fullPath));
    }
    return out;
}

void writeTree(const fixtures::fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [path, content] : files) {
        fixtures::writeFile(folder / path, content);
    }
}

void sevenZipOrFail(const std::vector<std::string>& args, const fixtures::fs::path& cwd) {
    const auto result = fixtures::sevenZip(args, cwd);
    ASSERT_EQ(result.status, 0) << result.output;
}

void runOrFail(const std::vector<std::string>& argv, const fixtures::fs::path& cwd) {
    const auto result = fixtures::run(argv, cwd);
    ASSERT_EQ(result.status, 0) << result.output;
}

}  // namespace catalogue_test
