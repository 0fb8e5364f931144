// BSTRs cross the engine boundary in both directions, so they are allocated and freed by the
// engine's own exported functions, never by ours.
#pragma once

#include "bit7z/engine/com.hpp"

#include <string>
#include <string_view>

namespace bit7z::engine {

// Installed by the engine binding before any string crosses the boundary.
void bindStringFunctions(SysAllocStringLenFunc allocate, SysFreeStringFunc release, SysStringLenFunc length,
                         SysStringByteLenFunc byteLength) noexcept;

// A new BSTR holding the text; throws std::bad_alloc when the engine cannot allocate it.
BSTR allocString(std::wstring_view text);
void freeString(BSTR text) noexcept;
// The text of a BSTR; empty for a null one. The view lives as long as the BSTR.
std::wstring_view viewOf(BSTR text) noexcept;
std::wstring stringOf(BSTR text);
// The bytes of a BSTR that carries binary data (class ids, signatures).
std::string bytesOf(BSTR text);

}  // namespace bit7z::engine
