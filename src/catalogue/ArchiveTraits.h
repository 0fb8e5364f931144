/// @file
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What an archive states of itself as a whole, as CFileManger::archiveTraits gives it. Each
/// field is empty (0) where the archive states none.
struct ArchiveTraits {
    /// The methods the archive's data is stored with, as the engine names them for the whole
    /// archive ("LZMA2:24 BCJ" for a 7z); empty where it names none (zip names them per entry).
    std::wstring methods;
    /// Whether the data is stored in solid blocks (7z, rar); empty where the archive does not say.
    std::optional<bool> solid;
    /// For an archive of one stream read as the tar it holds (setTarballs): the format id
    /// (bit7z::BitFormat) of that compression (gzip, xz ...); 0 for every other archive.
    std::uint8_t tarballCompression = 0;
    /// For such a tarball: the size of the compressed file the tar is decoded from; 0 else.
    std::uint64_t tarballPackedSize = 0;
};
