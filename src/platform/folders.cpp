#include "platform/folders.h"

#include "platform/utf8.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace arcbridge::platform {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Relative values are ignored, as the XDG base-directory rules require: they would place
// output relative to whatever the current folder happens to be.
std::string absoluteEnvironment(const char* name) {
    std::string value = environment(name);
    return !value.empty() && value.front() == '/' ? value : std::string();
}

// $HOME without trailing "/", so that joined paths carry single separators; "/" becomes "".
// A relative value is no home, for the reason above: the folders the Windows services give
// are always absolute.
std::optional<std::string> homeFolder() {
    std::string home = absoluteEnvironment("HOME");
    if (home.empty()) {
        return std::nullopt;
    }
    while (!home.empty() && home.back() == '/') {
        home.pop_back();
    }
    return home;
}

std::wstring withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return fromUtf8(path);
}

// The value of one `XDG_DESKTOP_DIR="..."` line: "$HOME" at its start is expanded, backslash
// escapes are undone, and anything that is neither under $HOME nor absolute is rejected, as
// xdg-user-dirs itself does.
std::optional<std::string> desktopEntry(std::string_view line, const std::string& home) {
    constexpr std::string_view key = "XDG_DESKTOP_DIR=\"";
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line.substr(start, key.size()) != key) {
        return std::nullopt;
    }
    std::string value;
    bool closed = false;
    for (std::size_t i = start + key.size(); i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            value.push_back(line[++i]);
        } else if (line[i] == '"') {
            closed = true;
            break;
        } else {
            value.push_back(line[i]);
        }
    }
    if (!closed) {
        return std::nullopt;
    }
    constexpr std::string_view homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0 &&
        (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
        return home + value.substr(homeVariable.size());
    }
    if (!value.empty() && value.front() == '/') {
        return value;
    }
    return std::nullopt;
}

// The file is sourced by shells, so the last assignment wins.
std::optional<std::string> userDirsDesktop(const std::string& home) {
    std::ifstream file(home + "/.config/user-dirs.dirs");
    std::optional<std::string> found;
    for (std::string line; std::getline(file, line);) {
        if (auto entry = desktopEntry(line, home)) {
            found = std::move(entry);
        }
    }
    return found;
}

// The absolute folder that the variable names, else the one that underHome gives for the home
// folder; empty when neither is known.
template <typename UnderHome>
std::wstring environmentOrHome(const char* variable, UnderHome underHome) {
    if (std::string fromEnvironment = absoluteEnvironment(variable); !fromEnvironment.empty()) {
        return withoutTrailingSlash(fromEnvironment);
    }
    std::optional<std::string> home = homeFolder();
    return home ? withoutTrailingSlash(underHome(*home)) : std::wstring();
}

}  // namespace

std::wstring desktopFolder() {
    return environmentOrHome("XDG_DESKTOP_DIR",
                             [](const std::string& home) { return userDirsDesktop(home).value_or(home + "/Desktop"); });
}

std::wstring cacheFolder() {
    return environmentOrHome("XDG_CACHE_HOME", [](const std::string& home) { return home + "/.cache"; });
}

}  // namespace arcbridge::platform
