// extract --keep-going over 7z archives of several block layouts, damaged at several places:
// the entries it lists as damaged are those that `7z t` names, and every other entry is on
// disk, whole.
#include "tool_support.h"

#include <set>

namespace tooltest {
namespace {

using KeepGoingTable = ToolTest;

struct Layout {
    std::string label;
    std::vector<std::string> sevenZipOptions;  // empty: made by our own tool
    bool encrypted = false;  // with the password "secret", the listing in the clear
};

// The names that a `7z t` output reports as failing ("ERROR: Data Error : t/f3.txt"); a block
// that fails as a whole is reported as "#0", which names no entry.
std::set<std::string> namedBySevenZip(const std::string& output) {
    std::set<std::string> names;
    std::size_t at = 0;
    while ((at = output.find("ERROR: ", at)) != std::string::npos) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (const std::size_t name = line.rfind(" : "); name != std::string::npos && line[name + 3] != '#') {
            names.insert(line.substr(name + 3));
        }
        at += line.size();
    }
    return names;
}

std::set<std::string> listedAsDamaged(const std::string& err) {
    static const std::string prefix = "arcbridge: damaged, not extracted: ";
    std::set<std::string> names;
    for (std::size_t at = 0; (at = err.find(prefix, at)) != std::string::npos;) {
        at += prefix.size();
        const std::size_t end = err.find('\n', at);
        names.insert(err.substr(at, end - at));
    }
    return names;
}

std::uint64_t littleEndian64(const std::string& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 8; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

TEST_F(KeepGoingTable, TheDamagedListIsWhatTheEngineTestNames) {
    // Text in two extensions (7z groups a solid archive's blocks by them), two files of bytes
    // that do not compress, and an empty file, which has no data in any block.
    fixtures::writeFile(dir / "src" / "t" / "empty.txt", "");
    for (int i = 0; i < 12; ++i) {
        fixtures::writeFile(dir / "src" / "t" / ("f" + std::to_string(i) + (i % 2 != 0 ? ".txt" : ".log")),
                            i % 5 == 4 ? fixtures::randomData(9000, 40 + i) : fixtures::textData(16000, 20 + i));
    }
    const std::vector<Layout> layouts{
        {"solid LZMA2", {"-ms=on"}},
        {"solid LZMA", {"-m0=lzma", "-ms=on"}},
        {"solid Copy", {"-m0=copy", "-ms=on"}},
        {"a block per file", {"-ms=off"}},
        {"two files a block", {"-ms=2f"}},
        {"a block per extension", {"-ms=e"}},
        {"BZip2, 4 threads", {"-m0=bzip2", "-mmt=4", "-ms=on"}},
        {"our tool", {}},
        {"encrypted, solid", {"-psecret", "-ms=on"}, true},
        {"encrypted, a block per file", {"-psecret", "-ms=off"}, true},
    };
    writePasswordFile("password", "secret");
    const auto original = fixtures::snapshot(dir / "src");
    int archiveNumber = 0;
    for (const Layout& layout : layouts) {
        const std::string archive = path("a" + std::to_string(archiveNumber++) + ".7z");
        if (layout.sevenZipOptions.empty()) {
            const ToolRun made = runTool({"compress", archive, "t"}, {}, dir / "src");
            ASSERT_EQ(made.status, 0) << made.err;
        } else {
            std::vector<std::string> args{"a"};
            args.insert(args.end(), layout.sevenZipOptions.begin(), layout.sevenZipOptions.end());
            args.insert(args.end(), {archive, "t"});
            const auto made = fixtures::sevenZip(args, dir / "src");
            ASSERT_EQ(made.status, 0) << layout.label << ": " << made.output;
        }
        const std::string sound = fixtures::readFile(archive);
        // The packed streams lie between the 32-byte start header and the header it points to.
        const std::uint64_t packed = littleEndian64(sound, 12);
        ASSERT_LT(32 + packed, sound.size()) << layout.label;
        for (const double position : {0.02, 0.3, 0.55, 0.8, 0.98}) {
            SCOPED_TRACE(layout.label + ", damage at " + std::to_string(position));
            std::string damaged = sound;
            const auto at = 32 + static_cast<std::size_t>(static_cast<double>(packed) * position);
            damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
            const std::string copy = path("damaged.7z");
            fixtures::writeFile(copy, damaged);
            const std::set<std::string> named =
                namedBySevenZip(fixtures::sevenZip(layout.encrypted ? std::vector<std::string>{"t", "-psecret", copy}
                                                                    : std::vector<std::string>{"t", copy})
                                    .output);

            const fs::path out = dir / "out";
            fs::remove_all(out);
            std::vector<std::string> args{"extract", "--keep-going", copy, out.string()};
            if (layout.encrypted) {
                args.insert(args.begin() + 1, {"--password-file", path("password")});
            }
            const ToolRun run = runTool(args);
            const std::set<std::string> listed = listedAsDamaged(run.err);
            // Damage in the first entry that the password decodes cannot be told from a wrong
            // password: `7z t` asks "Wrong password?" too.
            if (layout.encrypted && run.err.find(": wrong password\n") != std::string::npos) {
                EXPECT_TRUE(listed.empty()) << run.err;
                EXPECT_EQ(run.status, 1);
                EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << run.err;
                continue;
            }
            EXPECT_EQ(listed, named) << run.err;
            EXPECT_EQ(run.status, named.empty() ? 0 : 1) << run.err;
            for (const auto& [file, content] : original) {
                if (content != "<dir>" && listed.count(file) == 0) {
                    EXPECT_TRUE(fs::exists(out / file) && fixtures::readFile(out / file) == content)
                        << file << " is not whole on disk";
                }
            }
        }
    }
}

}  // namespace
}  // namespace tooltest
