#include "bit7z/compress/tempname.hpp"

#include "platform/random.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace bit7z::compress {

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
// Must stay a multiple of 5: fresh() draws five characters per random word, and matches() expects
// exactly this many.
constexpr std::size_t kRandomLength = 15;
constexpr std::string_view kEnding = ".tmp";
// "." before the stem, "." before the random part.
constexpr std::size_t kAddedLength = 2 + kRandomLength + kEnding.size();
// "~" and eight hexadecimal digits.
constexpr std::size_t kHashLength = 9;

std::uint32_t fnv1a(const std::string& text) {
    std::uint32_t hash = 2166136261U;
    for (const char byte : text) {
        // The cast keeps the hash the same whether char is signed or not; the product wraps modulo
        // 2^32.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return hash;
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::string stemOf(const std::string& name, std::size_t nameMax) {
    // The additions take 2 + 15 + 4 = 21 bytes, so with a limit of 255 a name of up to 234 bytes
    // stays whole.
    if (name.size() + kAddedLength <= nameMax) {
        return name;
    }
    // With a limit of 255 this keeps 225 bytes: 225 + 9 + 21 = 255. The comparison prevents
    // unsigned underflow; at 0 the stem is the hash alone.
    std::size_t kept = nameMax > kAddedLength + kHashLength ? nameMax - kAddedLength - kHashLength : 0;
    kept = std::min(kept, name.size());
    // A cut inside a UTF-8 sequence would leave a name that is not text.
    while (kept > 0 && isContinuationByte(name[kept])) {
        --kept;
    }
    char hash[kHashLength + 1];
    std::snprintf(hash, sizeof hash, "~%08x", static_cast<unsigned>(fnv1a(name)));
    return name.substr(0, kept) + hash;
}

}  // namespace

TempNames::TempNames(const std::string& archiveName, std::size_t nameMax) : stem_(stemOf(archiveName, nameMax)) {}

std::string TempNames::fresh() const {
    return "." + stem_ + "." + arcbridge::platform::randomName(kRandomLength, kAlphabet) + std::string(kEnding);
}

bool TempNames::matches(const std::string& name) const {
    // The length comes first, as it keeps every later offset inside the name. For stem "a.7z" it
    // must be 4 + 21 = 25.
    if (name.size() != stem_.size() + kAddedLength || name.front() != '.' ||
        name.compare(1, stem_.size(), stem_) != 0 || name[stem_.size() + 1] != '.' ||
        name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) != 0) {
        return false;
    }
    const std::string_view random = std::string_view(name).substr(stem_.size() + 2, kRandomLength);
    return random.find_first_not_of(kAlphabet) == std::string_view::npos;
}

std::string TempNames::stemIn(const std::string& name) {
    if (name.size() <= kAddedLength || name.front() != '.' ||
        name[name.size() - kEnding.size() - kRandomLength - 1] != '.' ||
        name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) != 0) {
        return {};
    }
    return name.substr(1, name.size() - kAddedLength);
}

}  // namespace bit7z::compress
