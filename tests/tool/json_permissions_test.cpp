// Modes and owners in list --json, list --json-lines and info --json: present where the
// archive stores them, absent otherwise.
#include "tool_support.h"

#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace tooltest {
namespace {

using JsonPermissions = ToolTest;

// The keys of the five fields an entry has, "key=value" joined by blanks; "" for none.
std::string permissionKeys(const nlohmann::json& entry) {
    std::string shown;
    for (const char* key : {"mode", "uid", "gid", "user", "group"}) {
        if (entry.contains(key)) {
            shown += (shown.empty() ? "" : " ") + std::string(key) + "=" +
                     (entry[key].is_string() ? entry[key].get<std::string>() : entry[key].dump());
        }
    }
    return shown;
}

// Each entry's path with its fields, from list --json and again from list --json-lines.
std::map<std::string, std::string> listed(const ToolRun& document, const ToolRun& lines) {
    std::map<std::string, std::string> byPath;
    const auto parsed = nlohmann::json::parse(document.out);
    for (const auto& entry : parsed["entries"]) {
        byPath[entry["path"]] = permissionKeys(entry);
    }
    std::istringstream stream(lines.out);
    std::string line;
    std::getline(stream, line);  // the archive's own object
    while (std::getline(stream, line)) {
        const auto entry = nlohmann::json::parse(line);
        EXPECT_EQ(permissionKeys(entry), byPath[entry["path"]]) << line;
    }
    return byPath;
}

TEST_F(JsonPermissions, ShownWhereTheArchiveStoresThem) {
    ASSERT_EQ(::chmod(path("sample/a.txt").c_str(), 04750), 0);
    ASSERT_EQ(::chmod(path("sample/docs/b.txt").c_str(), 0600), 0);
    ASSERT_EQ(fixtures::run({"tar", "cf", path("named.tar"), "--owner=alice:1001", "--group=staff:50", "sample/a.txt",
                             "sample/docs/b.txt"},
                            dir.path())
                  .status,
              0);
    ASSERT_EQ(fixtures::run({"tar", "cf", path("numeric.tar"), "--owner=1001", "--group=50", "--numeric-owner",
                             "sample/docs/b.txt"},
                            dir.path())
                  .status,
              0);
    ASSERT_EQ(fixtures::run({"zip", "-qX", path("unix.zip"), "sample/docs/b.txt"}, dir.path()).status, 0);
    const auto dos = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    i = zipfile.ZipInfo('a.txt'); i.create_system = 0; i.external_attr = 0x20
    z.writestr(i, 'x')
)",
                                      {path("dos.zip")});
    ASSERT_EQ(dos.status, 0) << dos.output;

    const std::vector<std::pair<std::string, std::map<std::string, std::string>>> cases{
        {"named.tar",
         {{"sample/", ""},
          {"sample/docs/", ""},
          {"sample/a.txt", "mode=4750 uid=1001 gid=50 user=alice group=staff"},
          {"sample/docs/b.txt", "mode=0600 uid=1001 gid=50 user=alice group=staff"}}},
        {"numeric.tar", {{"sample/", ""}, {"sample/docs/", ""}, {"sample/docs/b.txt", "mode=0600 uid=1001 gid=50"}}},
        {"unix.zip", {{"sample/", ""}, {"sample/docs/", ""}, {"sample/docs/b.txt", "mode=0600"}}},
        {"dos.zip", {{"a.txt", ""}}},
    };
    for (const auto& [archive, expected] : cases) {
        SCOPED_TRACE(archive);
        const ToolRun document = runTool({"list", "--json", path(archive)});
        ASSERT_EQ(document.status, 0) << document.err;
        const ToolRun lines = runTool({"list", "--json-lines", path(archive)});
        ASSERT_EQ(lines.status, 0) << lines.err;
        EXPECT_EQ(listed(document, lines), expected) << document.out;
    }

    // info --json gives them for its largest file.
    const ToolRun info = runTool({"info", "--json", path("named.tar")});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto largest = nlohmann::json::parse(info.out)["largestFile"];
    EXPECT_EQ(largest["path"], "sample/a.txt");
    EXPECT_EQ(permissionKeys(largest), "mode=4750 uid=1001 gid=50 user=alice group=staff");
}

}  // namespace
}  // namespace tooltest
