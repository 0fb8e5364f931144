/*
 * Asks getrandom for four bytes until one call fills the whole number; an interrupting signal
 * means another try, any other error is thrown.
 */
#include "platform/random.h"

#include <cerrno>
#include <sys/random.h>
#include <system_error>

namespace arcbridge::platform {

std::uint32_t secureRandom() {
    std::uint32_t value = 0;
    for (;;) {
        ssize_t got = ::getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value)) {
            return value;
        }
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::system_category(), "getrandom");
        }
    }
}

}  // namespace arcbridge::platform
