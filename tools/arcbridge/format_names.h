// Names of the library's format descriptors for people, and the formats the tool can write.
#pragma once

#include <arcbridge/interface/BitOutFormat.h>

#include <optional>
#include <string>
#include <vector>

namespace bit7z {
class BitInFormat;
}

namespace cli {

// "Zip (0x01)"; "none" for a null descriptor.
std::string formatName(const bit7z::BitInFormat* format);
// A name for scripts: the format's name in lower case, words joined by "-" ("zip", "7zip",
// "intel-hex"); "none" for a null descriptor.
std::string formatId(const bit7z::BitInFormat* format);
// The --format names: 7z zip bz2 xz wim tar gz.
std::vector<std::string> outFormatNames();
std::optional<BitOutFormat> outFormatByName(const std::string& name);
// From the archive's extension (".tar.gz", ".tgz" and ".tpz" are GZip, ".tbz2" BZip2, ".txz" Xz);
// nothing when unknown.
std::optional<BitOutFormat> outFormatForArchive(const std::string& archive);
// Formats that take a password (7z, zip) and that encrypt their listing (7z).
bool takesPassword(BitOutFormat format);
bool encryptsHeaders(BitOutFormat format);
// Formats that hold the data of one file (bz2, xz, gz).
bool holdsOneFile(BitOutFormat format);
// The name of a compressed tar: ".tar.gz", ".tar.bz2", ".tar.xz" or a short form (".tgz" ...).
bool namesTarball(const std::string& archive);
// Formats that the engine writes in one pass, never going back: they can go into a pipe.
bool writesInOnePass(BitOutFormat format);

}  // namespace cli
