#include "bit7z/engine/propvariant.hpp"

#include "bit7z/engine/bstr.hpp"

#include <cstring>
#include <utility>

namespace bit7z::engine {
namespace {

PROPVARIANT emptyVariant() noexcept {
    PROPVARIANT value;
    std::memset(&value, 0, sizeof(value));
    return value;
}

}  // namespace

PropVariant::PropVariant() noexcept : value_(emptyVariant()) {}

PropVariant::PropVariant(bool value) noexcept : PropVariant() {
    value_.vt = VT_BOOL;
    // True is -1, all bits set, as the COM boolean type defines it.
    value_.boolVal = value ? -1 : 0;
}

PropVariant::PropVariant(std::uint32_t value) noexcept : PropVariant() {
    value_.vt = VT_UI4;
    value_.ulVal = value;
}

PropVariant::PropVariant(std::uint64_t value) noexcept : PropVariant() {
    value_.vt = VT_UI8;
    value_.uhVal = value;
}

PropVariant::PropVariant(const std::wstring& value) : PropVariant() {
    // Allocation comes before the tag: if it throws, the destructor still runs after the delegated
    // constructor and must find no BSTR to free.
    value_.bstrVal = allocString(value);
    value_.vt = VT_BSTR;
}

PropVariant::PropVariant(FILETIME value) noexcept : PropVariant() {
    value_.vt = VT_FILETIME;
    value_.filetime = value;
}

PropVariant::PropVariant(PropVariant&& other) noexcept : value_(std::exchange(other.value_, emptyVariant())) {}

PropVariant& PropVariant::operator=(PropVariant&& other) noexcept {
    if (this != &other) {
        // Frees the string held so far, which the assignment below would otherwise leak.
        clear();
        value_ = std::exchange(other.value_, emptyVariant());
    }
    return *this;
}

PropVariant::~PropVariant() { clear(); }

void PropVariant::clear() noexcept {
    if (value_.vt == VT_BSTR) {
        freeString(value_.bstrVal);
    }
    value_ = emptyVariant();
}

void PropVariant::detachTo(PROPVARIANT* target) noexcept { *target = std::exchange(value_, emptyVariant()); }

bool PropVariant::toBool(bool fallback) const noexcept {
    switch (value_.vt) {
    case VT_BOOL: return value_.boolVal != 0;
    case VT_UI1: return value_.bVal != 0;
    case VT_UI4:
    case VT_UINT: return value_.ulVal != 0;
    case VT_I4:
    case VT_INT: return value_.lVal != 0;
    // 64-bit and 16-bit integers land here too: a VT_UI8 of 1 returns the fallback.
    default: return fallback;
    }
}

std::uint64_t PropVariant::toUInt64(std::uint64_t fallback) const noexcept {
    switch (value_.vt) {
    case VT_UI1: return value_.bVal;
    case VT_UI2: return value_.uiVal;
    case VT_UI4:
    case VT_UINT: return value_.ulVal;
    case VT_UI8: return value_.uhVal;
    case VT_I1: return static_cast<std::uint64_t>(value_.cVal);
    case VT_I2: return static_cast<std::uint64_t>(value_.iVal);
    case VT_I4:
    // Negative values wrap around: -1 becomes 18446744073709551615.
    case VT_INT: return static_cast<std::uint64_t>(value_.lVal);
    case VT_I8: return static_cast<std::uint64_t>(value_.hVal);
    default: return fallback;
    }
}

std::wstring PropVariant::toString() const { return std::wstring(toStringView()); }

// The view borrows the BSTR and dangles once this value is cleared, reassigned or destroyed.
std::wstring_view PropVariant::toStringView() const noexcept {
    return value_.vt == VT_BSTR ? viewOf(value_.bstrVal) : std::wstring_view();
}

bool PropVariant::toFileTime(FILETIME& out) const noexcept {
    // On a mismatch, out keeps its previous content.
    if (value_.vt != VT_FILETIME) {
        return false;
    }
    out = value_.filetime;
    return true;
}

}  // namespace bit7z::engine
