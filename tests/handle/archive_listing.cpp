#include "archive_listing.h"

#include "fixtures/fixtures.h"

#include <algorithm>
#include <sstream>

namespace handle_tests {

std::vector<std::string> Listing::paths() const {
    std::vector<std::string> result;
    for (const auto& properties : entries) {
        result.push_back(properties.at("Path"));
    }
    std::sort(result.begin(), result.end());
    return result;
}

const std::map<std::string, std::string>* Listing::entry(const std::string& path) const {
    for (const auto& properties : entries) {
        if (properties.at("Path") == path) {
            return &properties;
        }
    }
    return nullptr;
}

Listing listArchive(const std::filesystem::path& archive, const std::string& password) {
    const fixtures::CommandResult result = fixtures::sevenZip({"l", "-slt", "-p" + password, archive.string()});
    Listing listing;
    listing.status = result.status;
    listing.output = result.output;
    // The archive's properties follow "--", the entries follow "----------", one block each.
    enum class Section { Header, Archive, Entries } section = Section::Header;
    std::istringstream lines(result.output);
    std::string line;
    std::map<std::string, std::string> block;
    auto closeBlock = [&] {
        if (section == Section::Entries && !block.empty()) {
            listing.entries.push_back(block);
        }
        block.clear();
    };
    while (std::getline(lines, line)) {
        if (line == "--") {
            section = Section::Archive;
            continue;
        }
        if (line == "----------") {
            section = Section::Entries;
            block.clear();
            continue;
        }
        if (line.empty()) {
            closeBlock();
            continue;
        }
        const std::size_t equals = line.find(" = ");
        if (equals == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 3);
        if (section == Section::Archive) {
            listing.archive[key] = value;
        } else if (section == Section::Entries) {
            block[key] = value;
        }
    }
    closeBlock();
    return listing;
}

std::string entryContent(const std::filesystem::path& archive, const std::string& path, const std::string& password) {
    // -so writes the entry alone on standard output; the tool's messages go to standard error,
    // which run() merges, so they are switched off.
    return fixtures::sevenZip({"e", "-so", "-bso0", "-bse0", "-bsp0", "-p" + password, archive.string(), path}).output;
}

bool testArchive(const std::filesystem::path& archive, const std::string& password) {
    return fixtures::sevenZip({"t", "-p" + password, archive.string()}).status == 0;
}

}  // namespace handle_tests
