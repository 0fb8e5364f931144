/// @file
/// What a failure reported through the Exception callback stands for, so that a host can say it
/// in its own words: the codes and texts stay those the callback documents, and this one query
/// tells their conditions apart (the library knows the texts it makes; a host should not).
#pragma once

#include "export.h"

#include <cstdint>
#include <string>

namespace arcbridge {

/// The conditions a host speaks of in its own words; Other for every failure whose text says it.
enum class FailureCondition : std::int32_t {
    NotAnArchive,  ///< no format reads the file (code -2)
    PasswordNeeded,  ///< a password is needed and none was given (code 1)
    WrongPassword,  ///< the password given does not open the archive
    Damaged,  ///< the archive's data are damaged (the entry is named when the report names it)
    UnsafeLink,  ///< a symbolic link pointing outside the output folder was not made
    StagedFailure,  ///< a staged flow (a BZip2 stream, a DMG image) did not deliver its content
    Other,  ///< anything else: the report's own text says what happened
};

/// A report's condition and the entry it names.
struct FailureFacts {
    FailureCondition condition = FailureCondition::Other;
    /// The damaged entry or the refused link, as the archive names it ("/"-separated); empty
    /// when the report names none.
    std::wstring entry;
};

/// The condition behind one report of the Exception callback.
/// @param passwordGiven the operation read the archive with a password: the engine then
///        refuses a wrong one as an operation not permitted, or (through the reports with -1)
///        as an extraction, test or opening that failed without naming an entry.
///   (-2, "没有支持的解压的格式") => NotAnArchive
///   (-1, "Failed to extract the archive: data error in s/f4.txt") => Damaged, "s/f4.txt"
///   (-1, "Failed to extract the archive"), password given => WrongPassword
ARCBRIDGE_API FailureFacts failureFacts(std::int32_t code, const std::wstring& message, bool passwordGiven);

}  // namespace arcbridge
