#include "format_names.h"

#include "bit7z/bitformat.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <utility>

namespace cli {

namespace {

struct NamedFormat {
    std::uint8_t id;
    const char* name;
};

// The descriptors that format detection can give, by 7-Zip format id.
constexpr NamedFormat namedFormats[] = {
    {0x00, "Auto"},      {0x01, "Zip"},      {0x02, "BZip2"}, {0x03, "Rar"},          {0x04, "Arj"},
    {0x05, "Z"},         {0x06, "Lzh"},      {0x07, "7Zip"},  {0x08, "Cab"},          {0x09, "Nsis"},
    {0x0A, "Lzma"},      {0x0B, "Lzma86"},   {0x0C, "Xz"},    {0x0D, "Ppmd"},         {0x0E, "Zstd"},
    {0xC2, "Sparse"},    {0xC3, "APFS"},     {0xC4, "VHDX"},  {0xC6, "COFF object"},  {0xC7, "Ext"},
    {0xC8, "VMDK"},      {0xC9, "VDI"},      {0xCA, "QCow"},  {0xCB, "GPT"},          {0xCC, "Rar5"},
    {0xCD, "Intel HEX"}, {0xCE, "HXS help"}, {0xCF, "TE"},    {0xD0, "UEFI capsule"}, {0xD1, "UEFI firmware file"},
    {0xD2, "SquashFS"},  {0xD3, "CramFS"},   {0xD4, "APM"},   {0xD5, "Mslz"},         {0xD6, "Flv"},
    {0xD7, "Swf"},       {0xD8, "Swfc"},     {0xD9, "Ntfs"},  {0xDA, "Fat"},          {0xDB, "MBR"},
    {0xDC, "Vhd"},       {0xDD, "Pe"},       {0xDE, "Elf"},   {0xDF, "Macho"},        {0xE0, "Udf"},
    {0xE1, "Xar"},       {0xE2, "Mub"},      {0xE3, "Hfs"},   {0xE4, "DMG"},          {0xE5, "Compound"},
    {0xE6, "Wim"},       {0xE7, "Iso"},      {0xE9, "Chm"},   {0xEA, "Split"},        {0xEB, "Rpm"},
    {0xEC, "Deb"},       {0xED, "Cpio"},     {0xEE, "Tar"},   {0xEF, "GZip"},
};

constexpr std::array<std::pair<const char*, BitOutFormat>, 7> writableFormats{{
    {"7z", BitOutFormat::SevenZip},
    {"zip", BitOutFormat::Zip},
    {"bz2", BitOutFormat::BZip2},
    {"xz", BitOutFormat::Xz},
    {"wim", BitOutFormat::Wim},
    {"tar", BitOutFormat::Tar},
    {"gz", BitOutFormat::GZip},
}};

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The table's row of a descriptor; null for one the table lacks.
const NamedFormat* namedFormat(const bit7z::BitInFormat& format) {
    const auto id = format.value();
    const auto* found = std::find_if(std::begin(namedFormats), std::end(namedFormats),
                                     [id](const NamedFormat& f) { return f.id == id; });
    return found != std::end(namedFormats) ? found : nullptr;
}

}  // namespace

std::string formatName(const bit7z::BitInFormat* format) {
    if (format == nullptr) {
        return "none";
    }
    const NamedFormat* found = namedFormat(*format);
    char text[48];
    std::snprintf(text, sizeof text, "%s (0x%02X)", found != nullptr ? found->name : "format", format->value());
    return text;
}

std::string formatId(const bit7z::BitInFormat* format) {
    if (format == nullptr) {
        return "none";
    }
    const NamedFormat* found = namedFormat(*format);
    if (found == nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%02x", format->value());
        return text;
    }
    std::string name = found->name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == ' ' ? '-' : static_cast<char>(std::tolower(c)); });
    return name;
}

std::vector<std::string> outFormatNames() {
    std::vector<std::string> names;
    for (const auto& [name, format] : writableFormats) {
        names.emplace_back(name);
    }
    return names;
}

std::optional<BitOutFormat> outFormatByName(const std::string& name) {
    for (const auto& [known, format] : writableFormats) {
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

// The short names of compressed tars.
constexpr std::pair<const char*, BitOutFormat> shortTarballNames[] = {{".tgz", BitOutFormat::GZip},
                                                                      {".tbz2", BitOutFormat::BZip2},
                                                                      {".tbz", BitOutFormat::BZip2},
                                                                      {".txz", BitOutFormat::Xz}};

}  // namespace

std::optional<BitOutFormat> outFormatForArchive(const std::string& archive) {
    const std::string lower = lowered(archive);
    for (const auto& [suffix, format] : shortTarballNames) {
        if (endsWith(lower, suffix)) {
            return format;
        }
    }
    for (const auto& [known, format] : writableFormats) {
        if (endsWith(lower, std::string(".") + known)) {
            return format;
        }
    }
    return std::nullopt;
}

bool takesPassword(BitOutFormat format) { return format == BitOutFormat::SevenZip || format == BitOutFormat::Zip; }

bool encryptsHeaders(BitOutFormat format) { return format == BitOutFormat::SevenZip; }

bool holdsOneFile(BitOutFormat format) {
    return format == BitOutFormat::BZip2 || format == BitOutFormat::Xz || format == BitOutFormat::GZip;
}

bool namesTarball(const std::string& archive) {
    const std::string lower = lowered(archive);
    for (const auto& [suffix, format] : shortTarballNames) {
        if (endsWith(lower, suffix)) {
            return true;
        }
    }
    for (const char* suffix : {".tar.gz", ".tar.bz2", ".tar.xz"}) {
        if (endsWith(lower, suffix)) {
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
