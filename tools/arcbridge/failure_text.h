// Failure reports as sentences for people: the one place where a report of the library (its
// code, its message, the condition behind the code) becomes what the tool prints. No code of
// the library or the engine is printed, and no text that is not English.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// The sentence for a report whose message is UTF-8, as printed: the library's Chinese texts in
// English, the listing's failed password check said as what it means, "wrong password" added to
// a refusal after a password was given, and the system's reason to a file-system failure whose
// text does not say it.
//   (-2, "没有支持的解压的格式") => "not an archive of any format the engine reads"
//   (20, "Failed to create the output folder") => "Failed to create the output folder: Not a directory"
std::string explainedFailure(std::int32_t code, const std::string& message, bool passwordGiven);
// The library's message says that the archive's data are damaged (and names the entry).
bool reportsDamage(const std::string& message);
// The report refuses the password given: a wrong one, or damage in an encrypted entry that
// the library cannot tell from one.
bool refusedPassword(std::int32_t code, const std::string& message, bool passwordGiven);

}  // namespace cli
