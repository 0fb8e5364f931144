// The wrapper's descriptor behind each BitOutFormat value.
#pragma once

#include "bit7z/bitformat.hpp"
#include "interface/BitOutFormat.h"

// The formats that can be created: 0 to 6; null for any other value.
const bit7z::BitInOutFormat* creatableFormat(BitOutFormat format) noexcept;
// The formats the archive queries open: those above and Dmg (7); null for any other value.
const bit7z::BitInFormat* queryableFormat(BitOutFormat format) noexcept;
