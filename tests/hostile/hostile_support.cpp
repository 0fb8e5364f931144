#include "hostile/hostile_support.h"

#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "interface/Bit7zDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace hostile {

namespace {

using Snapshot = std::vector<std::pair<std::string, std::string>>;

// Like fixtures::snapshot, but never follows a link, skips the named sub-folders, and
// records large files by size so that an expanded archive does not fill memory.
void walk(const fs::path& folder, const fs::path& base, const std::vector<fs::path>& skipped, Snapshot& entries) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        if (std::find(skipped.begin(), skipped.end(), path) != skipped.end()) {
            continue;
        }
        const std::string relative = path.lexically_relative(base).generic_string();
        const fs::file_status status = fs::symlink_status(path, error);
        if (fs::is_symlink(status)) {
            entries.emplace_back(relative, "<link>");
        } else if (fs::is_directory(status)) {
            entries.emplace_back(relative, "<dir>");
            walk(path, base, skipped, entries);
        } else {
            const auto size = fs::file_size(path, error);
            entries.emplace_back(relative,
                                 size < (4U << 20) ? fixtures::readFile(path) : "<" + std::to_string(size) + " bytes>");
        }
    }
}

Snapshot snapshotOf(const fs::path& folder, const std::vector<fs::path>& skipped = {}) {
    Snapshot entries;
    walk(folder, folder, skipped, entries);
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::wstring w(const fs::path& path) { return fixtures::wide(path.string()); }

// Callbacks of one operation: failures counted, progress answered as the stop rule says,
// every interactive entry sent to one of the two folders in turn.
struct Host {
    explicit Host(Stop rule) : stop(rule) {}

    Stop stop;
    Report report;
    std::uint64_t total = 0;
    // Reports since the last FileNameEx call: the interactive preparatory pass makes one per
    // entry before asking about it, so only the reports after the last question are work.
    int workReports = 0;
    int entriesSeen = 0;

    bool goOn(double fraction) {
        if (stop == Stop::PastCap) {
            return static_cast<double>(total) * fraction < static_cast<double>(kOutputCap);
        }
        return ++workReports < 3;
    }

    void installOn(Bit7zDelegate& facade) {
        facade.SetTotalSizeCallback([this](std::uint64_t value) { total = value; });
        facade.SetProgressCallback([this](double fraction) { return goOn(fraction); });
        facade.SetExceptionCallback([this](std::int32_t, const std::wstring& message, std::wstring) {
            ++report.exceptions;
            report.messages.push_back(fixtures::narrow(message));
        });
        facade.SetFileNameExCallback([this](ExtractItemData) {
            workReports = 0;
            return ++entriesSeen % 3 == 0 ? 1 : 3;
        });
        facade.SetFilePasswordCallback([](bool, const std::wstring&) { return std::wstring(); });
    }
};

}  // namespace

Sandbox::Sandbox() : cache("XDG_CACHE_HOME", (dir / "cache").string()), home("HOME", (dir / "home").string()) {
    fixtures::writeFile(victim() / "secret.txt", std::string("keep"));
    fs::create_directories(out());
    fs::create_directories(alt());
    outsideBefore = snapshotOf(root(), {out(), alt(), dir / "cache"});
}

fs::path Sandbox::build(const std::string& name, const std::string& script) {
    const fs::path path = archive(name);
    const auto made = fixtures::python(script, {path.string(), victim().string()});
    EXPECT_EQ(made.status, 0) << made.output;
    outsideBefore = snapshotOf(root(), {out(), alt(), dir / "cache"});
    return path;
}

fs::path Sandbox::place(const std::string& name, const fixtures::Bytes& content) {
    const fs::path path = archive(name);
    fixtures::writeFile(path, content);
    outsideBefore = snapshotOf(root(), {out(), alt(), dir / "cache"});
    return path;
}

void Sandbox::checkAndReset(const std::string& operation) {
    SCOPED_TRACE(operation);
    EXPECT_EQ(snapshotOf(root(), {out(), alt(), dir / "cache"}), outsideBefore) << "written outside the output folders";
    struct stat secret {};
    ASSERT_EQ(::lstat((victim() / "secret.txt").c_str(), &secret), 0);
    EXPECT_EQ(secret.st_nlink, 1U) << "a hard link to a file outside was made";
    // A link the extraction made, followed through every link after it, ends inside the folder
    // it was made in.
    for (const auto& folder : {out(), alt(), dir / "cache"}) {
        const fs::path inside = fs::weakly_canonical(folder);
        for (const auto& [path, content] : snapshotOf(folder)) {
            if (content == "<link>") {
                std::error_code loop;  // a chain that loops reaches nothing
                const fs::path reached = fs::weakly_canonical(folder / path, loop).lexically_relative(inside);
                EXPECT_TRUE(loop || (!reached.empty() && *reached.begin() != "..")) << "a link leads outside: " << path;
            }
        }
    }
    std::error_code ignored;
    for (const auto& folder : {out(), alt()}) {
        fs::remove_all(folder, ignored);
        fs::create_directories(folder);
    }
}

Report extractToFolder(const fs::path& archive, const fs::path& out, Stop stop) {
    Bit7zDelegate facade(L"ArcBridgeHostile", Bit7ZHandleType::HandleBit7z);
    Host host(stop);
    host.installOn(facade);
    EXPECT_NO_THROW(facade.Extract(w(archive), w(out)));
    return host.report;
}

Report extractToMap(const fs::path& archive, std::size_t& entries, std::uint64_t& bytes, Stop stop) {
    Bit7zDelegate facade(L"ArcBridgeHostile", Bit7ZHandleType::HandleBit7z);
    Host host(stop);
    host.installOn(facade);
    std::map<std::wstring, std::vector<unsigned char>> map;
    EXPECT_NO_THROW(facade.Extract(w(archive), map));
    entries = map.size();
    bytes = 0;
    for (const auto& [name, content] : map) {
        bytes += content.size();
    }
    return host.report;
}

Report extractInteractive(const fs::path& archive, const fs::path& out, const fs::path& alt, Stop stop) {
    Bit7zDelegate facade(L"ArcBridgeHostile", Bit7ZHandleType::HandleBit7z);
    Host host(stop);
    host.installOn(facade);
    EXPECT_NO_THROW(facade.Extractex(w(archive), w(out), w(alt)));
    return host.report;
}

Report readCatalogue(const fs::path& archive, std::size_t& entries) {
    Report report;
    entries = 0;
    CFileManger catalogue(L"ArcBridgeHostile");
    catalogue.setRunState(true);
    const bit7z::BitInFormat* format = CFileManger::getFileType_s(w(archive), SignatureFirst, false);
    if (format == nullptr) {
        return report;
    }
    try {
        catalogue.Cread(w(archive), format, nullptr, 1, L"");
    } catch (const bit7z::BitException& failure) {
        ++report.exceptions;
        report.messages.emplace_back(failure.what());
        return report;
    }
    const ArchiveInfo info = catalogue.getArchiveInfo();
    for (std::uint32_t index = 0; index < info.itemCount; ++index) {
        FileInfo* entry = catalogue.getFileInfoForIndex(index);
        if (entry == nullptr) {
            continue;
        }
        ++entries;
        // Each level up takes at least one component off the path: more levels mean a cycle.
        const std::size_t bound = entry->fullPath.size() + 2;
        std::size_t depth = 0;
        for (FileInfo* up = entry->parent; up != nullptr && depth <= bound; up = up->parent) {
            ++depth;
        }
        EXPECT_LE(depth, bound) << "a cycle in the catalogue's tree";
    }
    return report;
}

Snapshot throughEveryWayIn(Sandbox& sandbox, const fs::path& archive) {
    const Report folder = extractToFolder(archive, sandbox.out());
    EXPECT_LE(folder.exceptions, 1) << "folder extraction";
    const Snapshot extracted = snapshotOf(sandbox.out());
    sandbox.checkAndReset("extraction into a folder");

    std::size_t entries = 0;
    std::uint64_t bytes = 0;
    EXPECT_LE(extractToMap(archive, entries, bytes).exceptions, 1) << "map extraction";
    sandbox.checkAndReset("extraction into a map");

    EXPECT_LE(extractInteractive(archive, sandbox.out(), sandbox.alt()).exceptions, 1) << "interactive extraction";
    sandbox.checkAndReset("interactive extraction");

    EXPECT_LE(readCatalogue(archive, entries).exceptions, 1);
    sandbox.checkAndReset("catalogue");
    return extracted;
}

std::vector<std::string> holding(const Snapshot& snapshot, const std::string& content) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : snapshot) {
        if (text == content) {
            paths.push_back(path);
        }
    }
    return paths;
}

}  // namespace hostile
