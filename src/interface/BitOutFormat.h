/// @file
#pragma once

#include <cstdint>

/// The formats that can be created (0 to 6) or queried (0 to 7, Dmg only by the archive
/// queries). BZip2, Xz and GZip hold one file; only SevenZip and Zip take a password, and only
/// SevenZip encrypts its listing. Wim and Tar always store.
enum class BitOutFormat : std::int32_t {
    SevenZip = 0,
    Zip = 1,
    BZip2 = 2,
    Xz = 3,
    Wim = 4,
    Tar = 5,
    GZip = 6,
    Dmg = 7,
};
