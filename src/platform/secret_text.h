// A wide string for passwords: its characters are wiped before it lets go of them, when it is
// replaced, cleared or destroyed, so that no copy lingers in freed memory (or in a core file).
// The wipe covers the whole buffer, the short-string buffer inside the object too; a text handed
// in by value is wiped as well once it has been taken over.
#pragma once

#include <string>
#include <string_view>

namespace arcbridge::platform {

// Overwrites every character the string's buffer can hold, then empties it; the buffer stays.
void wipe(std::wstring& text) noexcept;

class SecretText {
public:
    SecretText() = default;
    // Not explicit: a plain string is accepted wherever a secret one is stored.
    SecretText(std::wstring text) { take(text); }
    SecretText(const SecretText& other) : text_(other.text_) {}
    SecretText& operator=(const SecretText& other);
    SecretText& operator=(std::wstring text);
    ~SecretText() { wipe(text_); }

    bool empty() const noexcept { return text_.empty(); }
    void clear() noexcept { wipe(text_); }
    const std::wstring& str() const noexcept { return text_; }
    operator const std::wstring&() const noexcept { return text_; }
    bool operator==(std::wstring_view other) const noexcept { return std::wstring_view(text_) == other; }

private:
    void take(std::wstring& text);

    std::wstring text_;
};

}  // namespace arcbridge::platform
