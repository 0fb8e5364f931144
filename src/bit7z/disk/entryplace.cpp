#include "bit7z/disk/entryplace.hpp"

#include "bit7z/archive/safepath.hpp"

namespace bit7z::disk {

namespace {

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

std::wstring_view strippedPath(std::wstring_view path, std::uint32_t count) {
    std::size_t at = 0;
    while (at < path.size() && isSeparator(path[at])) {
        ++at;
    }
    for (std::uint32_t left = count; left > 0; --left) {
        while (at < path.size() && !isSeparator(path[at])) {
            ++at;
        }
        while (at < path.size() && isSeparator(path[at])) {
            ++at;
        }
        if (at == path.size()) {
            return {};
        }
    }
    return path.substr(at);
}

std::vector<std::string> entryPlace(std::wstring_view path, std::uint32_t strip) {
    return archive::safeComponents(strippedPath(path, strip));
}

}  // namespace bit7z::disk
