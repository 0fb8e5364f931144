// The rows that list prints, made by hand into large buffers rather than by printf one at a
// time: the listing of a large archive is mostly the making of its rows.
#pragma once

#include <arcbridge/catalogue/CFileManger.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Appends one row: size, packed size, the local modification time, CRC, "*" for an encrypted
// entry, the name shown, "/" after a folder's.
void appendRow(std::string& out, const FileInfo& entry, const std::tm& modified, std::string_view name);
// The name shown for an entry, followed by " -> target" for a symbolic link and " => target"
// for a hard link (the entry it names).
std::string withLink(CFileManger& catalogue, const FileInfo& entry, std::string name);
// Appends the index column of the flat listing.
void appendIndex(std::string& out, std::uint32_t index);

// Appends the row of one entry, given its local modification time.
using MakeRow = std::function<void(std::string& out, const FileInfo& entry, const std::tm& modified)>;
// Writes the rows of the entries to standard output, in order. Many rows are made in parts on
// several threads while the parts before are written.
void writeRows(CFileManger& catalogue, const std::vector<FileInfo*>& entries, const MakeRow& make);

}  // namespace cli
