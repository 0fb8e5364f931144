// Text at the tool's edges: command-line bytes to the library's wide strings and back, and
// archive names made safe to print.
#pragma once

#include <arcbridge/interface/host_text.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// UTF-8 to wide and back, with the library's own rules (invalid input becomes U+FFFD).
inline std::wstring toWide(std::string_view utf8) { return arcbridge::fromUtf8(utf8); }
inline std::string toUtf8(std::wstring_view text) { return arcbridge::toUtf8(text); }

// Characters that an archive's name must not show to a terminal as they are are the library's
// arcbridge::hiddenOnTerminal (interface/host_text.h): controls, which could move the cursor or
// retitle the window; format characters and the bidirectional controls among them, which
// reorder the text after them, so "bidi<RLO>txt.exe" reads as "bidiexe.txt"; line and
// paragraph separators; whatever is default-ignorable (zero-width characters, U+3164 HANGUL
// FILLER), which hides in a name that looks like another.
// For a terminal: those characters become "?".
std::string printable(std::wstring_view text);
// An archive path ("\"-separated, as the catalogue gives it) shown with "/", printable.
std::string printablePath(std::wstring_view archivePath);
// Letter case dropped for comparison, every letter by Unicode's simple case folding ("NAÏVE"
// and "naïve" fold alike); code points past Unicode stay as they are.
std::wstring foldedCase(std::wstring text);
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
