// find: catalogue entries by name, extension, containing folder or full path.
#include "catalogue/CFileManger.h"
#include "catalogue/entry_order.h"
#include "formats/lower_case.h"

#include <string_view>

namespace {

using arcbridge::formats::lowerCaseUnit;

// Whether field, taken up to its first zero code unit, lower-cased equals lowerSearch, which
// holds no zero. Sizes decide most entries, so the field is neither copied nor scanned for a
// zero: a zero before lowerSearch's length fails the comparison anyway, so only the unit just
// past it needs a look.
bool sameLowered(std::wstring_view lowerSearch, std::wstring_view field) {
    const std::size_t size = lowerSearch.size();
    if (field.size() < size || (field.size() > size && field[size] != L'\0')) {
        return false;
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (lowerSearch[i] != lowerCaseUnit(field[i])) {
            return false;
        }
    }
    return true;
}

// The field a mode compares; null for a value that is no mode.
std::wstring FileInfo::*fieldFor(CFileManger::TypeFind mode) {
    switch (mode) {
    case CFileManger::FindByName: return &FileInfo::name;
    case CFileManger::FindByExtension: return &FileInfo::extension;
    case CFileManger::FindByFolder: return &FileInfo::folderPath;
    case CFileManger::FindByPath: return &FileInfo::fullPath;
    }
    return nullptr;
}

}  // namespace

int CFileManger::find(std::wstring text, TypeFind mode, bool foldersOnly, std::vector<FileInfo*>* results) {
    if (results == nullptr) {
        return 0;
    }
    // Texts count up to their first zero code unit. The search text is the same for every
    // entry, so it is made once.
    std::wstring search = arcbridge::formats::lowerCase(text.substr(0, text.find(L'\0')));
    if (search.empty()) {
        return 0;
    }
    if (mode == FindByExtension && startsWith_s(search, L".")) {
        search.erase(0, 1);
    }
    const bool folderText = mode == FindByFolder || (mode == FindByPath && foldersOnly);
    if (folderText && !endsWith_s(search, L"\\")) {
        search += L'\\';
    }
    std::wstring FileInfo::*const field = fieldFor(mode);
    if (field == nullptr) {
        return static_cast<int>(results->size());
    }
    for (FileInfo* entry : ordered->view()) {
        if (foldersOnly && !entry->isDir) {
            continue;
        }
        if (sameLowered(search, entry->*field)) {
            results->push_back(entry);
        }
    }
    return static_cast<int>(results->size());
}
