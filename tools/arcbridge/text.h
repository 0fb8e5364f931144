// Text at the tool's edges: command-line bytes to the library's wide strings and back, and
// archive names made safe to print.
#pragma once

#include "platform/utf8.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// UTF-8 to wide and back, with the library's own rules (invalid input becomes U+FFFD).
inline std::wstring toWide(std::string_view utf8) { return arcbridge::platform::fromUtf8(utf8); }
inline std::string toUtf8(std::wstring_view text) { return arcbridge::platform::toUtf8(text); }

// Characters that an archive's name must not show to a terminal as they are: control
// characters (which could move the cursor or retitle the window), the bidirectional controls
// (which reorder the text after them, so "bidi<RLO>txt.exe" reads as "bidiexe.txt") and the
// zero-width characters (which hide in a name that looks like another).
bool hiddenOnTerminal(char32_t c);
// For a terminal: the characters above become "?".
std::string printable(std::wstring_view text);
// An archive path ("\"-separated, as the catalogue gives it) shown with "/", printable.
std::string printablePath(std::wstring_view archivePath);
// The catalogue's "\"-separated path with "/", and "\" for a backslash that is a character of a
// name made on Unix.
std::wstring withSlashes(std::wstring archivePath);
// A name typed by the user ("\" a character) in the catalogue's form.
std::wstring toArchiveName(std::wstring text);
// A path typed by the user ("/"-separated, "\" a character) in the catalogue's "\" form.
std::wstring toArchivePath(std::wstring text);

// "12k", "5m", "1g" (powers of 1024) or a plain byte count; nothing for anything else.
std::optional<std::uint64_t> parseSize(std::string_view text);
// "1.5 MiB" and the like, for the progress line.
std::string humanBytes(double bytes);

}  // namespace cli
