// Passwords are wiped in the buffer that held them, not merely forgotten.
#include "platform/secret_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform = arcbridge::platform;

namespace {

// The characters the buffer at text can hold, inspected while the buffer is still owned.
bool allZero(const wchar_t* text, std::size_t count) {
    return std::all_of(text, text + count, [](wchar_t c) { return c == L'\0'; });
}

TEST(SecretText, ClearingAndReplacingWipeTheBufferInPlace) {
    const std::wstring password = L"correct horse battery staple";
    platform::SecretText secret = password;
    const wchar_t* buffer = secret.str().data();
    secret.clear();
    EXPECT_TRUE(secret.empty());
    // clear keeps the buffer, so it can be looked at.
    EXPECT_EQ(secret.str().data(), buffer);
    EXPECT_TRUE(allZero(buffer, password.size()));

    secret = password;
    buffer = secret.str().data();
    secret = std::wstring(L"x");
    EXPECT_EQ(secret, L"x");
    EXPECT_EQ(secret.str().data(), buffer);
    EXPECT_TRUE(allZero(buffer + 1, password.size() - 1));
}

TEST(SecretText, WipeZeroesTheWholeCapacity) {
    std::wstring text = L"a password that was once longer";
    const std::size_t capacity = text.capacity();
    text.resize(3);
    platform::wipe(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.capacity(), capacity);
    EXPECT_TRUE(allZero(text.data(), capacity));
}

}  // namespace
