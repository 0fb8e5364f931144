// PROPVARIANT as the engine lays it out (16 bytes) and an owning holder that clears itself.
#pragma once

#include "bit7z/engine/com.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace bit7z::engine {

enum VarType : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_FILETIME = 64,
};

struct FILETIME {
    std::uint32_t low;
    std::uint32_t high;
};

struct PROPVARIANT {
    VARTYPE vt;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint16_t reserved3;
    union {
        std::int8_t cVal;
        std::uint8_t bVal;
        std::int16_t iVal;
        std::uint16_t uiVal;
        std::int32_t lVal;
        std::uint32_t ulVal;
        std::int32_t intVal;
        std::uint32_t uintVal;
        std::int64_t hVal;
        std::uint64_t uhVal;
        std::int16_t boolVal;  // VARIANT_BOOL: -1 true, 0 false
        std::int32_t scode;
        FILETIME filetime;
        BSTR bstrVal;
    };
};
static_assert(sizeof(PROPVARIANT) == 16);

// Owns one PROPVARIANT; a BSTR inside is freed through the engine's own SysFreeString.
class PropVariant {
public:
    PropVariant() noexcept;
    explicit PropVariant(bool value) noexcept;
    explicit PropVariant(std::uint32_t value) noexcept;
    explicit PropVariant(std::uint64_t value) noexcept;
    explicit PropVariant(const std::wstring& value);
    explicit PropVariant(FILETIME value) noexcept;
    PropVariant(const PropVariant&) = delete;
    PropVariant& operator=(const PropVariant&) = delete;
    PropVariant(PropVariant&& other) noexcept;
    PropVariant& operator=(PropVariant&& other) noexcept;
    ~PropVariant();

    void clear() noexcept;
    PROPVARIANT* get() noexcept { return &value_; }
    const PROPVARIANT* get() const noexcept { return &value_; }
    // Hands the value to the engine (which then owns any BSTR) and leaves this one empty.
    void detachTo(PROPVARIANT* target) noexcept;

    VARTYPE type() const noexcept { return value_.vt; }
    bool isString() const noexcept { return value_.vt == VT_BSTR; }

    // Lenient readers: a missing or differently typed value yields the fallback.
    bool toBool(bool fallback = false) const noexcept;
    std::uint64_t toUInt64(std::uint64_t fallback = 0) const noexcept;
    std::wstring toString() const;
    // The same without a copy, valid while this holder keeps its value.
    std::wstring_view toStringView() const noexcept;
    bool toFileTime(FILETIME& out) const noexcept;

private:
    PROPVARIANT value_;
};

}  // namespace bit7z::engine
