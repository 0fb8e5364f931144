// The wrapper's three error categories. Each maps its codes to standard conditions, so that
// callers can treat every failure by its std::errc.
#pragma once

#include "bit7z/bitdefines.hpp"

#include <cstdint>
#include <system_error>

namespace bit7z {

// Failures found by the wrapper itself (category "bit7z").
enum class BitError : int {
    Fail = 1,
    InvalidArchivePath,
    InvalidIndex,
    IndicesNotSpecified,
    ItemIsAFolder,
    NoMatchingItems,
    FilterNotSpecified,
    NonEmptyOutputBuffer,
    UnsupportedOperation,
    WrongUpdateMode,
    NoMatchingSignature,
    UnsupportedFormat,
    EngineMismatch,
    LibraryLoadFailed,
    LibraryEntryMissing,
    WrongPassword,
    MemoryLimitExceeded,
    UnsafeLink,
};

BIT7Z_API const std::error_category& bitCategory() noexcept;
// Engine results (category "HRESULT"): the code is the 32-bit HRESULT.
BIT7Z_API const std::error_category& hresultCategory() noexcept;
// Results the engine reports for one item's operation (category "operation").
BIT7Z_API const std::error_category& operationCategory() noexcept;

BIT7Z_API std::error_code make_error_code(BitError error) noexcept;
BIT7Z_API std::error_code makeHresultCode(std::int32_t hresult) noexcept;
BIT7Z_API std::error_code makeOperationCode(std::int32_t operationResult) noexcept;

}  // namespace bit7z

template <>
struct std::is_error_code_enum<bit7z::BitError> : std::true_type {};
