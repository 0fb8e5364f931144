// The ways list shows a catalogue.
#pragma once

#include "catalogue_session.h"

#include <string>

namespace cli {

// Folder tree with sizes (folders with the sums below them), packed sizes, local times, CRC
// and a "*" for encrypted entries.
void printTree(CatalogueSession& session);
// One line per entry, in index order, with its full path.
void printFlat(CatalogueSession& session);
// The catalogue as one JSON document for scripts; "comment" only when the archive has one.
void printJson(CatalogueSession& session);
// "Comment: " and the archive's comment, each of its lines printable; nothing when it has none.
void printComment(const std::wstring& comment);

} // namespace cli
