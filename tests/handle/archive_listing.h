// What the engine's own tool says about an archive, for checking archives our library made.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace handle_tests {

struct Listing {
    int status = -1;  // the tool's exit status; 0 when it could read the archive
    std::string output;
    std::map<std::string, std::string> archive;               // "Type", "Solid", ...
    std::vector<std::map<std::string, std::string>> entries;  // "Path", "Size", "Folder", ...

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
