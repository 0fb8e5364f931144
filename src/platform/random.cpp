#include "platform/random.h"

#include <cerrno>
#include <cstdint>
#include <sys/random.h>
#include <system_error>
#include <vector>

namespace arcbridge::platform {

namespace {

void fill(void* data, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::system_category(), "getrandom");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string randomName(std::size_t length, std::string_view alphabet) {
    // One call for the whole name; the bias of a 32-bit value modulo a short alphabet is
    // below one in ten million.
    std::vector<std::uint32_t> values(length);
    fill(values.data(), values.size() * sizeof(std::uint32_t));
    std::string name;
    name.reserve(length);
    for (const std::uint32_t value : values) {
        name += alphabet[value % alphabet.size()];
    }
    return name;
}

}  // namespace arcbridge::platform
