/*
 * Routes BSTR work through four engine function pointers held in process-wide atomics.
 * bindStringFunctions has to run first: until then allocString throws, bytesOf returns an empty
 * string and viewOf relies on a terminating null. Text from allocString belongs to the caller, who
 * gives it back through freeString.
 */
#include "bit7z/engine/bstr.hpp"

#include <atomic>
#include <new>

namespace bit7z::engine {
namespace {

std::atomic<SysAllocStringLenFunc> allocateFunction{nullptr};
std::atomic<SysFreeStringFunc> releaseFunction{nullptr};
std::atomic<SysStringLenFunc> lengthFunction{nullptr};
std::atomic<SysStringByteLenFunc> byteLengthFunction{nullptr};

}  // namespace

void bindStringFunctions(SysAllocStringLenFunc allocate, SysFreeStringFunc release, SysStringLenFunc length,
                         SysStringByteLenFunc byteLength) noexcept {
    allocateFunction = allocate;
    releaseFunction = release;
    lengthFunction = length;
    byteLengthFunction = byteLength;
}

BSTR allocString(std::wstring_view text) {
    const SysAllocStringLenFunc allocate = allocateFunction;
    BSTR result = allocate != nullptr ? allocate(text.data(), static_cast<std::uint32_t>(text.size())) : nullptr;
    if (result == nullptr) {
        throw std::bad_alloc();
    }
    return result;
}

void freeString(BSTR text) noexcept {
    const SysFreeStringFunc release = releaseFunction;
    if (text != nullptr && release != nullptr) {
        release(text);
    }
}

std::wstring_view viewOf(BSTR text) noexcept {
    if (text == nullptr) {
        return {};
    }
    const SysStringLenFunc length = lengthFunction;
    // The bound length function keeps nulls inside the text, while the fallback stops at the first
    // one.
    return length != nullptr ? std::wstring_view(text, length(text)) : std::wstring_view(text);
}

std::wstring stringOf(BSTR text) { return std::wstring(viewOf(text)); }

}  // namespace bit7z::engine

namespace bit7z::engine {

std::string bytesOf(BSTR text) {
    const SysStringByteLenFunc byteLength = byteLengthFunction;
    if (text == nullptr || byteLength == nullptr) {
        return {};
    }
    // The length here is in bytes, not characters: a 16-byte class id fills only four wchar_t
    // units.
    return std::string(reinterpret_cast<const char*>(text), byteLength(text));
}

}  // namespace bit7z::engine
