// Shared by the wrapper's tests: the engine binding, a source tree to archive, and the
// engine tool's own technical listing to compare against.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "fixtures/fixtures.h"
#include "fixtures/tool_listing.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bit7ztest {

const bit7z::Bit7zLibrary& engine();

// A small tree: text and binary files, an empty file, an empty folder, nested folders and
// non-ASCII names. Returns the folder that holds it.
fixtures::fs::path makeSourceTree(const fixtures::TempDir& dir);

using fixtures::ToolItem;
using fixtures::toolListing;
// The "Type = " line of the archive's own block.
std::string toolType(const fixtures::fs::path& archive);

// The text of the BitException that work throws, or "no error".
std::string errorOf(const std::function<void()>& work);

// Runs the command and fails the test when it does not succeed.
void mustRun(const std::vector<std::string>& argv, const fixtures::fs::path& cwd = {});

}  // namespace bit7ztest
