/// @file
/// Names shared by the whole wrapper: visibility, byte vectors, times, the parameter
/// enumerations.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The wrapper's types that cross the library boundary (descriptors, the engine binding, the
// exception) stay visible in the shared library; everything else is hidden.
#define BIT7Z_API __attribute__((visibility("default")))

namespace bit7z {

/// A "\" that is a character of an entry's name (names made on Unix), not a separator, as the
/// "\"-separated paths that the library reports carry it: U+F05C, the form the engine's own tool
/// on Windows gives it. Hosts show it as "\".
constexpr wchar_t kBackslashInName = 0xF05C;

using byte_t = unsigned char;
using buffer_t = std::vector<byte_t>;
using item_map = std::map<std::wstring, buffer_t>;

/// Engine times: ticks of 100 ns since 1970-01-01 00:00 UTC on the system clock.
using time_ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using time_type = std::chrono::time_point<std::chrono::system_clock, time_ticks>;

// Handler callbacks, called only during the call that runs the engine.
using TotalCallback = std::function<void(std::uint64_t total)>;
using ProgressCallback = std::function<bool(std::uint64_t done)>;  // false stops the engine
using FileCallback = std::function<void(std::wstring name)>;
using PasswordCallback = std::function<std::wstring()>;
// What becomes of an entry whose place in the output folder holds a file: it replaces the
// file, is left out, goes under the first free name "name (N).ext", or ends the run as a
// stop does.
enum class OverwriteAction : std::int32_t { Replace, Skip, Rename, Cancel };
// Asked before an entry would replace a file: the entry's place below the output folder
// ("/"-separated) and the existing file's path.
using OverwriteCallback =
    std::function<OverwriteAction(const std::wstring& entryPath, const std::wstring& existingPath)>;

/// The compression levels of Bit7zDelegate::setCompressionLevel; None stores.
enum class BitCompressionLevel : std::int32_t { None = 0, Fastest = 1, Fast = 3, Normal = 5, Max = 7, Ultra = 9 };

/// What a compression into an existing archive does (Bit7zDelegate::setUpdateMode).
enum class UpdateMode : std::int32_t { None = 0, Append = 1, Update = 2 };

/// Include selects the items whose path matches a pattern, Exclude the others.
enum class FilterPolicy : std::int32_t { Include = 0, Exclude = 1 };

}  // namespace bit7z
