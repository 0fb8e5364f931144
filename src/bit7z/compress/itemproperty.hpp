// The properties of a new entry as the engine asks for them.
#pragma once

#include "bit7z/compress/inputitem.hpp"
#include "bit7z/engine/propvariant.hpp"

namespace bit7z::compress {

// Empty for a property the entry does not have.
engine::PropVariant itemProperty(const InputItem& item, engine::PROPID propId);
// A property read from an opened archive (names decoded to whole characters) as the engine's
// writers take it: a text in UTF-16 units; any other value as it is.
engine::PropVariant forWriter(engine::PropVariant value);

}  // namespace bit7z::compress
