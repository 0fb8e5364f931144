// What the engine's own tool says about an archive, for checking archives our library made.
#pragma once

#include "fixtures/tool_listing.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace handle_tests {

struct Listing : fixtures::ToolListing {
    // Entry paths ("/"-separated, as the tool prints them), sorted.
    std::vector<std::string> paths() const;
    const std::map<std::string, std::string>* entry(const std::string& path) const;
};

// "7z l -slt"; a password is always given, so that the tool never waits for one.
Listing listArchive(const std::filesystem::path& archive, const std::string& password = "unused");
// The content of one entry, through "7z e -so".
std::string entryContent(const std::filesystem::path& archive, const std::string& path,
                         const std::string& password = "unused");
// "7z t": true when every entry decodes.
bool testArchive(const std::filesystem::path& archive, const std::string& password = "unused");

}  // namespace handle_tests
