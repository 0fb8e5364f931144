#include "facade_support.h"

#include "bit7z/bitexception.hpp"

#include <algorithm>
#include <stdexcept>

namespace facade_tests {

namespace {

const std::wstring kAppFolder = L"ArcBridgeCharacterisation";

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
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
    const bool plain = content.size() <= 40 &&
                       std::all_of(content.begin(), content.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return plain ? content : std::to_string(content.size()) + " bytes";
}

Fixtures::Fixtures() {
    const fs::path in = source / "in";
    fixtures::writeFile(in / "a.txt", "alpha");
    fixtures::writeFile(in / "docs" / "b.txt", "bravo");
    const fs::path root = source.path();
    make({"a", (root / "plain.7z").string(), "a.txt", "docs"}, in);
    make({"a", (root / "locked.7z").string(), "-psecret", "a.txt", "docs"}, in);
    make({"a", (root / "hidden.7z").string(), "-psecret", "-mhe=on", "a.txt", "docs"}, in);
    make({"a", "-tzip", (root / "plain.zip").string(), "a.txt", "docs"}, in);
    make({"a", "-tgzip", (root / "one.gz").string(), "a.txt"}, in);
    fixtures::writeFile(in / "noise.bin", fixtures::randomData(3000));
    make({"a", "-v1k", "-mx0", (root / "set.7z").string(), "a.txt", "docs", "noise.bin"}, in);
    fs::remove_all(in);

    // The packed data starts right after the 32-byte signature header.
    fixtures::Bytes bytes = fixtures::readBytes(root / "plain.7z");
    for (std::size_t at = 32; at < 40 && at < bytes.size(); ++at) {
        bytes[at] ^= 0x5a;
    }
    fixtures::writeFile(root / "damaged.7z", bytes);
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

std::string Host::trace() const {
    std::vector<std::string> tokens;
    for (const auto& call : recorder.calls) {
        const auto [name, arguments] = split(call);
        std::string token;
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
        throw std::runtime_error("host failure");
    });
}

std::string thrown(Host& host, const std::function<void()>& body) {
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

void runTable(const std::vector<Row>& rows, const std::function<std::string(Host&, const Row&)>& call) {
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
        if (row.setup) {
            row.setup(host);
        }
        const std::string result = call(host, row);
        const std::string trace = host.trace();
        EXPECT_EQ(trace, row.trace);
        EXPECT_EQ(result, row.result);
        if (trace != row.trace || result != row.result) {
            ADD_FAILURE() << "as seen: " << quoted(trace) << ",\n         " << quoted(result) << "}";
        }
    }
}

}  // namespace facade_tests
