#include "bit7z/biterror.hpp"

#include "bit7z/engine/com.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <string>

namespace bit7z {
namespace {

class BitCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "bit7z"; }

    std::string message(int code) const override {
        switch (static_cast<BitError>(code)) {
        case BitError::Fail: return "Operation failed";
        case BitError::InvalidArchivePath: return "Invalid archive path";
        case BitError::InvalidIndex: return "Invalid item index";
        case BitError::IndicesNotSpecified: return "No item indices were specified";
        case BitError::ItemIsAFolder: return "The item is a folder";
        case BitError::NoMatchingItems: return "No item matches the filter";
        case BitError::FilterNotSpecified: return "No filter was specified";
        case BitError::NonEmptyOutputBuffer: return "The output buffer is not empty";
        case BitError::UnsupportedOperation: return "Unsupported operation";
        case BitError::WrongUpdateMode: return "Wrong update mode";
        case BitError::NoMatchingSignature: return "No archive format recognises the file";
        case BitError::UnsupportedFormat: return "The engine has no handler for the format";
        case BitError::EngineMismatch: return "The engine's binary interface is not the supported one";
        case BitError::LibraryLoadFailed: return "The engine library could not be loaded";
        case BitError::LibraryEntryMissing: return "The engine library lacks an entry point";
        case BitError::WrongPassword: return "Wrong or missing password";
        case BitError::MemoryLimitExceeded: return "The archive needs more memory than the limit allows";
        case BitError::UnsafeLink: return "The link cannot be created inside the output folder";
        case BitError::OutputFolderChanged:
            return "A folder of the extraction was moved or replaced by someone else meanwhile";
        }
        return "Unknown error";
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (static_cast<BitError>(code)) {
        case BitError::InvalidArchivePath: return std::errc::no_such_file_or_directory;
        case BitError::InvalidIndex:
        case BitError::IndicesNotSpecified:
        case BitError::FilterNotSpecified:
        case BitError::WrongUpdateMode: return std::errc::invalid_argument;
        case BitError::ItemIsAFolder: return std::errc::is_a_directory;
        case BitError::NoMatchingItems: return std::errc::no_such_file_or_directory;
        case BitError::NonEmptyOutputBuffer: return std::errc::file_exists;
        case BitError::UnsupportedOperation: return std::errc::operation_not_supported;
        case BitError::NoMatchingSignature:
        case BitError::UnsupportedFormat: return std::errc::not_supported;
        case BitError::EngineMismatch:
        case BitError::LibraryLoadFailed:
        case BitError::LibraryEntryMissing: return std::errc::bad_file_descriptor;
        case BitError::WrongPassword: return std::errc::operation_not_permitted;
        case BitError::MemoryLimitExceeded: return std::errc::not_enough_memory;
        // Refused by the library's rule, not by the file system: no permission is missing.
        case BitError::UnsafeLink: return std::errc::operation_not_supported;
        case BitError::OutputFolderChanged:
        case BitError::Fail: break;
        }
        return std::errc::io_error;
    }
};

// Engine results are HRESULTs; those that carry an errno (FACILITY_WIN32 over errno, as the
// engine builds them on Linux) map to that errno's condition.
class HresultCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "HRESULT"; }

    std::string message(int code) const override {
        // The int is cast back to HRESULT so that it compares with the engine constants in their
        // own type.
        switch (static_cast<engine::HRESULT>(code)) {
        case engine::S_OK: return "Success";
        case engine::S_FALSE: return "Not an archive of this format";
        case engine::E_NOTIMPL: return "Not implemented";
        case engine::E_NOINTERFACE: return "No such interface supported";
        case engine::E_ABORT: return "Operation aborted";
        case engine::E_FAIL: return "Unspecified error";
        case engine::E_OUTOFMEMORY: return "Not enough memory";
        case engine::E_INVALIDARG: return "Invalid argument";
        default: break;
        }
        // The named results must be tried first. With its standard value 0x8007000E, E_OUTOFMEMORY
        // also passes the test in errnoOf and would be described as errno 14.
        if (const int error = errnoOf(code); error != 0) {
            return std::generic_category().message(error);
        }
        // The unsigned cast keeps failure codes from printing as negative numbers: 0x80040000
        // appears as 2147745792.
        return "Engine error " + std::to_string(static_cast<std::uint32_t>(code));
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (static_cast<engine::HRESULT>(code)) {
        case engine::S_OK: return {};
        // S_FALSE is a success value in COM, but here it means that the file was not recognised,
        // so it maps to a failure condition.
        case engine::S_FALSE: return std::errc::invalid_argument;
        case engine::E_NOTIMPL: return std::errc::function_not_supported;
        case engine::E_NOINTERFACE: return std::errc::not_supported;
        case engine::E_ABORT: return std::errc::operation_canceled;
        case engine::E_OUTOFMEMORY: return std::errc::not_enough_memory;
        case engine::E_INVALIDARG: return std::errc::invalid_argument;
        default: break;
        }
        if (const int error = errnoOf(code); error != 0) {
            // The generic category keeps the errno as it is: 0x8007000D carries 13, which equals
            // std::errc::permission_denied on Linux.
            return std::generic_category().default_error_condition(error);
        }
        return std::errc::io_error;
    }

private:
    // The upper half must be exactly 0x8007 and the lower half is the errno, so 0x80070002 gives
    // 2. A result of 0 means that there is no errno, which also covers 0x80070000 itself.
    static int errnoOf(int code) noexcept {
        const auto value = static_cast<std::uint32_t>(code);
        return (value & 0xFFFF0000u) == 0x80070000u ? static_cast<int>(value & 0xFFFFu) : 0;
    }
};

// Operation results are small numbers of their own, kept apart from HRESULTs so that equal values
// are not confused.
class OperationCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "operation"; }

    std::string message(int code) const override {
        switch (code) {
        case engine::kResultOk: return "Success";
        case engine::kResultUnsupportedMethod: return "Unsupported method";
        case engine::kResultDataError: return "Data error";
        case engine::kResultCrcError: return "CRC failed";
        case engine::kResultUnavailable: return "Unavailable data";
        case engine::kResultUnexpectedEnd: return "Unexpected end of data";
        case engine::kResultDataAfterEnd: return "There are some data after the end of the payload data";
        case engine::kResultIsNotArc: return "Is not archive";
        case engine::kResultHeadersError: return "Headers error";
        case engine::kResultWrongPassword: return "Wrong password";
        default: return "Unknown operation result";
        }
    }

    std::error_condition default_error_condition(int code) const noexcept override {
        switch (code) {
        case engine::kResultOk: return {};
        case engine::kResultUnsupportedMethod: return std::errc::function_not_supported;
        case engine::kResultUnavailable: return std::errc::no_such_device_or_address;
        case engine::kResultIsNotArc: return std::errc::invalid_argument;
        // The same condition as BitError::WrongPassword, so one comparison covers a bad password
        // whether the wrapper or the engine found it.
        case engine::kResultWrongPassword: return std::errc::operation_not_permitted;
        // Data, CRC, header and truncation errors all end here as io_error, together with unknown
        // results; only message() tells them apart.
        default: return std::errc::io_error;
        }
    }
};

}  // namespace

// The object is built on the first call, which the language makes thread-safe; the two functions
// below work the same way.
const std::error_category& bitCategory() noexcept {
    static const BitCategory category;
    return category;
}

const std::error_category& hresultCategory() noexcept {
    static const HresultCategory category;
    return category;
}

const std::error_category& operationCategory() noexcept {
    static const OperationCategory category;
    return category;
}

// Together with the is_error_code_enum specialisation, this lets a BitError be passed directly
// where a std::error_code is expected, as in the throw sites of BitException.
std::error_code make_error_code(BitError error) noexcept { return {static_cast<int>(error), bitCategory()}; }

// The number is stored unchecked. An error_code tests true for any nonzero value, so S_FALSE
// counts as an error and S_OK does not.
std::error_code makeHresultCode(std::int32_t hresult) noexcept { return {hresult, hresultCategory()}; }

std::error_code makeOperationCode(std::int32_t operationResult) noexcept {
    return {operationResult, operationCategory()};
}

}  // namespace bit7z
