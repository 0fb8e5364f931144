#include "operations/queries.h"
#include "operations/configure.h"
#include "operations/out_formats.h"

namespace arcbridge::operations {

std::unique_ptr<bit7z::BitArchiveReader> createReader(Session& session, const std::wstring& path, BitOutFormat format) {
    const bit7z::BitInFormat* descriptor = queryableFormat(format);
    if (descriptor == nullptr) {
        return nullptr;
    }
    auto reader = std::make_unique<bit7z::BitArchiveReader>(*session.library, path, *descriptor, std::wstring(),
                                                            session.nameEncoding, session.tarballs);
    configure(*reader, session, {Reading::LinksOnly, Reports::None, PasswordPolicy::None});
    return reader;
}

std::uint64_t archiveSize(Session& session, std::wstring archive, const BitOutFormat& format) {
    const std::unique_ptr<bit7z::BitArchiveReader> reader = createReader(session, archive, format);
    if (!reader) {
        return 0;
    }
    std::uint64_t total = 0;
    for (const bit7z::BitArchiveItem& item : reader->items()) {
        if (!item.isDir()) {
            total += item.size();
        }
    }
    return total;
}

void largestFileInfo(Session& session, std::wstring archive, const BitOutFormat& format, std::wstring& name,
                     std::uint32_t& index) {
    const std::unique_ptr<bit7z::BitArchiveReader> reader = createReader(session, archive, format);
    std::uint64_t best = 0;
    std::uint32_t bestIndex = 0;
    if (reader) {
        // Strictly greater: the first of equally large files wins, empty files never count.
        for (const bit7z::BitArchiveItem& item : reader->items()) {
            if (item.isDir()) {
                continue;
            }
            const std::uint64_t size = item.size();
            if (size <= best) {
                continue;
            }
            best = size;
            bestIndex = item.index();
            name = item.name();
        }
    }
    index = bestIndex;
}

void extractLift(Session& session, std::wstring archive, std::wstring outDir, const BitOutFormat& format) {
    const std::unique_ptr<bit7z::BitArchiveReader> reader = createReader(session, archive, format);
    if (!reader) {
        return;
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(reader->itemsCount());
    for (const bit7z::BitArchiveItem& item : reader->items()) {
        indices.push_back(item.index());
    }
    reader->extract(outDir, indices);
}

}  // namespace arcbridge::operations
