// The ways list and info show a catalogue.
#pragma once

#include "catalogue_session.h"
#include "listing_counts.h"

#include <string>

namespace cli {

// Folder tree with sizes (folders with the sums below them), packed sizes, local times, CRC
// and a "*" for encrypted entries.
void printTree(CatalogueSession& session);
// One line per entry, in index order, with its full path.
void printFlat(CatalogueSession& session);
// The catalogue as one JSON document for scripts, written entry by entry (the schema is in
// the README); with lines, one JSON object a line: a header, then one per entry.
void printJson(CatalogueSession& session, bool lines);
// info's counts and largest file (null for none) as JSON, with list's summary and links.
void printInfoJson(CatalogueSession& session, const ListingCounts& counts, const FileInfo* largest);
// "Comment: " and the archive's comment, each of its lines printable; nothing when it has none.
void printComment(const std::wstring& comment);

}  // namespace cli
