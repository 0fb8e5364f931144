// An ISO image's entries that are names of one file, told as cpio tells them: the engine lists
// no inode, link count or extent for ISO entries, so an image's hard links would come out as
// copies. In front of the engine's handler, this adds the two properties the hard-link
// resolver reads (disk/hardlinks.hpp), from our own reading of the image (isorecords.hpp).
#pragma once

#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

namespace bit7z::archive {

// The engine's opened ISO handler, with kpidINode and kpidLinks for each entry that shares its
// data with another (of the same path and size as our reading of the image gives them); the
// handler itself where no entry does. image: the stream it was opened from, read here at once
// (never while the engine reads it).
engine::ComPtr<engine::IInArchive> withIsoLinks(engine::ComPtr<engine::IInArchive> archive, engine::IInStream& image);

}  // namespace bit7z::archive
