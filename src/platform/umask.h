// The process's file mode creation mask.
#pragma once

#include <sys/types.h>

namespace arcbridge::platform {

// Read without changing it (the kernel reports it since Linux 4.7): setting it to read it back
// would let another thread create files under the wrong mask meanwhile. 022 when it cannot be
// read.
mode_t processUmask() noexcept;

}  // namespace arcbridge::platform
