// The seven host callbacks. All are optional: an empty callable is not installed.
#pragma once

#include "../interactive/ExtractItemData.h"

#include <cstdint>
#include <functional>
#include <string>

using TotalSizeCallback = std::function<void(std::uint64_t total)>;
// The fraction done, 0 to 1.0; false asks the operation to stop.
using ProgressCallback = std::function<bool(double fraction)>;
using ExceptionCallback = std::function<void(std::int32_t code, const std::wstring& message, std::wstring path)>;
using FileNameCurOperatorCallback = std::function<void(std::wstring name)>;
// Returns the decision for one entry of an interactive extraction.
using FileNameExCallback = std::function<std::int32_t(ExtractItemData item)>;
using FileNameDoneExCallback = std::function<void(bool secondBatch)>;
// Returns the password; an empty answer means none.
using FilePasswordCallback = std::function<std::wstring(bool forHeaders, const std::wstring& previous)>;
