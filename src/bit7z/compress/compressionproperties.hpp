// The compressor's settings as the engine's named properties (level, solid mode, encryption
// of headers, the Zip cipher, and the extra ones given by name).
#pragma once

#include "bit7z/engine/interfaces.hpp"

namespace bit7z {
class BitFileCompressor;
}

namespace bit7z::compress {

// diskInputs: the entries come from files (whose times tar keeps to the nanosecond), not from
// a decoded archive. Throws BitException "Error while compressing files" when the engine
// refuses them.
void applyProperties(const BitFileCompressor& compressor, engine::IOutArchive& archive, bool diskInputs);

}  // namespace bit7z::compress
