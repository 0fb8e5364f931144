// The properties of a new entry as the engine asks for them.
#pragma once

#include "bit7z/compress/inputitem.hpp"
#include "bit7z/engine/propvariant.hpp"

namespace bit7z::compress {

// Empty for a property the entry does not have.
engine::PropVariant itemProperty(const InputItem& item, engine::PROPID propId);

}  // namespace bit7z::compress
