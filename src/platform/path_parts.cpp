#include "platform/path_parts.h"

namespace arcbridge::platform {

namespace {

constexpr std::size_t npos = std::wstring_view::npos;

// Where the file name starts: after the last "/", or at 0.
template <typename Char>
std::size_t nameStart(std::basic_string_view<Char> path) {
    const std::size_t slash = path.rfind(Char('/'));
    return slash == npos ? 0 : slash + 1;
}

template <typename Char>
std::basic_string<Char> slashEnded(std::basic_string_view<Char> folder) {
    std::basic_string<Char> result(folder);
    if (result.empty() || result.back() != Char('/')) {
        result.push_back(Char('/'));
    }
    return result;
}

// The last "." of the file name, or npos.
std::size_t lastDotOfName(std::wstring_view path) {
    const std::size_t dot = path.rfind(L'.');
    return dot == npos || dot < nameStart(path) ? npos : dot;
}

// The last "." of a name that is not its first unit, or npos.
std::size_t extensionDot(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == 0 ? npos : dot;
}

}  // namespace

std::wstring_view fileName(std::wstring_view path) { return path.substr(nameStart(path)); }

std::string_view fileName(std::string_view path) { return path.substr(nameStart(path)); }

std::wstring_view folderPart(std::wstring_view path) { return path.substr(0, nameStart(path)); }

std::string_view folderPart(std::string_view path) { return path.substr(0, nameStart(path)); }

std::wstring_view lastComponent(std::wstring_view path) {
    const std::size_t separator = path.find_last_of(L"/\\");
    return separator == npos ? path : path.substr(separator + 1);
}

std::wstring withTrailingSlash(std::wstring_view folder) { return slashEnded(folder); }

std::string withTrailingSlash(std::string_view folder) { return slashEnded(folder); }

std::wstring_view fileExtension(std::wstring_view path) {
    const std::size_t dot = lastDotOfName(path);
    return dot == npos ? std::wstring_view() : path.substr(dot + 1);
}

std::wstring fileBaseName(std::wstring_view path) {
    const std::size_t dot = lastDotOfName(path);
    return std::wstring(dot == npos ? fileName(path) : path.substr(nameStart(path), dot - nameStart(path)));
}

std::wstring_view detectionExtension(std::wstring_view path) {
    const std::size_t dot = path.rfind(L'.');
    return dot == npos ? path : path.substr(dot + 1);
}

std::wstring withDetectionExtension(std::wstring_view path, std::wstring_view extension) {
    std::wstring result(path.substr(0, path.size() - detectionExtension(path).size()));
    result += extension;
    return result;
}

std::wstring_view nameStem(std::wstring_view name) { return name.substr(0, extensionDot(name)); }

std::wstring_view nameExtension(std::wstring_view name) {
    const std::size_t dot = extensionDot(name);
    return dot == npos ? std::wstring_view() : name.substr(dot + 1);
}

}  // namespace arcbridge::platform
