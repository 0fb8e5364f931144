// The last resort of format detection: the engine's own recognition.
#pragma once

#include "session/session.h"

#include <string>

namespace arcbridge::extract {

// When detection named no format (inFormat null), asks the engine's own recognition and keeps
// the format of the handler that opens the archive in inFormat. True when inFormat is set.
bool recogniseByEngine(arcbridge::Session& handle, const std::wstring& archive);

}  // namespace arcbridge::extract
