// The one way the wrapper says that the caller cancelled a run: the progress callback's stop
// (the engine's E_ABORT) and the overwrite question's Cancel end it alike, as a BitException
// with E_ABORT under the extraction's failure text. Every site that sorts failures (an
// entry's, left out, or the run's) asks isCancellation first, so a cancel is never taken for
// an entry's failure.
#pragma once

#include "bit7z/bitexception.hpp"

#include <string>

namespace bit7z {

// What an extraction's failure says, cancelled or not.
inline constexpr const char* kExtractFailed = "Failed to extract the archive";

// The cancellation of a run whose failures say failureText.
BitException cancelled(const std::string& failureText = kExtractFailed);

// Whether failure is a cancellation (from either channel), not a failure of its own.
bool isCancellation(const BitException& failure) noexcept;

}  // namespace bit7z
