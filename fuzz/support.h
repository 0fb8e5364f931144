// Helpers shared by the fuzz targets: one scratch folder per process, inputs written to files,
// the engine binding, and the checks that nothing was written where it must not be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace bit7z {
class Bit7zLibrary;
}

namespace fuzz {

namespace fs = std::filesystem;

// A private folder, made on first use and removed when the process ends normally.
const fs::path& scratch();
void writeInput(const fs::path& file, const std::uint8_t* data, std::size_t size);
// Empties the folder, keeping the folder itself.
void clearFolder(const fs::path& folder);
std::wstring wide(const fs::path& path);
// Input bytes as a name: UTF-8 decoding, or (first byte odd) raw 32-bit code units, so that
// surrogates and values past U+10FFFF occur too.
std::wstring nameFrom(const std::uint8_t* data, std::size_t size);
const bit7z::Bit7zLibrary& engine();
// Aborts (a finding) when anything under the folder is a symbolic link.
void requireNoLinks(const fs::path& folder);
// Aborts when the folder holds anything other than the named entries.
void requireOnly(const fs::path& folder, std::initializer_list<const char*> names);
[[noreturn]] void finding(const std::string& what);

}  // namespace fuzz
