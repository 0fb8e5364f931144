#include "format_names.h"

#include <arcbridge/bit7z/bitformat.hpp>
#include <arcbridge/bit7z/bitformattable.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>

namespace cli {

namespace {

// The formats the engine writes, in the order of BitOutFormat, each with its --format name: its
// written extension without the dot ("7z", "zip", "bz2" ...).
const std::vector<std::pair<std::string, BitOutFormat>>& writableFormats() {
    static const std::vector<std::pair<std::string, BitOutFormat>> formats = [] {
        std::vector<std::pair<std::string, BitOutFormat>> found;
        for (std::int32_t out = 0; const bit7z::BitFormatRow* row = bit7z::BitFormatTable::findOut(out); ++out) {
            if (row->writable()) {
                const std::wstring_view written(row->written + 1);  // past the dot; ASCII
                found.emplace_back(std::string(written.begin(), written.end()), static_cast<BitOutFormat>(out));
            }
        }
        return found;
    }();
    return formats;
}

// The table's row of a compression format; null for a value outside the enumeration.
const bit7z::BitFormatRow* rowOf(BitOutFormat format) {
    return bit7z::BitFormatTable::findOut(static_cast<std::int32_t>(format));
}

// The length test comes first because the subtraction is unsigned: with "a" and ".zip", 1 - 4
// would wrap to a huge position and compare would throw.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string formatName(const bit7z::BitInFormat* format) {
    if (format == nullptr) {
        return "none";
    }
    const bit7z::BitFormatRow* found = bit7z::BitFormatTable::find(format->value());
    char text[48];
    std::snprintf(text, sizeof text, "%s (0x%02X)", found != nullptr ? found->display : "format", format->value());
    return text;
}

std::string formatId(const bit7z::BitInFormat* format) {
    if (format == nullptr) {
        return "none";
    }
    const bit7z::BitFormatRow* found = bit7z::BitFormatTable::find(format->value());
    if (found == nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%02x", format->value());
        return text;
    }
    return found->machineId();
}

std::vector<std::string> outFormatNames() {
    std::vector<std::string> names;
    for (const auto& [name, format] : writableFormats()) {
        names.emplace_back(name);
    }
    return names;
}

std::optional<BitOutFormat> outFormatByName(const std::string& name) {
    for (const auto& [known, format] : writableFormats()) {
        if (name == known) {
            return format;
        }
    }
    return std::nullopt;
}

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The writable format whose tarballs the archive's extension names in short (".tgz" GZip,
// ".tbz2" BZip2, ".txz" Xz), by the format table.
std::optional<BitOutFormat> shortTarballFormat(const std::string& lower) {
    const std::size_t dot = lower.rfind('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view extension = std::string_view(lower).substr(dot + 1);
    for (const auto& [name, format] : writableFormats()) {
        if (rowOf(format)->namesTarball(extension)) {
            return format;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<BitOutFormat> outFormatForArchive(const std::string& archive) {
    const std::string lower = lowered(archive);
    if (const auto format = shortTarballFormat(lower)) {
        return format;
    }
    for (const auto& [known, format] : writableFormats()) {
        if (endsWith(lower, std::string(".") + known)) {
            return format;
        }
    }
    return std::nullopt;
}

bool takesPassword(BitOutFormat format) {
    const bit7z::BitFormatRow* row = rowOf(format);
    return row != nullptr && row->has(bit7z::BitFormatTable::Password);
}

bool encryptsHeaders(BitOutFormat format) {
    const bit7z::BitFormatRow* row = rowOf(format);
    return row != nullptr && row->has(bit7z::BitFormatTable::HeaderEncryption);
}

bool holdsOneFile(BitOutFormat format) {
    const bit7z::BitFormatRow* row = rowOf(format);
    return row != nullptr && row->writable() && !row->has(bit7z::BitFormatTable::SeveralItems);
}

bool namesTarball(const std::string& archive) {
    const std::string lower = lowered(archive);
    if (shortTarballFormat(lower)) {
        return true;
    }
    for (const auto& [name, format] : writableFormats()) {
        if (*rowOf(format)->tarballs != '\0' && endsWith(lower, ".tar." + name)) {
            return true;
        }
    }
    return false;
}

bool writesInOnePass(BitOutFormat format) {
    return format == BitOutFormat::GZip || format == BitOutFormat::BZip2 || format == BitOutFormat::Xz ||
           format == BitOutFormat::Tar;
}

}  // namespace cli
