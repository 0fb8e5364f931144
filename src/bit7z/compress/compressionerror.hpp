// The failure of the engine while it writes an archive, a stop by the caller included.
#pragma once

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/com.hpp"

namespace bit7z::compress {

inline BitException compressionError(engine::HRESULT result) {
    return BitException::withDescription("Error while compressing files", makeHresultCode(result));
}

}  // namespace bit7z::compress
