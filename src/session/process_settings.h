// The two process-wide settings: the application folder name and the engine binding.
#pragma once

#include "bit7z/bit7zlibrary.hpp"

#include <string>

// Written by every facade and catalogue construction; the last write wins. Both calls are
// safe from several threads at once. A name that cannot name a folder (requireUsablePath) is
// refused with bit7z::BitException and the setting keeps its value.
void setAppFolderName(const std::wstring& name);
std::wstring appFolderName();

// The engine binding of the process, created on first use under one-time initialisation.
// A failed binding throws bit7z::BitException and leaves the initialisation undone, so the
// next call tries again. The binding lives until the process ends.
bit7z::Bit7zLibrary& engineBinding();
