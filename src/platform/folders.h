// The per-user folders that the archive flows use.
#pragma once

#include <string>

namespace arcbridge::platform {

// $XDG_DESKTOP_DIR, else the "desktop" entry of ~/.config/user-dirs.dirs, else $HOME/Desktop;
// empty when no home is known. No trailing "/".
std::wstring desktopFolder();
// $XDG_CACHE_HOME, else $HOME/.cache; empty when neither is known. No trailing "/".
std::wstring cacheFolder();

}  // namespace arcbridge::platform
