// What the entries of one listing come to, counted once for the text and the JSON alike, so
// that the two never disagree.
#pragma once

#include "catalogue_session.h"

#include <cstdint>
#include <string>

namespace cli {

struct ListingCounts {
    std::uint64_t items = 0;  // the archive's own entries
    std::uint64_t files = 0;
    std::uint64_t folders = 0;  // implicit ones included
    std::uint64_t implicitFolders = 0;
    std::uint64_t symbolicLinks = 0;
    std::uint64_t hardLinks = 0;
    std::uint64_t size = 0;  // over the files
    std::uint64_t packedSize = 0;
};

// The catalogue's entries counted; the catalogue adds the folders that the archive implies
// but does not hold after the archive's own items.
ListingCounts countEntries(CatalogueSession& session);

// "1 file", "2 files": a count with its noun, singular for one.
std::string counted(std::uint64_t count, const char* singular, const char* plural);

}  // namespace cli
