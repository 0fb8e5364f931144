#include "bit7z/disk/overwritequestion.hpp"

#include "platform/utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace bit7z::disk {

namespace {

bool holdsAnything(int parent, const std::string& name) {
    struct stat status {};
    return ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// "name (N).ext" for the first N whose name is free; the extension is what follows the last
// dot that is not the name's first character.
std::string freeName(int parent, const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        dot = name.size();
    }
    for (unsigned number = 1;; ++number) {
        std::string candidate = name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
        if (!holdsAnything(parent, candidate)) {
            return candidate;
        }
    }
}

}  // namespace

OverwriteQuestion::OverwriteQuestion(OverwriteCallback callback, std::wstring root)
    : callback_(std::move(callback)), root_(std::move(root)) {
    if (!root_.empty() && root_.back() != L'/') {
        root_ += L'/';
    }
}

std::optional<std::string> OverwriteQuestion::nameFor(int parent, const std::vector<std::string>& components) const {
    std::string relative;
    for (const std::string& component : components) {
        relative += (relative.empty() ? "" : "/") + component;
    }
    const std::wstring entryPath = arcbridge::platform::fromUtf8(relative);
    switch (callback_(entryPath, root_ + entryPath)) {
    case OverwriteAction::Replace: return components.back();
    case OverwriteAction::Skip: return std::nullopt;
    case OverwriteAction::Rename: return freeName(parent, components.back());
    case OverwriteAction::Cancel: break;
    }
    throw ExtractionCancelled{};
}

bool holdsNonFolder(int parent, const std::string& name) {
    struct stat status {};
    return ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode);
}

}  // namespace bit7z::disk
