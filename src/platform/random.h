#pragma once

#include <cstdint>

namespace arcbridge::platform {

// A number from the kernel's cryptographically secure generator (getrandom).
std::uint32_t secureRandom();

}  // namespace arcbridge::platform
