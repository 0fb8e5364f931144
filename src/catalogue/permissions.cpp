// entryPermissions: the modes and owners that Cread noted.
#include "catalogue/CFileManger.h"
#include "catalogue/index_slots.h"
#include "catalogue/permission_table.h"

namespace arcbridge::catalogue {

void PermissionTable::note(std::uint32_t index, const bit7z::BitArchiveItem::Ownership& ownership) {
    Record record;
    if (ownership.mode) {
        record.mode = *ownership.mode;
        record.present |= kMode;
    }
    if (ownership.uid) {
        record.uid = *ownership.uid;
        record.present |= kUid;
    }
    if (ownership.gid) {
        record.gid = *ownership.gid;
        record.present |= kGid;
    }
    record.user = nameId(ownership.user);
    record.group = nameId(ownership.group);
    if (record.present == 0 && record.user == 0 && record.group == 0) {
        return;
    }
    slotFor(records_, index, expected_) = record;
}

EntryPermissions PermissionTable::at(std::uint32_t index) const {
    EntryPermissions permissions;
    if (index >= records_.size()) {
        return permissions;
    }
    const Record& record = records_[index];
    if ((record.present & kMode) != 0) {
        permissions.mode = record.mode;
    }
    if ((record.present & kUid) != 0) {
        permissions.uid = record.uid;
    }
    if ((record.present & kGid) != 0) {
        permissions.gid = record.gid;
    }
    permissions.user = nameOf(record.user);
    permissions.group = nameOf(record.group);
    return permissions;
}

void PermissionTable::clear() {
    records_.clear();
    records_.shrink_to_fit();
    names_.clear();
    nameIds_.clear();
}

std::uint32_t PermissionTable::nameId(const std::wstring& name) {
    if (name.empty()) {
        return 0;
    }
    const auto [found, added] = nameIds_.try_emplace(name, static_cast<std::uint32_t>(names_.size() + 1));
    if (added) {
        names_.push_back(name);
    }
    return found->second;
}

std::optional<std::wstring> PermissionTable::nameOf(std::uint32_t id) const {
    if (id == 0) {
        return std::nullopt;
    }
    return names_[id - 1];
}

}  // namespace arcbridge::catalogue

EntryPermissions CFileManger::entryPermissions(std::uint32_t index) const { return permissions->at(index); }
