// Our own reading of an ISO 9660 image's directory records, for what the engine does not list:
// which entries are names of one file. An image stores a file's data once and points every name
// of it at that extent (genisoimage and xorriso write hard links so); Rock Ridge's PX may also
// give the file's inode. The reader walks the tree the engine lists (Joliet where the image has
// it, else the primary one with Rock Ridge names where present) and is bounded for hostile
// images: folders are entered once each, and the records, the bytes read and the depth have
// limits past which the rest is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bit7z::archive {

// Reads size bytes at offset of the image into data; false when they are not all there.
using ImageReader = std::function<bool(std::uint64_t offset, char* data, std::size_t size)>;

// A file of the image: its path as the engine lists it (UTF-8, "/"-separated, no version
// suffix), its size, and what tells its data apart: its Rock Ridge inode where PX gives one,
// else its extent.
struct IsoFile {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t file = 0;
};

// The files of the image that hold data (size above 0; multi-extent files are left out, as a
// name of a file spread over several extents says nothing about another), in the order of
// their records. Where Rock Ridge says a file has one name only, it is left out too. Nothing
// for an image that is not ISO 9660 or cannot be read.
std::vector<IsoFile> readIsoFiles(const ImageReader& read);

}  // namespace bit7z::archive
