#include "bit7z/disk/overwritequestion.hpp"

#include "bit7z/bitexception.hpp"
#include "bit7z/cancellation.hpp"
#include "platform/numbered_name.h"
#include "platform/utf8.h"

#include <algorithm>
#include <climits>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::disk {

namespace {

bool holdsNonFolder(int parent, const std::string& name) {
    struct stat status {};
    return ::fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(status.st_mode);
}

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// "name (N).ext" for the first N from "from" on whose name is free (from then names the number
// after it), numbered by the one rule of platform/numbered_name.h. Where the numbered name would be longer than
// the folder takes, the stem is shortened (by whole UTF-8 characters), the extension kept;
// where not even the extension fits, or a name cannot be looked up, the entry fails with the
// system's reason.
std::string freeName(int parent, const std::string& name, unsigned& from) {
    const std::size_t dot = arcbridge::platform::numberPlace(name);
    const long limit = ::fpathconf(parent, _PC_NAME_MAX);
    const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    for (unsigned number = from;; ++number) {
        const std::string suffix = arcbridge::platform::numberMark(number) + name.substr(dot);
        if (suffix.size() >= longest) {
            throw BitException("Failed to create the output file",
                               std::error_code(ENAMETOOLONG, std::system_category()));
        }
        std::size_t kept = std::min(dot, longest - suffix.size());
        while (kept > 0 && kept < dot && isContinuationByte(name[kept])) {
            --kept;
        }
        std::string candidate = name.substr(0, kept) + suffix;
        struct stat status {};
        if (::fstatat(parent, candidate.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            continue;
        }
        if (errno != ENOENT) {
            throw BitException("Failed to create the output file", std::error_code(errno, std::system_category()));
        }
        from = number + 1;
        return candidate;
    }
}

}  // namespace

OverwriteCallback rememberingForAll(std::function<StandingAnswer(const std::wstring&, const std::wstring&)> ask) {
    auto standing = std::make_shared<std::optional<OverwriteAction>>();
    return [ask = std::move(ask), standing](const std::wstring& entryPath, const std::wstring& existingPath) {
        if (*standing) {
            return **standing;
        }
        const StandingAnswer answer = ask(entryPath, existingPath);
        if (answer.forAll) {
            *standing = answer.action;
        }
        return answer.action;
    };
}

OverwriteQuestion::OverwriteQuestion(OverwriteCallback callback, std::wstring root)
    : callback_(std::move(callback)), root_(std::move(root)),
      nextNumbers_(std::make_shared<std::unordered_map<std::string, unsigned>>()) {
    if (!root_.empty() && root_.back() != L'/') {
        root_ += L'/';
    }
}

OverwriteAction OverwriteQuestion::ask(const std::vector<std::string>& components) const {
    std::string relative;
    for (const std::string& component : components) {
        relative += (relative.empty() ? "" : "/") + component;
    }
    const std::wstring entryPath = arcbridge::platform::fromUtf8(relative);
    return callback_(entryPath, root_ + entryPath);
}

std::string OverwriteQuestion::renamed(int parent, const std::string& name) const {
    struct stat folder {};
    if (::fstat(parent, &folder) != 0) {
        throw BitException("Failed to create the output file", std::error_code(errno, std::system_category()));
    }
    unsigned& from = (*nextNumbers_)[std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + name];
    from = std::max(from, 1u);
    return freeName(parent, name, from);
}

std::optional<std::string> OverwriteQuestion::nameFor(int parent, const std::vector<std::string>& components) const {
    switch (ask(components)) {
    case OverwriteAction::Replace: return components.back();
    case OverwriteAction::Skip: return std::nullopt;
    case OverwriteAction::Rename: return renamed(parent, components.back());
    case OverwriteAction::Cancel: break;
    }
    throw cancelled();
}

FolderAnswer OverwriteQuestion::forFolder(int parent, const std::vector<std::string>& components) const {
    if (!callback_) {
        return {};
    }
    switch (ask(components)) {
    case OverwriteAction::Replace: return {FolderAnswer::Replace, {}};
    case OverwriteAction::Skip: return {FolderAnswer::Skip, {}};
    case OverwriteAction::Rename: return {FolderAnswer::Rename, renamed(parent, components.back())};
    case OverwriteAction::Cancel: break;
    }
    throw cancelled();
}

bool OverwriteQuestion::settle(int parent, std::vector<std::string>& components) const {
    if (!callback_ || !holdsNonFolder(parent, components.back())) {
        return true;
    }
    std::optional<std::string> name = nameFor(parent, components);
    if (!name) {
        return false;
    }
    components.back() = std::move(*name);
    return true;
}

}  // namespace bit7z::disk
