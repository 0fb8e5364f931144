#include "listing.h"

#include "format_names.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <iostream>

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
    document["entries"] = nlohmann::ordered_json::array();
    for (const FileInfo* entry : session.allEntries())
        document["entries"].push_back(entryJson(*entry));
    // Replace, not throw, should an archive name hold text that is not valid UTF-8.
    std::cout << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace cli
