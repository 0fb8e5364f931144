// The facade's stripping of leading path components in each flow that extracts into a folder,
// and the flows that keep stored paths whole.
#include "extract_support.h"

#include <functional>

namespace {

using extract_test::Entries;
namespace fs = std::filesystem;

class StripComponents : public extract_test::ExtractTest {
protected:
    // proj/a.txt, proj/src/b.txt and top.txt at the top, by the engine's tool; plain and
    // encrypted (the direct extraction, which asks for no check first).
    void SetUp() override {
        const Entries files{{"proj/a.txt", "alpha"}, {"proj/src/b.txt", "bravo"}, {"top.txt", "top"}};
        plain = sevenZipArchive("p.7z", files);
        locked = sevenZipArchive("l.7z", files, {"-psecret"});
        ASSERT_EQ(fixtures::run({"bzip2", "-k", tarOf(files).string()}).status, 0);
    }

    fs::path tarOf(const Entries& files) {
        const fs::path archive = dir / "t.tar";
        std::vector<std::string> args{"tar", "cf", archive.string()};
        for (const auto& [path, content] : files) {
            fixtures::writeFile(dir / "tar-src" / path, content);
            args.push_back(path);
        }
        EXPECT_EQ(fixtures::run(args, dir / "tar-src").status, 0);
        return archive;
    }

    fs::path plain;
    fs::path locked;
};

TEST_F(StripComponents, EveryFlowIntoAFolderStripsAlike) {
    const Entries stripped{{"a.txt", "alpha"}, {"src", "<dir>"}, {"src/b.txt", "bravo"}};
    const struct {
        const char* flow;
        std::function<void(Bit7zDelegate&, const fs::path&)> run;
    } flows[] = {
        {"checked whole", [&](Bit7zDelegate& d, const fs::path& out) { d.Extract(w(plain), w(out)); }},
        {"direct whole, with a password",
         [&](Bit7zDelegate& d, const fs::path& out) {
             d.setUnCompressPassword(L"secret");
             d.Extract(w(locked), w(out));
         }},
        {"by index",
         [&](Bit7zDelegate& d, const fs::path& out) {
             d.ExtractItems(w(plain), {0, 1, 2, 3, 4}, w(out));
         }},
        {"by pattern",
         [&](Bit7zDelegate& d, const fs::path& out) {
             d.ExtractMatching(w(plain), L"proj*", w(out), bit7z::FilterPolicy::Include);
         }},
        {"a staged bzip2 stream holding a tar",
         [&](Bit7zDelegate& d, const fs::path& out) { d.Extract(w(dir / "t.tar.bz2"), w(out)); }},
    };
    int number = 0;
    for (const auto& each : flows) {
        SCOPED_TRACE(each.flow);
        Bit7zDelegate facade(extract_test::appFolder, Bit7ZHandleType::HandleBit7z);
        facade.setStripComponents(1);
        const fs::path out = dir / ("out" + std::to_string(number++));
        each.run(facade, out);
        EXPECT_EQ(fixtures::snapshot(out), stripped);
    }
    EXPECT_EQ(stagedLeftovers(), Entries{});
}

// clearParam restores whole paths, and the interactive extraction, whose host is asked about
// each entry by its stored path, keeps them whole.
TEST_F(StripComponents, ClearParamAndTheInteractiveFlowKeepPathsWhole) {
    const Entries whole{{"proj", "<dir>"},
                        {"proj/a.txt", "alpha"},
                        {"proj/src", "<dir>"},
                        {"proj/src/b.txt", "bravo"},
                        {"top.txt", "top"}};
    delegate.setStripComponents(1);
    delegate.clearParam();
    delegate.Extract(w(plain), w(dir / "cleared"));
    EXPECT_EQ(fixtures::snapshot(dir / "cleared"), whole);

    Bit7zDelegate facade(extract_test::appFolder, Bit7ZHandleType::HandleBit7z);
    facade.setStripComponents(1);
    facade.Extractex(w(plain), w(dir / "main"), w(dir / "other"));
    EXPECT_EQ(fixtures::snapshot(dir / "main"), whole);
    // Also where the interactive extraction hands the archive to a staged flow.
    facade.Extractex(w(dir / "t.tar.bz2"), w(dir / "staged"), w(dir / "other"));
    EXPECT_EQ(fixtures::snapshot(dir / "staged"), whole);
}

}  // namespace
