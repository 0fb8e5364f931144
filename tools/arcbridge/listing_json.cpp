#include "listing.h"

#include "format_names.h"
#include "standard_streams.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace cli {

namespace {

// Whether a catalogue path came from stored bytes that are all UTF-8: bytes that are not are
// carried in the escape range, one code point each.
bool storedAsUtf8(const std::wstring& path) { return std::none_of(path.begin(), path.end(), arcbridge::isEscapedByte); }

std::string hexOf(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

// Paths with "/", folders ending in "/".
std::string jsonPath(const std::wstring& archivePath) { return toUtf8(withSlashes(archivePath)); }

nlohmann::ordered_json summaryJson(const ListingCounts& counts) {
    return {{"items", counts.items},     {"files", counts.files},
            {"folders", counts.folders}, {"implicitFolders", counts.implicitFolders},
            {"size", counts.size},       {"packedSize", counts.packedSize}};
}

// The library gives the time of the listing for a time that the archive does not store (and
// a folder it implies has none of its own): such a time is no fact about the entry.
nlohmann::ordered_json timeJson(std::int64_t seconds, bool implicit, std::int64_t listedAt) {
    if (implicit || seconds >= listedAt) {
        return nullptr;
    }
    return seconds;
}

// Folders have no CRC, and the library gives 0 for a file whose archive stores none (tar); the
// CRC of no bytes is 0, so an empty file's 0 is right either way.
nlohmann::ordered_json crcJson(const FileInfo& entry) {
    if (entry.isDir || (entry.crc == 0 && entry.size > 0)) {
        return nullptr;
    }
    return entry.crc;
}

// The mode (its permission bits, set-id and sticky included, as four octal digits: "0644",
// as `stat -c %04a` prints them) and the owner, each only where the archive stores it.
void addPermissions(nlohmann::ordered_json& item, const CFileManger& catalogue, std::uint32_t index) {
    const EntryPermissions permissions = catalogue.entryPermissions(index);
    if (permissions.mode) {
        char octal[8];
        std::snprintf(octal, sizeof octal, "%04o", *permissions.mode & 07777U);
        item["mode"] = octal;
    }
    if (permissions.uid) {
        item["uid"] = *permissions.uid;
    }
    if (permissions.gid) {
        item["gid"] = *permissions.gid;
    }
    if (permissions.user) {
        item["user"] = toUtf8(*permissions.user);
    }
    if (permissions.group) {
        item["group"] = toUtf8(*permissions.group);
    }
}

nlohmann::ordered_json entryJson(CFileManger& catalogue, const FileInfo& entry, bool implicit, std::int64_t listedAt) {
    nlohmann::ordered_json item;
    item["index"] = entry.index;
    item["path"] = jsonPath(entry.fullPath);
    // A stored name that is not UTF-8 (a tar's "caf\xe9.txt") cannot be a JSON string as it is:
    // "path" then shows U+FFFD for its odd bytes, and "pathBytes" gives them exactly.
    if (!storedAsUtf8(entry.fullPath)) {
        item["pathBytes"] = hexOf(jsonPath(entry.fullPath));
    }
    item["name"] = toUtf8(entry.name);
    item["folder"] = jsonPath(entry.folderPath == L"\\" ? std::wstring() : entry.folderPath);
    item["isDir"] = entry.isDir;
    item["implicit"] = implicit;
    item["size"] = entry.size;
    item["packedSize"] = entry.packedSize;
    item["modified"] = entry.hasLastWriteTime ? timeJson(entry.lastWriteTime, implicit, listedAt) : nullptr;
    // The library gives -1 for every creation time before 1970, which says only that it was
    // before; a modification time comes as it is, negative ones included.
    item["created"] =
        entry.creationTime < 0 ? nlohmann::ordered_json() : timeJson(entry.creationTime, implicit, listedAt);
    item["crc"] = crcJson(entry);
    item["encrypted"] = entry.isEncrypted;
    item["parent"] = entry.parent != nullptr ? nlohmann::ordered_json(entry.parent->index) : nlohmann::ordered_json();
    // Only links have these: "link" holds a symbolic link's target, "hardlink" the path of the
    // entry a hard link names.
    std::wstring target;
    if (const int kind = entry.isDir ? 0 : catalogue.getLinkKind(entry.index, &target); kind != 0) {
        item[kind == 1 ? "link" : "hardlink"] = toUtf8(target);
    }
    addPermissions(item, catalogue, entry.index);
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
        const auto byte = [&](std::size_t at) {
            return static_cast<char32_t>(static_cast<unsigned char>(json[i + at]));
        };
        const char32_t lead = byte(0);
        std::size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0) {
            length = 4;  // past U+FFFF: nothing to escape there
        } else if (lead >= 0xE0) {
            length = 3;
            c = ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        } else if (lead >= 0xC0) {
            length = 2;
            c = ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
        }
        if (length < 4 && c >= 0x7F && arcbridge::hiddenOnTerminal(c)) {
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

// A document written piece by piece as it is made: the catalogue's entries are never copied
// into one tree of JSON values.
class JsonStream {
public:
    // Members of the top-level object, indented as one dump of the whole document would be.
    void member(const std::string& key, const nlohmann::ordered_json& value) {
        write(separator() + "  " + nlohmann::ordered_json(key).dump() + ": " + indented(value, "  "));
    }
    void beginArray(const std::string& key) {
        write(separator() + "  " + nlohmann::ordered_json(key).dump() + ": [");
        arrayEmpty_ = true;
    }
    void element(const nlohmann::ordered_json& value) {
        write(std::string(arrayEmpty_ ? "\n" : ",\n") + "    " + indented(value, "    "));
        arrayEmpty_ = false;
    }
    void endArray() { write(arrayEmpty_ ? "]" : "\n  ]"); }
    void end() { write(first_ ? "{}\n" : "\n}\n"); }

private:
    std::string separator() {
        const bool first = first_;
        first_ = false;
        return first ? "{\n" : ",\n";
    }
    // Replace, not throw, should an archive name hold text that is not valid UTF-8. The dump
    // holds no line break of its own inside strings, so every one is structure.
    static std::string indented(const nlohmann::ordered_json& value, const std::string& indent) {
        std::string text = value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            out += c;
            if (c == '\n') {
                out += indent;
            }
        }
        return out;
    }
    static void write(const std::string& text) {
        const std::string safe = escapedForTerminal(text);
        std::fwrite(safe.data(), 1, safe.size(), stdout);
    }

    bool first_ = true;
    bool arrayEmpty_ = true;
};

constexpr int schemaVersion = 1;

nlohmann::ordered_json headerJson(CatalogueSession& session) {
    nlohmann::ordered_json header;
    header["schema"] = schemaVersion;
    header["archive"] = toUtf8(shownArchive(session.archive()));
    header["format"] = formatName(session.format());
    header["formatId"] = formatId(session.format());
    if (const std::wstring comment = session.catalogue().archiveComment(); !comment.empty()) {
        header["comment"] = toUtf8(comment);
    }
    return header;
}

void beginDocument(JsonStream& json, CatalogueSession& session) {
    const nlohmann::ordered_json header = headerJson(session);
    for (const auto& [key, value] : header.items()) {
        json.member(key, value);
    }
}

// One compact object a line, for tools that read a line at a time (jq --seq, a loop in a
// shell): no document of the whole listing is ever held, by the tool or by its reader.
void writeLine(const nlohmann::ordered_json& value) {
    const std::string text =
        escapedForTerminal(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

void printJson(CatalogueSession& session, bool lines) {
    const std::uint32_t items = session.catalogue().getArchiveInfo().itemCount;
    const std::vector<FileInfo*> entries = session.allEntries();
    const nlohmann::ordered_json summary = summaryJson(countEntries(session));
    if (lines) {
        nlohmann::ordered_json header = headerJson(session);
        header["summary"] = summary;
        writeLine(header);
        for (const FileInfo* entry : entries) {
            writeLine(entryJson(session.catalogue(), *entry, entry->index >= items, session.listedAt()));
        }
        return;
    }
    JsonStream json;
    beginDocument(json, session);
    json.member("summary", summary);
    json.beginArray("entries");
    for (const FileInfo* entry : entries) {
        json.element(entryJson(session.catalogue(), *entry, entry->index >= items, session.listedAt()));
    }
    json.endArray();
    json.end();
}

void printInfoJson(CatalogueSession& session, const ListingCounts& counts, const FileInfo* largest) {
    JsonStream json;
    beginDocument(json, session);
    nlohmann::ordered_json summary = summaryJson(counts);
    summary["symbolicLinks"] = counts.symbolicLinks;
    summary["hardLinks"] = counts.hardLinks;
    json.member("summary", summary);
    nlohmann::ordered_json largestJson;
    if (largest != nullptr) {
        largestJson = {{"path", jsonPath(largest->fullPath)}, {"index", largest->index}, {"size", largest->size}};
        addPermissions(largestJson, session.catalogue(), largest->index);
    }
    json.member("largestFile", largestJson);
    json.member("nameEncoding", toUtf8(session.catalogue().nameEncoding()));
    json.end();
}

}  // namespace cli
