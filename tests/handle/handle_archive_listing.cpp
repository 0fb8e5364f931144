#include "handle_archive_listing.h"

#include "fixtures/fixtures.h"

#include <algorithm>

namespace handle_tests {

std::vector<std::string> Listing::paths() const {
    std::vector<std::string> result;
    for (const auto& properties : items) {
        result.push_back(properties.at("Path"));
    }
    std::sort(result.begin(), result.end());
    return result;
}

const std::map<std::string, std::string>* Listing::entry(const std::string& path) const {
    for (const auto& properties : items) {
        if (properties.at("Path") == path) {
            return &properties;
        }
    }
    return nullptr;
}

Listing listArchive(const std::filesystem::path& archive, const std::string& password) {
    Listing listing;
    static_cast<fixtures::ToolListing&>(listing) = fixtures::readToolListing(archive, {"-p" + password});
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
