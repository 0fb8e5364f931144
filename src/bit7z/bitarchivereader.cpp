#include "bit7z/bitarchivereader.hpp"

#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"

namespace bit7z {

BitArchiveReader::BitArchiveReader(const Bit7zLibrary& library, const std::wstring& path, const BitInFormat& format,
                                   const std::wstring& password, const std::wstring& nameEncoding, bool readTarballs)
    : BitAbstractArchiveHandler(library, password, nameEncoding, readTarballs), format_(format), archive_(*this, path) {
}

const BitArchiveReader::Summary& BitArchiveReader::summary() const {
    if (!summary_) {
        auto summary = std::make_unique<Summary>();
        for (std::uint32_t index = 0; index < archive_.itemsCount(); ++index) {
            const BitArchiveItem item(archive_, index);
            if (item.isDir()) {
                ++summary->folders;
                continue;
            }
            summary->size += item.size();
            summary->packSize += item.packSize();
        }
        // Stored only after the full walk, so an exception midway leaves no partial totals.
        summary_ = std::move(summary);
    }
    return *summary_;
}

std::wstring BitArchiveReader::comment() const { return archive_.archiveProperty(engine::kpidComment).toString(); }

std::uint32_t BitArchiveReader::foldersCount() const { return summary().folders; }

std::uint32_t BitArchiveReader::filesCount() const { return itemsCount() - summary().folders; }

std::uint64_t BitArchiveReader::size() const { return summary().size; }

std::uint64_t BitArchiveReader::packSize() const { return summary().packSize; }

}  // namespace bit7z
