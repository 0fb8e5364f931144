// find: catalogue entries by name, extension, containing folder or full path.
#include "catalogue/CFileManger.h"

#include <cwctype>
#include <string_view>

namespace {

// A text as far as its first zero code unit.
std::wstring_view upToZero(const std::wstring& text) {
    return std::wstring_view(text).substr(0, text.find(L'\0'));
}

wchar_t lowered(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))); }

// Lower-cased equality without making lower-cased copies: the search visits every entry.
bool sameLowered(std::wstring_view lowerSearch, std::wstring_view field) {
    if (lowerSearch.size() != field.size()) {
        return false;
    }
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (lowerSearch[i] != lowered(field[i])) {
            return false;
        }
    }
    return true;
}

// The field a mode compares; null for a value that is no mode.
std::wstring FileInfo::*fieldFor(CFileManger::TypeFind mode) {
    switch (mode) {
        case CFileManger::FindByName:
            return &FileInfo::name;
        case CFileManger::FindByExtension:
            return &FileInfo::extension;
        case CFileManger::FindByFolder:
            return &FileInfo::folderPath;
        case CFileManger::FindByPath:
            return &FileInfo::fullPath;
    }
    return nullptr;
}

}  // namespace

int CFileManger::find(std::wstring text, TypeFind mode, bool foldersOnly, std::vector<FileInfo*>* results) {
    if (results == nullptr) {
        return 0;
    }
    std::wstring search(upToZero(text));
    if (search.empty()) {
        return 0;
    }
    // The search text is the same for every entry, so it is made once.
    for (wchar_t& c : search) {
        c = lowered(c);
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
    for (auto& [index, entry] : nodes) {
        if (foldersOnly && !entry.isDir) {
            continue;
        }
        if (sameLowered(search, upToZero(entry.*field))) {
            results->push_back(&entry);
        }
    }
    return static_cast<int>(results->size());
}
