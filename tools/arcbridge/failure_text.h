// The words the tool adds to a failure report so that the user can act on it. The library's
// own text stays as it is; what the tool adds follows it in parentheses.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// message (UTF-8, as printed) with a gloss where one helps: the English of the library's
// Chinese texts, "wrong password" for a refusal after a password was given, and the system's
// reason for a file-system failure whose text does not say it.
std::string explainedFailure(std::int32_t code, const std::string& message, bool passwordGiven);
// The library's message says that the archive's data are damaged (and names the entry).
bool reportsDamage(const std::string& message);

}  // namespace cli
