#include "listing.h"

#include "format_names.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace cli {

namespace {

// Paths with "/", folders ending in "/".
std::string jsonPath(const std::wstring& archivePath) { return toUtf8(withSlashes(archivePath)); }

nlohmann::ordered_json entryJson(const FileInfo& entry) {
    nlohmann::ordered_json item;
    item["index"] = entry.index;
    item["path"] = jsonPath(entry.fullPath);
    item["name"] = toUtf8(entry.name);
    item["folder"] = jsonPath(entry.folderPath == L"\\" ? std::wstring() : entry.folderPath);
    item["isDir"] = entry.isDir;
    item["size"] = entry.size;
    item["packedSize"] = entry.packedSize;
    item["modified"] = entry.lastWriteTime;
    item["created"] = entry.creationTime;
    item["crc"] = entry.crc;
    item["encrypted"] = entry.isEncrypted;
    item["parent"] = entry.parent != nullptr ? nlohmann::ordered_json(entry.parent->index) : nlohmann::ordered_json();
    return item;
}

// The dump escapes the C0 controls only. What else a terminal must not meet as it is (DEL, the
// C1 controls, the bidirectional and zero-width characters) is written as \uxxxx too: the
// document stays valid JSON and a script still reads the names exactly. Such characters stand
// only inside strings (the dump's own line breaks are structure), and the dump is valid UTF-8.
std::string escapedForTerminal(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<char32_t>(static_cast<unsigned char>(json[i + at])); };
        const char32_t lead = byte(0);
        std::size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0) {
            length = 4; // past U+FFFF: nothing to escape there
        } else if (lead >= 0xE0) {
            length = 3;
            c = ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        } else if (lead >= 0xC0) {
            length = 2;
            c = ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
        }
        if (length < 4 && c >= 0x7F && hiddenOnTerminal(c)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(json.substr(i, length));
        }
        i += length;
    }
    return out;
}

} // namespace

void printJson(CatalogueSession& session) {
    const ArchiveInfo info = session.catalogue().getArchiveInfo();
    nlohmann::ordered_json document;
    document["archive"] = toUtf8(session.archive());
    document["format"] = formatName(session.format());
    document["summary"] = {{"items", info.itemCount},
                           {"files", info.fileCount},
                           {"folders", info.folderCount},
                           {"size", info.totalSize},
                           {"packedSize", info.totalPackedSize}};
    if (const std::wstring comment = session.catalogue().archiveComment(); !comment.empty())
        document["comment"] = toUtf8(comment);
    document["entries"] = nlohmann::ordered_json::array();
    for (const FileInfo* entry : session.allEntries())
        document["entries"].push_back(entryJson(*entry));
    // Replace, not throw, should an archive name hold text that is not valid UTF-8.
    std::cout << escapedForTerminal(document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
              << '\n';
}

} // namespace cli
