// Fixes the process's time zone setting once, before the engine converts its first time.
#pragma once

namespace bit7z {

// When TZ is unset, sets it to ":/etc/localtime" and re-reads the zone; a set TZ, even an
// empty one, is left alone. Runs once per process; later calls do nothing.
void pinLocalTimeZone();

}  // namespace bit7z
