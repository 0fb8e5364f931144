// The Rename numbering's one rule, for the entries an extraction renames and the folders a
// host makes free: " (N)" goes before a name's extension, what follows its last "." unless
// that "." is the name's first character.
//   numberPlace("a.txt") => 1    numberPlace(".bashrc") => 7    numberPlace("notes") => 5
//   numberedName("a.txt", 2) => "a (2).txt"    numberedName("photos", 1) => "photos (1)"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arcbridge::platform {

// Where the number goes in name.
std::size_t numberPlace(std::string_view name) noexcept;
// What goes there: " (N)".
std::string numberMark(unsigned number);
// The name with the number in its place.
std::string numberedName(std::string_view name, unsigned number);

}  // namespace arcbridge::platform
