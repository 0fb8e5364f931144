// Reading an archive's entry names as a host sees them, for the name-decoding suites.
#pragma once

#include "fixtures/fixtures.h"

#include <string>
#include <vector>

namespace bit7ztest {

// The item paths in UTF-8 with "/" as separator, in the archive's order; used, when given, gets
// the encoding the names were decoded with.
std::vector<std::string> namesOf(const fixtures::fs::path& archive, const std::wstring& encoding = {},
                                 std::wstring* used = nullptr);

}  // namespace bit7ztest
