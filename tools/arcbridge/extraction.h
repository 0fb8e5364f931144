// The three ways the extract command runs the library.
#pragma once

#include "host_session.h"
#include "password_options.h"
#include "selection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// The whole archive into outDir; the library asks for a password when it needs one, and a
// rejected one typed on the terminal is asked for again.
int extractWhole(HostSession& host, const PasswordSource& passwords, const std::wstring& archive,
                 const std::wstring& outDir);
// The whole archive into outDir as extractWhole does; when its data are damaged, every entry
// that is sound is extracted after all and the damaged ones are listed (the status is 1 then).
int extractKeepingGoing(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                        const std::wstring& outDir);
// The chosen entries into outDir, or with toOutput the data of the chosen files one after
// the other to standard output (links and folders give none), as tar -O gives them. The
// library asks nothing here, so the catalogue tells whether a password is needed before the
// extraction starts.
int extractSelected(HostSession& host, PasswordSource& passwords, const std::wstring& archive,
                    const std::wstring& outDir, const Selection& selection, bool toOutput);
// Entry by entry, the user deciding on standard input where each goes.
int extractInteractively(HostSession& host, const std::wstring& archive, const std::wstring& outDir,
                         const std::wstring& altDir);

}  // namespace cli
