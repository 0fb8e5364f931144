#include "secret_text.h"

#include <cstring>

namespace cli {

void wipeMemory(void* data, std::size_t size) { explicit_bzero(data, size); }

SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.wipe(); }

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        wipe();
        text_.swap(other.text_);
        other.wipe();
    }
    return *this;
}

void SecretText::wipe() {
    // The whole buffer with its terminator: a shorter text may have replaced a longer one.
    wipeMemory(text_.data(), (text_.capacity() + 1) * sizeof(wchar_t));
    text_.clear();
}

} // namespace cli
