// Read access to the catalogue's tables for the tests, and helpers that load real archives
// and describe entries as text, so that a test states a whole listing at once.
#pragma once

#include "catalogue/CFileManger.h"
#include "fixtures/fixtures.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct CatalogueInternals {
    static const std::map<std::uint32_t, FileInfo>& nodes(const CFileManger& catalogue) { return catalogue.nodes; }
    static const std::map<std::wstring, FileInfo*>& folders(const CFileManger& catalogue) { return catalogue.folders; }
    static std::uint64_t entryCounter(const CFileManger& catalogue) { return catalogue.entryCounter; }
    static const FileInfo* parentEntry(const CFileManger& catalogue) { return catalogue.parentEntry.get(); }
};

namespace catalogue_test {

// Sets the run flag and reads the archive with the process's engine binding.
void readInto(CFileManger& catalogue, const fixtures::fs::path& archive, const bit7z::BitInFormat& format,
              int calculateSizes = 0, const std::wstring& password = L"");

// One entry as "index name | folderPath | fullPath | dir or file | parent's fullPath |
// children's names", with "-" for no parent; "\" shown as "/" to keep the texts readable.
std::string describe(const FileInfo& entry);
// Every entry of the catalogue in index order, described.
std::vector<std::string> listing(const CFileManger& catalogue);
// The number of steps up the parents from entry to the top, or -1 past limit steps.
int stepsToTheTop(const FileInfo* entry, int limit);
// The fullPaths of found entries, "\" shown as "/".
std::vector<std::string> paths(const std::vector<FileInfo*>& entries);

// Writes each file (relative path -> content) under folder.
void writeTree(const fixtures::fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files);
// Runs the engine's tool and fails the test when it fails.
void sevenZipOrFail(const std::vector<std::string>& args, const fixtures::fs::path& cwd);
void runOrFail(const std::vector<std::string>& argv, const fixtures::fs::path& cwd);

}  // namespace catalogue_test
