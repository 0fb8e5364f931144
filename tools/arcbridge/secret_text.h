// A password held by the tool: never copied by accident, wiped when it goes away.
#pragma once

#include <string>

namespace cli {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::wstring text) : text_(std::move(text)) {}
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { wipe(); }

    bool empty() const { return text_.empty(); }
    bool equals(const SecretText& other) const { return text_ == other.text_; }
    // The library takes passwords by value: hand it a copy and keep ours wipeable.
    std::wstring copy() const { return text_; }
    void wipe();

private:
    std::wstring text_;
};

// Overwrites memory that held a secret, in a way the compiler does not drop.
void wipeMemory(void* data, std::size_t size);

// Keeps the process's memory, where passwords live while they are used (in the engine's
// copies too, which the tool cannot wipe), out of core dumps and out of reach of the user's
// other processes. Call first thing: a password may be read at any time after.
void shieldProcessMemory();

}  // namespace cli
