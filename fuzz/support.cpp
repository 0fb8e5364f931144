/*
 * Gives the fuzz targets their scratch folder, input files, names and engine, and checks what an
 * operation left on disk. A target writes its input below scratch(), runs the code under test,
 * then calls the require functions and clears its output folders, so that one input's files are
 * not blamed on the next. Breaches and failed setup end in finding, which does not return.
 */
#include "fuzz/support.h"

#include "bit7z/bit7zlibrary.hpp"
#include "platform/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

namespace fuzz {

namespace {

// Under TMPDIR, which fuzz/run points at a folder of its own: libFuzzer often ends a process
// without running exit handlers, so that folder is emptied after the run.
fs::path makeScratch() {
    // mkdtemp overwrites the six X characters in place, hence a writable string.
    std::string pattern = (fs::temp_directory_path() / "arcbridge-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        finding("cannot create the scratch folder");
    }
    return pattern;
}

void removeScratch() {
    std::error_code ignored;
    fs::remove_all(scratch(), ignored);
}

}  // namespace

const fs::path& scratch() {
    static const fs::path folder = [] {
        fs::path made = makeScratch();
        std::atexit(removeScratch);
        return made;
    }();
    return folder;
}

void writeInput(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        finding("cannot write the input file " + file.string());
    }
}

void clearFolder(const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        // An extracted folder may lack the owner rights needed to empty it. With nofollow, a
        // link's target outside the folder keeps its permissions.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                        ignored);
        fs::remove_all(entry.path(), ignored);
    }
}

std::wstring wide(const fs::path& path) { return arcbridge::platform::fromUtf8(path.string()); }

// The first byte only selects the reading and never becomes part of the name.
std::wstring nameFrom(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    if ((data[0] & 1U) == 0) {
        return arcbridge::platform::fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    std::wstring units;
    // Units are little-endian, and a tail shorter than four bytes is dropped: 01 41 00 00 00 gives
    // the single unit 0x41.
    for (std::size_t i = 1; i + 4 <= size; i += 4) {
        std::uint32_t unit = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            unit |= static_cast<std::uint32_t>(data[i + k]) << (8 * k);
        }
        // Small values are the interesting ones; keep most units in the first planes.
        if ((unit & 0x80000000U) == 0) {
            // For example 0x0001F600 becomes 0xF600, while 0x80000041 has its top bit set and
            // passes unchanged.
            unit &= 0xFFFFU;
        }
        units.push_back(static_cast<wchar_t>(unit));
    }
    return units;
}

const bit7z::Bit7zLibrary& engine() {
    // Deliberately held by a pointer that is not deleted, so no destructor unloads the engine
    // during exit.
    static const bit7z::Bit7zLibrary* library = new bit7z::Bit7zLibrary();
    return *library;
}

void requireNoLinks(const fs::path& folder) {
    std::error_code ignored;
    // The iterator does not descend through folder links by default, so a link is reported itself
    // and its target is not walked.
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_symlink(ignored)) {
            finding("a link was created: " + it->path().string());
        }
    }
}

// Compares direct children only; what lies deeper inside an allowed folder is not examined.
void requireOnly(const fs::path& folder, std::initializer_list<const char*> names) {
    const std::set<std::string> allowed(names.begin(), names.end());
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (allowed.count(entry.path().filename().string()) == 0) {
            finding("written outside the output folder: " + entry.path().string());
        }
    }
}

void finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    // libFuzzer treats the abort as a crash and keeps the input that caused it.
    std::abort();
}

}  // namespace fuzz
