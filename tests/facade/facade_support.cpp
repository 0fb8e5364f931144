#include "facade_support.h"

#include "bit7z/bitexception.hpp"
#include "fixtures/dmg_image.h"
#include "fixtures/tool_listing.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace facade_tests {

namespace {

const std::wstring kAppFolder = L"ArcBridgeCharacterisation";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void run(const std::vector<std::string>& argv, const fs::path& cwd) {
    const auto result = fixtures::run(argv, cwd);
    ASSERT_EQ(result.status, 0) << result.output;
}

void make(const std::vector<std::string>& args, const fs::path& cwd) {
    const auto result = fixtures::sevenZip(args, cwd);
    ASSERT_EQ(result.status, 0) << result.output;
}

// The recorder's "name(arguments)" split at its first parenthesis.
std::pair<std::string, std::string> split(const std::string& call) {
    const auto open = call.find('(');
    return {call.substr(0, open), call.substr(open + 1, call.size() - open - 2)};
}

}  // namespace

std::string shown(const std::string& content) {
    // Only texts this frame wrote are spelled out: what a wrong password decodes to is random.
    static const std::vector<std::string> known = {"alpha", "bravo", "old", ":", "a file, not a folder"};
    std::size_t at = 0;
    while (at < content.size()) {
        const auto word = std::find_if(known.begin(), known.end(), [&](const std::string& candidate) {
            return content.compare(at, candidate.size(), candidate) == 0;
        });
        if (word == known.end()) {
            return std::to_string(content.size()) + " bytes";
        }
        at += word->size();
    }
    return content;
}

Fixtures::Fixtures() {
    const fs::path in = source / "src";
    fixtures::writeFile(in / "a.txt", "alpha");
    fixtures::writeFile(in / "docs" / "b.txt", "bravo");
    const fs::path root = source.path();
    fixtures::writeFile(in / "noise.bin", fixtures::randomData(3000));
    // One fixed time for every input, so that the archives' headers, and sizes, never vary.
    const std::chrono::sys_seconds day{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}};
    const auto fixed = std::chrono::file_clock::from_sys(day);
    for (const char* input : {"a.txt", "docs/b.txt", "docs", "noise.bin"}) {
        fs::last_write_time(in / input, fixed);
    }
    make({"a", (root / "plain.7z").string(), "a.txt", "docs"}, in);
    // Stored, so that a wrong password always gets as far as the checksum: the salt and the IV
    // are random, and the garbage a compressed stream decodes to would stop at a different
    // place in every run.
    make({"a", (root / "locked.7z").string(), "-psecret", "-mx0", "a.txt", "docs"}, in);
    make({"a", (root / "hidden.7z").string(), "-psecret", "-mhe=on", "a.txt", "docs"}, in);
    make({"a", "-tzip", (root / "plain.zip").string(), "a.txt", "docs"}, in);
    make({"a", "-tgzip", (root / "one.gz").string(), "a.txt"}, in);
    make({"a", (root / "single.7z").string(), "a.txt"}, in);
    run({"tar", "cf", (root / "plain.tar").string(), "a.txt", "docs"}, in);
    make({"a", "-tgzip", (root / "plain.tar.gz").string(), (root / "plain.tar").string()}, in);
    run({"sh", "-c", "bzip2 -c a.txt > " + (root / "one.bz2").string()}, in);
    // A disk image of one FAT partition holding a.txt; the volume id is fixed.
    const fs::path fat = source / "part.fat";
    run({"mkfs.fat", "-C", "-i", "12345678", fat.string(), "64"}, in);
    run({"mcopy", "-m", "-i", fat.string(), (in / "a.txt").string(), "::a.txt"}, in);
    fixtures::writeFile(root / "disk.dmg", fixtures::dmgImage({{"DOS_FAT_32", fixtures::readBytes(fat)}}));
    fs::remove(fat);
    make({"a", "-v1k", "-mx0", (root / "set.7z").string(), "a.txt", "docs", "noise.bin"}, in);
    fs::remove(in / "noise.bin");

    // The packed data starts right after the 32-byte signature header.
    fixtures::Bytes bytes = fixtures::readBytes(root / "plain.7z");
    for (std::size_t at = 32; at < 40 && at < bytes.size(); ++at) {
        bytes[at] ^= 0x5a;
    }
    fixtures::writeFile(root / "damaged.7z", bytes);
    fs::copy_file(root / "plain.zip", root / "zipped.001");
    fixtures::writeFile(root / "notes.txt", "just some notes, no archive\n");
    fixtures::writeFile(root / "outfile", "a file, not a folder");
}

fs::path Fixtures::copyInto(const fs::path& folder) const {
    fs::create_directories(folder);
    fs::copy(source.path(), folder, fs::copy_options::recursive);
    return folder;
}

Host::Host(const Fixtures& set, const fs::path& folder)
    : root(set.copyInto(folder)), cache("XDG_CACHE_HOME", (folder / "cache").string()),
      desktop("XDG_DESKTOP_DIR", (folder / "desktop").string()), facade(kAppFolder, Bit7ZHandleType::HandleBit7z) {
    recorder.installOn(facade);
}

std::string Host::local(const std::string& text) const {
    std::string result = text;
    replaceAll(result, root.string(), "~");
    return result;
}

std::string Host::trace(bool threaded) const {
    std::vector<std::string> tokens;
    for (const auto& call : recorder.calls) {
        const auto [name, arguments] = split(call);
        std::string token;
        if (threaded && (name == "progress" || (name == "file" && stopping))) {
            continue;
        }
        if (name == "progress") {
            token = "progress*";
        } else if (name == "file") {
            token = "file:" + arguments;
        } else if (name == "item") {
            token = "item:" + arguments;
        } else if (name == "done") {
            token = "done:" + arguments;
        } else if (name == "exception") {
            // code,text,path: the text may hold commas, the path is the part after the last one.
            const auto first = arguments.find(',');
            const auto last = arguments.rfind(',');
            token = "exception(" + arguments.substr(0, first) + ",\"" + arguments.substr(first + 1, last - first - 1) +
                    "\"," + arguments.substr(last + 1) + ")";
        } else {
            token = call;
        }
        if (!tokens.empty() && token == "progress*" && tokens.back() == token) {
            continue;
        }
        tokens.push_back(token);
    }
    std::string line;
    for (const auto& token : tokens) {
        line += (line.empty() ? "" : " ") + token;
    }
    return local(line.empty() ? "none" : line);
}

std::string Host::tree(const std::string& relative) const {
    const fs::path folder = root / relative;
    if (!fs::exists(folder)) {
        return "none";
    }
    if (!fs::is_directory(folder)) {
        return "file=" + shown(fixtures::readFile(folder));
    }
    std::string line;
    for (const auto& [path, content] : fixtures::snapshot(folder)) {
        line += (line.empty() ? "" : " ") + path + (content == "<dir>" ? "/" : "=" + shown(content));
    }
    return line.empty() ? "empty" : line;
}

void throwFromTotal(Host& host) {
    host.facade.SetTotalSizeCallback([&host](std::uint64_t total) {
        host.recorder.calls.push_back("total(" + std::to_string(total) + ")");
        host.stopping = true;
        throw std::runtime_error("host failure");
    });
}

BitOutFormat Host::formatOf(const std::string& archive) {
    const std::string extension = fs::path(archive).extension().string();
    const std::vector<std::pair<std::string, BitOutFormat>> formats = {
        {".zip", BitOutFormat::Zip}, {".bz2", BitOutFormat::BZip2}, {".xz", BitOutFormat::Xz},
        {".wim", BitOutFormat::Wim}, {".tar", BitOutFormat::Tar},   {".gz", BitOutFormat::GZip},
        {".dmg", BitOutFormat::Dmg}};
    for (const auto& [known, format] : formats) {
        if (extension == known) {
            return format;
        }
    }
    return BitOutFormat::SevenZip;
}

std::string entries(const Host& host, const std::string& archive, const std::string& password) {
    if (!fs::exists(host.path(archive))) {
        return "none";
    }
    const auto listing = fixtures::readToolListing(host.path(archive), {"-p" + password});
    if (listing.status != 0) {
        return "unreadable";
    }
    std::string line;
    for (const auto& item : listing.items) {
        const auto path = item.find("Path");
        line += (line.empty() ? "" : " ") + (path == item.end() ? std::string("?") : path->second);
    }
    return line.empty() ? "empty" : line;
}

std::string inFormat(Host& host) {
    const bit7z::BitInFormat* format = host.facade.getInFormat();
    return format == nullptr ? "in=-" : "in=" + std::to_string(format->value());
}

const bit7z::BitInFormat* detected(const Host& host, const Row& row) {
    const auto* format = CFileManger::getFileType_s(host.w(row.archive), SignatureFirst, false);
    return format != nullptr ? format : &bit7z::BitFormat::SevenZip;
}

std::string formats(const Host& host, const Row& row) {
    const auto id = [&](FileTypeMode mode, bool prefer) {
        const auto* format = CFileManger::getFileType_s(host.w(row.archive), mode, prefer);
        return format == nullptr ? std::string("-") : std::to_string(format->value());
    };
    return "first=" + id(SignatureFirst, false) + " only=" + id(SignatureOnly, false) +
           " extension=" + id(ExtensionOnly, false) + " preferred=" + id(SignatureFirst, true);
}

std::string listed(CFileManger& catalogue) {
    const ArchiveInfo info = catalogue.getArchiveInfo();
    std::string line;
    // Implicit folders take indices past the listed items.
    for (std::uint32_t index = 0; index < info.itemCount + 4; ++index) {
        if (const FileInfo* item = catalogue.getFileInfoForIndex(index)) {
            line += fixtures::narrow(item->fullPath) + "(" + std::to_string(item->size) + ") ";
        }
    }
    line += std::to_string(info.itemCount) + " items, " + std::to_string(info.folderCount) + " folders, " +
            std::to_string(info.fileCount) + " files, " + std::to_string(info.totalSize) + " bytes" +
            (info.hasPassword ? ", password" : "");
    const std::wstring warning = catalogue.archiveWarning();
    return warning.empty() ? line : line + "; " + fixtures::narrow(warning);
}

void throwFromProgress(Host& host) {
    host.facade.SetProgressCallback([&host](double fraction) -> bool {
        host.recorder.calls.push_back("progress(" + std::to_string(fraction) + ")");
        host.stopping = true;
        throw std::runtime_error("host failure");
    });
}

void existingFile(Host& host) { fixtures::writeFile(host.path("out/a.txt"), "old"); }

namespace {

void recordOverwrite(Host& host, const std::wstring& entry, const std::wstring& existing) {
    host.recorder.calls.push_back("overwrite(" + fixtures::narrow(entry) + "," + fixtures::narrow(existing) + ")");
}

}  // namespace

std::function<void(Host&)> overwriteAnswering(OverwriteAnswer answer) {
    return [answer](Host& host) {
        existingFile(host);
        host.facade.SetOverwriteCallback([&host, answer](const std::wstring& entry, const std::wstring& existing) {
            recordOverwrite(host, entry, existing);
            return answer;
        });
    };
}

void throwFromOverwrite(Host& host) {
    existingFile(host);
    host.facade.SetOverwriteCallback(
        [&host](const std::wstring& entry, const std::wstring& existing) -> OverwriteAnswer {
            recordOverwrite(host, entry, existing);
            host.stopping = true;
            throw std::runtime_error("host failure");
        });
}

std::string thrown(const Host& host, const std::function<void()>& body) {
    try {
        body();
    } catch (const bit7z::BitException& error) {
        return host.local("throws(" + std::string(error.what()) + ")");
    } catch (const std::exception& error) {
        return host.local("throws std::exception(" + std::string(error.what()) + ")");
    }
    return "returns";
}

namespace {

std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + "\"";
}

}  // namespace

const std::vector<Row>& readingCases() {
    static const std::vector<Row> all = {
        {.name = "7z", .archive = "plain.7z"},
        {.name = "7z, stored password", .archive = "locked.7z", .stored = L"secret"},
        {.name = "7z, password asked", .archive = "locked.7z", .answers = {L"secret"}},
        {.name = "7z, wrong stored password", .archive = "locked.7z", .stored = L"wrong"},
        {.name = "7z, wrong password asked", .archive = "locked.7z", .answers = {L"wrong"}},
        {.name = "7z, no password given", .archive = "locked.7z"},
        {.name = "encrypted listing, stored password", .archive = "hidden.7z", .stored = L"secret"},
        {.name = "encrypted listing, password asked", .archive = "hidden.7z", .answers = {L"secret"}},
        {.name = "encrypted listing, wrong password", .archive = "hidden.7z", .stored = L"wrong"},
        {.name = "encrypted listing, no password given", .archive = "hidden.7z"},
        {.name = "damaged", .archive = "damaged.7z"},
        {.name = "missing", .archive = "missing.7z"},
        {.name = "not an archive", .archive = "notes.txt"},
        {.name = "split set from its first volume", .archive = "set.7z.001"},
        {.name = "zip", .archive = "plain.zip"},
        {.name = "gzip", .archive = "one.gz"},
        {.name = "bzip2", .archive = "one.bz2"},
        {.name = "tar", .archive = "plain.tar"},
        {.name = "tar.gz as one stream", .archive = "plain.tar.gz"},
        {.name = "tar.gz as a tarball",
         .archive = "plain.tar.gz",
         .setup = [](Host& host) { host.facade.setTarballs(true); }},
        {.name = "dmg", .archive = "disk.dmg"},
        {.name = "stopped by Progress", .archive = "plain.7z", .stop = true},
        {.name = "TotalSize throws", .archive = "plain.7z", .setup = throwFromTotal},
        {.name = "Progress throws", .archive = "plain.7z", .setup = throwFromProgress},
        {.name = "7z, no password callback",
         .archive = "locked.7z",
         .setup = [](Host& host) { host.facade.SetFilePasswordCallback({}); }},
        {.name = "unknown name encoding",
         .archive = "plain.zip",
         .setup = [](Host& host) { host.facade.setNameEncoding(L"NO-SUCH-ENCODING"); }},
        // For the extractions into a folder: with one entry, the order in which a checked
        // extraction moves its entries into place, the file system's, does not show.
        {.name = "existing file, no question", .archive = "single.7z", .setup = existingFile},
        {.name = "existing file, Skip", .archive = "single.7z", .setup = overwriteAnswering(OverwriteAnswer::Skip)},
        {.name = "existing file, Rename", .archive = "single.7z", .setup = overwriteAnswering(OverwriteAnswer::Rename)},
        {.name = "existing file, Cancel", .archive = "single.7z", .setup = overwriteAnswering(OverwriteAnswer::Cancel)},
        {.name = "overwrite question throws", .archive = "single.7z", .setup = throwFromOverwrite},
    };
    return all;
}

const std::vector<Row>& writingCases() {
    const auto password = [](Host& host) { host.facade.setCompressPassword(L"pw", true); };
    const auto refuseUpdates = [](Host& host) { host.facade.setUpdateMode(bit7z::UpdateMode::None); };
    static const std::vector<Row> all = {
        {.name = "7z", .archive = "new.7z"},
        {.name = "zip", .archive = "new.zip"},
        {.name = "tar", .archive = "new.tar"},
        {.name = "gzip of one file", .archive = "new.gz", .inputs = {"src/a.txt"}},
        {.name = "gzip of two files", .archive = "new.gz"},
        {.name = "7z of a folder", .archive = "new.7z", .inputs = {"src/docs"}},
        {.name = "7z of a file and a folder", .archive = "new.7z", .inputs = {"src/a.txt", "src/docs"}},
        {.name = "7z with a password and an encrypted listing", .archive = "new.7z", .setup = password},
        {.name = "missing input", .archive = "new.7z", .inputs = {"src/nothing.txt", "src/a.txt"}},
        {.name = "missing folder", .archive = "new.7z", .folder = "nothing"},
        {.name = "a file for the folder", .archive = "new.7z", .folder = "notes.txt"},
        {.name = "existing archive, update mode None", .archive = "plain.7z", .setup = refuseUpdates},
        {.name = "existing archive, updated", .archive = "plain.7z", .inputs = {"src/a.txt"}},
        {.name = "archive in a folder that is a file", .archive = "outfile/new.7z"},
        {.name = "stopped by Progress", .archive = "new.7z", .stop = true},
        {.name = "TotalSize throws", .archive = "new.7z", .setup = throwFromTotal},
        {.name = "Progress throws", .archive = "new.7z", .setup = throwFromProgress},
    };
    return all;
}

std::vector<std::wstring> inputsOf(const Host& host, const Row& row) {
    std::vector<std::wstring> inputs;
    for (const auto& input : row.inputs) {
        inputs.push_back(host.w(input));
    }
    return inputs;
}

std::vector<std::uint32_t> indicesOf(const Host& host, const Row& row) {
    std::vector<std::uint32_t> indices = row.indices;
    for (auto& index : indices) {
        if (index != kFile) {
            continue;
        }
        index = 0;
        const auto listing = fixtures::readToolListing(host.path(row.archive), {"-psecret"});
        for (std::uint32_t at = 0; at < listing.items.size(); ++at) {
            const auto path = listing.items[at].find("Path");
            if (path != listing.items[at].end() && path->second == "a.txt") {
                index = at;
            }
        }
    }
    return indices;
}

std::vector<Row> rowsOf(const std::vector<Seen>& seen, const std::vector<Row>& own, const std::vector<Row>& cases) {
    std::vector<Row> rows;
    for (const auto& [name, trace, result] : seen) {
        const auto found = std::find_if(cases.begin(), cases.end(),
                                        [name = std::string(name)](const Row& row) { return row.name == name; });
        if (found == cases.end()) {
            ADD_FAILURE() << "no case named " << name;
            continue;
        }
        rows.push_back(*found);
        rows.back().trace = trace;
        rows.back().result = result;
    }
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

void runTable(const std::vector<Row>& rows, const std::function<void(Host&, const Row&)>& act,
              const std::function<std::string(Host&, const Row&)>& observe, Order order) {
    const Fixtures set;
    fixtures::TempDir work;
    int number = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Host host(set, work / ("row" + std::to_string(number++)));
        if (!row.stored.empty()) {
            host.facade.setUnCompressPassword(row.stored);
        }
        host.recorder.passwords.assign(row.answers.begin(), row.answers.end());
        host.recorder.progressDefault = !row.stop;
        host.stopping = row.stop;
        if (row.setup) {
            row.setup(host);
        }
        const std::string outcome = thrown(host, [&] { act(host, row); });
        const std::string observed = observe(host, row);
        // A member that gives nothing to observe is summed up by how it ended.
        std::string result = outcome;
        if (!observed.empty()) {
            result = outcome == "returns" ? observed : outcome + " " + observed;
        }
        const std::string trace = host.trace(order == Order::Threaded);
        EXPECT_EQ(trace, row.trace);
        EXPECT_EQ(result, row.result);
        if (trace != row.trace || result != row.result) {
            ADD_FAILURE() << "as seen: " << quoted(trace) << ",\n         " << quoted(result) << "}";
        }
    }
}

}  // namespace facade_tests
