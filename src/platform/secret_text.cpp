#include "platform/secret_text.h"

#include <string.h>

namespace arcbridge::platform {

void wipe(std::wstring& text) noexcept {
    // Growing within the capacity never reallocates, so the characters past the end are wiped
    // in the buffer they are in.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

SecretText& SecretText::operator=(const SecretText& other) {
    if (this != &other) {
        std::wstring copy = other.text_;
        take(copy);
    }
    return *this;
}

SecretText& SecretText::operator=(std::wstring text) {
    take(text);
    return *this;
}

void SecretText::take(std::wstring& text) {
    // Copied into the wiped buffer rather than moved: a move would copy a short text out of the
    // other string's inner buffer and leave it there.
    wipe(text_);
    text_.assign(text);
    wipe(text);
}

}  // namespace arcbridge::platform
