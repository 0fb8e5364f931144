#include "bit7z/archive/isolinks.hpp"

#include "bit7z/archive/isorecords.hpp"
#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/forwardingarchive.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/streams/readfully.hpp"
#include "platform/utf8.h"

#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bit7z::archive {

namespace {

using namespace engine;

bool readAt(IInStream& stream, std::uint64_t offset, char* data, std::size_t size) {
    return stream.Seek(static_cast<std::int64_t>(offset), kSeekSet, nullptr) == S_OK &&
           streams::readFully(stream, data, size);
}

// Each entry's file and its count of names, for the entries that share one.
struct Shared {
    std::uint64_t file;
    std::uint32_t names;
};

class IsoLinksArchive final : public ForwardingArchive<> {
public:
    IsoLinksArchive(ComPtr<IInArchive> inner, std::unordered_map<std::uint32_t, Shared> shared)
        : ForwardingArchive(std::move(inner)), shared_(std::move(shared)) {}

    HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) noexcept override {
        if (propId != kpidINode && propId != kpidLinks) {
            return inner_->GetProperty(index, propId, value);
        }
        *value = PROPVARIANT{};
        if (const auto found = shared_.find(index); found != shared_.end()) {
            if (propId == kpidINode) {
                value->vt = VT_UI8;
                value->uhVal = found->second.file;
            } else {
                value->vt = VT_UI4;
                value->ulVal = found->second.names;
            }
        }
        return S_OK;
    }
    HRESULT GetNumberOfProperties(std::uint32_t* count) noexcept override {
        const HRESULT result = inner_->GetNumberOfProperties(count);
        if (result == S_OK) {
            innerProperties_ = *count;
            *count += 2;
        }
        return result;
    }
    HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) noexcept override {
        if (index < innerProperties_) {
            return inner_->GetPropertyInfo(index, name, propId, type);
        }
        if (index > innerProperties_ + 1) {
            return E_INVALIDARG;
        }
        *name = nullptr;
        *propId = index == innerProperties_ ? kpidINode : kpidLinks;
        *type = index == innerProperties_ ? VT_UI8 : VT_UI4;
        return S_OK;
    }

private:
    std::unordered_map<std::uint32_t, Shared> shared_;
    std::uint32_t innerProperties_ = 0;
};

}  // namespace

ComPtr<IInArchive> withIsoLinks(ComPtr<IInArchive> archive, IInStream& image) {
    std::uint32_t count = 0;
    if (archive->GetNumberOfItems(&count) != S_OK || count < 2) {
        return archive;
    }
    // A path that two records give is left out: which of them an entry of that path is, the
    // path cannot tell.
    // Records that give one file two sizes are no names of one file: linking them would give
    // the later the earlier's data.
    std::unordered_map<std::string, std::optional<IsoFile>> files;
    std::unordered_map<std::uint64_t, std::optional<std::uint64_t>> sizeOfFile;
    try {
        for (IsoFile& file : readIsoFiles([&](std::uint64_t offset, char*data, std::size_t size) {
                 return readAt(image, offset, data, size);
             })) {
            const auto [size, first] = sizeOfFile.try_emplace(file.file, file.size);
            if (!first && size->second != file.size) {
                size->second.reset();
            }
            const auto [found, added] = files.try_emplace(file.path, file);
            if (!added) {
                found->second.reset();
            }
        }
    } catch (const std::bad_alloc&) {
        // The links are a refinement: without memory for them the entries come out as copies.
        return archive;
    }
    for (auto& [path, file] : files) {
        if (file && !sizeOfFile[file->file]) {
            file.reset();
        }
    }
    if (files.size() < 2) {
        return archive;
    }
    // The engine's entries matched to the records by path and size: an entry our reading sees
    // otherwise than the engine gets nothing.
    std::unordered_map<std::uint32_t, Shared> shared;
    std::unordered_map<std::uint64_t, std::uint32_t> names;
    try {
        for (std::uint32_t index = 0; index < count; ++index) {
            if (itemIsDir(*archive, index)) {
                continue;
            }
            const auto found = files.find(arcbridge::platform::toUtf8(itemRawPath(*archive, index)));
            if (found == files.end() || !found->second ||
                readProperty(*archive, index, kpidSize).toUInt64() != found->second->size) {
                continue;
            }
            shared.emplace(index, Shared{found->second->file, 0});
            ++names[found->second->file];
        }
    } catch (const BitException&) {
        return archive;
    }
    for (auto entry = shared.begin(); entry != shared.end();) {
        entry->second.names = names[entry->second.file];
        entry = entry->second.names < 2 ? shared.erase(entry) : std::next(entry);
    }
    if (shared.empty()) {
        return archive;
    }
    return makeComObject<IsoLinksArchive>(std::move(archive), std::move(shared));
}

}  // namespace bit7z::archive
