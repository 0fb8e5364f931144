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
// The catalogue as one JSON document for scripts.
void printJson(CatalogueSession& session);

} // namespace cli
