/// @file
/// The wrapper's three error categories, those of BitException::code(). Each maps its codes
/// to standard conditions, so that callers can treat every failure by its std::errc.
#pragma once

#include "bitdefines.hpp"

#include <cstdint>
#include <system_error>

namespace bit7z {

/// Failures found by the wrapper itself (category "bit7z").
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
    OutputFolderChanged,
};

/// The category of BitError.
BIT7Z_API const std::error_category& bitCategory() noexcept;
/// Engine results (category "HRESULT"): the code is the 32-bit HRESULT.
BIT7Z_API const std::error_category& hresultCategory() noexcept;
/// Results the engine reports for one item's operation (category "operation"): data error,
/// CRC error, wrong password ...
BIT7Z_API const std::error_category& operationCategory() noexcept;

/// The code of a BitError, so that `code == BitError::WrongPassword` compares.
BIT7Z_API std::error_code make_error_code(BitError error) noexcept;
/// The code of an engine HRESULT.
BIT7Z_API std::error_code makeHresultCode(std::int32_t hresult) noexcept;
/// The code of an engine operation result.
BIT7Z_API std::error_code makeOperationCode(std::int32_t operationResult) noexcept;

}  // namespace bit7z

/// @cond
template <>
struct std::is_error_code_enum<bit7z::BitError> : std::true_type {};
/// @endcond
