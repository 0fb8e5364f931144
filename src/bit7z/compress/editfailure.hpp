// What the engine's failure to write an edited archive means, in words: its bare results
// ("Unspecified error", a CRC code, "Not implemented") say nothing a user can act on.
#pragma once

#include "bit7z/bitexception.hpp"
#include "bit7z/engine/com.hpp"

namespace bit7z::compress {

// repacksEncrypted: the edit decodes encrypted data to pack it anew, so a wrong password
// shows as damaged data.
BitException editFailure(engine::HRESULT result, bool repacksEncrypted);

}  // namespace bit7z::compress
