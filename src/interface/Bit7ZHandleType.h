/// @file
#pragma once

#include <cstdint>

/// The handle type given to the facade's constructor; only HandleBit7z gives it a handle, and
/// a facade without one does nothing.
enum class Bit7ZHandleType : std::int32_t {
    HandleBit7z = 0,
};
