// Which entries of an archive a command takes: patterns to take and to leave (each repeatable,
// the two combined), member paths and indices. One rule for extract and its output to
// standard output: a folder taken or left takes or leaves everything below it, as tar does.
#pragma once

#include "catalogue_session.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct Selection {
    std::vector<std::string> only;  // patterns (* and ?, against the whole path, "/"-separated)
    std::vector<std::string> exclude;  // the same, for what to leave
    std::vector<std::string> members;  // paths of entries, as list --flat shows them
    std::vector<std::uint32_t> indices;

    // Whether anything narrows the whole archive.
    bool any() const { return !only.empty() || !exclude.empty() || !members.empty() || !indices.empty(); }
};

struct Chosen {
    std::vector<std::uint32_t> indices;  // archive items, in index order
    std::vector<std::string> missing;  // members and indices that name no entry
};

// The archive items that the selection takes, in index order. Nothing given to take takes
// everything; what is left is left whatever takes it. The folders the catalogue only implies
// are no items: what they hold is taken instead.
Chosen chooseEntries(CatalogueSession& session, const Selection& selection);

}  // namespace cli
