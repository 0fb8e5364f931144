// What --version prints: the tool's, the library's and the engine's versions.
#pragma once

#include <string>

namespace cli {

// Three lines, without a final line end: "arcbridge X.Y.Z", "library ...", "engine ..." (with
// the engine's file). The engine is bound to be asked; when it cannot be, its line says why.
std::string versionText();

}  // namespace cli
