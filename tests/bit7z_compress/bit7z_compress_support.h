// What the compression tests share: the engine binding, inputs on disk, and the engine's own
// tool's view of an archive.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitfilecompressor.hpp"
#include "fixtures/fixtures.h"
#include "fixtures/tool_listing.h"

#include <map>
#include <string>
#include <vector>

namespace compresstesting {

const bit7z::Bit7zLibrary& library();

// One entry of `7z l -slt`: its properties by name ("Path", "Size", "Attributes" ...).
using Entry = fixtures::ToolItem;
// The entries of the archive as the engine's tool lists them (the archive's own block is left
// out); fails the test when the tool cannot list it.
std::vector<Entry> listArchive(const fixtures::fs::path& archive, const std::string& password = "");
std::vector<std::string> listPaths(const fixtures::fs::path& archive, const std::string& password = "");
// `7z t` succeeds.
bool toolTests(const fixtures::fs::path& archive, const std::string& password = "");
// Extracts with the tool into a new folder and returns the snapshot of what came out.
std::vector<std::pair<std::string, std::string>>
toolExtract(const fixtures::fs::path& archive, const fixtures::fs::path& into, const std::string& password = "");

// Every name in the folder, sorted.
std::vector<std::string> namesIn(const fixtures::fs::path& folder);

// A small tree: top/a.txt, top/sub/b.bin, top/empty/ (an empty folder), and one.txt beside it.
void makeTree(const fixtures::TempDir& dir);

// The message of the BitException that the call throws, or "" when it throws none.
template <class Call>
std::string failureOf(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace compresstesting
