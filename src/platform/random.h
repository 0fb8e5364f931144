#pragma once

#include <cstdint>

namespace arcbridge::platform {

// A number from the kernel's cryptographically secure generator (getrandom).
// Throws std::system_error when the kernel offers none.
std::uint32_t secureRandom();

}  // namespace arcbridge::platform
