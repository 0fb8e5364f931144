#include "bit7z/volumenames.hpp"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z {

namespace {

constexpr char kFirstVolume[] = ".001";
constexpr std::size_t kFirstVolumeLength = sizeof kFirstVolume - 1;

}  // namespace

std::string volumeName(const std::string& path, std::size_t number) {
    char suffix[24];
    // Pads to three digits but never cuts: a 20-digit number, the dot and the terminator take 22
    // of the 24 characters.
    std::snprintf(suffix, sizeof suffix, ".%03zu", number);
    return path + suffix;
}

bool namesVolumeOf(const std::string& name, const std::string& set) {
    if (name.size() < set.size() + 4 || name.compare(0, set.size(), set) != 0 || name[set.size()] != '.') {
        return false;
    }
    return name.find_first_not_of("0123456789", set.size() + 1) == std::string::npos;
}

bool namesFirstVolume(const std::string& path) {
    // The strict comparison rejects a bare ".001", which would leave an empty set name.
    return path.size() > kFirstVolumeLength &&
           path.compare(path.size() - kFirstVolumeLength, kFirstVolumeLength, kFirstVolume) == 0;
}

std::string nextSplitPiece(const std::string& path) {
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.' || path.size() - dot < 3) {
        return {};
    }
    const bool letters = path[dot + 1] >= 'a' && path[dot + 1] <= 'z';
    const char first = letters ? 'a' : '0';
    const char last = letters ? 'z' : '9';
    std::string next = path;
    for (std::size_t at = dot + 1; at < next.size(); ++at) {
        if (next[at] < first || next[at] > last) {
            return {};
        }
    }
    for (std::size_t at = next.size() - 1; at > dot; --at) {
        if (next[at] != last) {
            ++next[at];
            return next;
        }
        next[at] = first;
    }
    return {};
}

std::string setOfFirstVolume(const std::string& path) { return path.substr(0, path.size() - kFirstVolumeLength); }

void removeVolumesFrom(const std::string& path, std::size_t first) noexcept {
    try {
        for (std::size_t number = first;; ++number) {
            const std::string volume = volumeName(path, number);
            struct stat status {};
            // lstat and unlink act on a symbolic link itself, so its target stays.
            if (::lstat(volume.c_str(), &status) != 0 || S_ISDIR(status.st_mode) || ::unlink(volume.c_str()) != 0) {
                return;
            }
        }
    } catch (...) {
        // Out of memory for a name: the surplus volumes stay, the new set is complete anyway.
    }
}

}  // namespace bit7z
