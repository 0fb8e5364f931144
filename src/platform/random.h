#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arcbridge::platform {

// Letters and digits: the characters of the private names the library makes.
inline constexpr std::string_view kNameAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The one generator of private names (hidden folders, staging folders, temporary archives):
// length characters drawn from alphabet (not empty) by the kernel's cryptographically secure
// generator (getrandom).
//   randomName(8)            => "q3ZbT0aK"
//   randomName(3, "ab")      => "bba"
// Throws std::system_error when the kernel offers no randomness.
std::string randomName(std::size_t length, std::string_view alphabet = kNameAlphabet);

}  // namespace arcbridge::platform
