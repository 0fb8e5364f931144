// entryMethod and archiveTraits: the storage methods that Cread noted.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "catalogue/CFileManger.h"
#include "catalogue/index_slots.h"
#include "catalogue/method_table.h"

namespace arcbridge::catalogue {

std::uint32_t MethodTable::idOf(const bit7z::BitArchiveItem& item) {
    // The engine makes the text anew for every item; a 7z of 200,000 entries in a few
    // blocks would build it 200,000 times.
    const std::optional<std::uint32_t> block = item.block();
    if (block && block == lastBlock_) {
        return lastId_;
    }
    lastId_ = nameId(item.method());
    lastBlock_ = block;
    return lastId_;
}

void MethodTable::note(std::uint32_t index, std::uint32_t id) {
    if (id == 0) {
        return;
    }
    slotFor(ids_, index, expected_) = id;
}

std::wstring MethodTable::at(std::uint32_t index) const {
    if (index >= ids_.size() || ids_[index] == 0) {
        return {};
    }
    return names_[ids_[index] - 1];
}

void MethodTable::clear() {
    ids_.clear();
    ids_.shrink_to_fit();
    names_.clear();
    nameIds_.clear();
    lastId_ = 0;
    lastBlock_.reset();
    traits = {};
}

std::uint32_t MethodTable::nameId(const std::wstring& name) {
    if (name.empty()) {
        return 0;
    }
    if (lastId_ != 0 && names_[lastId_ - 1] == name) {
        return lastId_;
    }
    const auto [found, added] = nameIds_.try_emplace(name, static_cast<std::uint32_t>(names_.size() + 1));
    if (added) {
        names_.push_back(name);
    }
    return found->second;
}

}  // namespace arcbridge::catalogue

std::wstring CFileManger::entryMethod(std::uint32_t index) const { return methods->at(index); }

ArchiveTraits CFileManger::archiveTraits() const { return methods->traits; }

void CFileManger::noteArchiveTraits(const bit7z::BitArchiveReader& reader) {
    const bit7z::BitInputArchive& archive = reader.archive();
    ArchiveTraits& traits = methods->traits;
    const bit7z::engine::PropVariant method = archive.archiveProperty(bit7z::engine::kpidMethod);
    traits.methods = method.isString() ? method.toString() : std::wstring();
    const bit7z::engine::PropVariant solid = archive.archiveProperty(bit7z::engine::kpidSolid);
    if (solid.type() == bit7z::engine::VT_BOOL) {
        traits.solid = solid.toBool();
    }
    traits.tarballCompression = archive.tarballCompressionId();
    traits.tarballPackedSize = traits.tarballCompression != 0 ? archive.storedSize() : 0;
}
