// extract --overwrite: what becomes of an entry whose place holds a file. "ask" puts the
// library's overwrite question to the user on the terminal, as the engine's own tool does;
// the others answer it the same way for every entry.
#pragma once

#include "host_session.h"

#include <string>

namespace cli {

// The modes, as typed: ask, replace, skip, rename.
extern const std::vector<std::string> overwriteModes;
// "ask" when standard input is a terminal, else "replace": scripts expect no question.
std::string defaultOverwriteMode();
// Installs the question's answer for the mode on the session's facade.
void installOverwriteMode(HostSession& host, const std::string& mode);

}  // namespace cli
