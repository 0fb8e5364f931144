// Deleting and renaming entries of an existing archive, checked against the engine's own tool:
// the same archive edited by the facade and by `7z d` / `7z rn` lists the same entries with the
// same data, and still tests sound; encryption (of data and of the listing) is kept.
#include "handle_support.h"

#include "fixtures/tool_listing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using fixtures::ToolItem;
using handle_tests::HostTest;

struct EditCase {
    const char* name;
    const char* archive;
    std::vector<std::string> toolOptions;  // how `7z a` makes it, and the password to read it
    std::string password;
};

const EditCase kCases[] = {
    {"SevenZip", "tree.7z", {}, ""},
    {"SevenZipSolidEncryptedHeaders", "tree.7z", {"-ms=on", "-psecret", "-mhe=on"}, "secret"},
    {"ZipAes", "tree.zip", {"-tzip", "-psecret", "-mem=AES256"}, "secret"},
    {"Tar", "tree.tar", {"-ttar"}, ""},
};

class EditingTest : public HostTest, public testing::WithParamInterface<EditCase> {
protected:
    EditingTest() {
        file("in/a.txt", fixtures::textData(20000, 1));
        file("in/d/s/deep.txt", fixtures::textData(3000, 2));
        file("in/d/g.bin", fixtures::randomData(5000, 3));
        file("in/z.txt", "last");
        std::vector<std::string> args{"a"};
        args.insert(args.end(), GetParam().toolOptions.begin(), GetParam().toolOptions.end());
        args.insert(args.end(), {path(GetParam().archive).string(), "a.txt", "d", "z.txt"});
        const auto made = fixtures::sevenZip(args, path("in"));
        EXPECT_EQ(made.status, 0) << made.output;
        ours = path(std::string("ours-") + GetParam().archive);
        theirs = path(std::string("theirs-") + GetParam().archive);
        fs::copy_file(path(GetParam().archive), ours);
        fs::copy_file(path(GetParam().archive), theirs);
        if (!GetParam().password.empty()) {
            recorder.passwords.push_back(fixtures::wide(GetParam().password));
        }
    }

    std::vector<std::string> passwordOption() const {
        return GetParam().password.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{"-p" + GetParam().password};
    }

    // The index of the item with this path, as the tool lists them (in index order).
    std::uint32_t indexOf(const std::string& itemPath) {
        const auto items = fixtures::toolListing(path(GetParam().archive), passwordOption());
        for (std::uint32_t index = 0; index < items.size(); ++index) {
            if (items[index].at("Path") == itemPath) {
                return index;
            }
        }
        ADD_FAILURE() << "no item " << itemPath;
        return 0;
    }

    void tool(const std::string& command, const std::vector<std::string>& args) {
        std::vector<std::string> all{command};
        const auto password = passwordOption();
        all.insert(all.end(), password.begin(), password.end());
        all.push_back(theirs.string());
        all.insert(all.end(), args.begin(), args.end());
        const auto done = fixtures::sevenZip(all);
        ASSERT_EQ(done.status, 0) << done.output;
    }

    // What both archives must agree on, item by item.
    std::vector<std::string> entries(const fs::path& archive) {
        std::vector<std::string> rows;
        for (const ToolItem& item : fixtures::toolListing(archive, passwordOption())) {
            std::string row;
            for (const char* key : {"Path", "Folder", "Size", "CRC", "Encrypted", "Modified", "Method"}) {
                const auto found = item.find(key);
                row += std::string(key) + "=" + (found != item.end() ? found->second : "") + " ";
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void expectSameAsTool() {
        EXPECT_EQ(exceptions(), std::vector<std::string>{});
        EXPECT_EQ(entries(ours), entries(theirs));
        std::vector<std::string> test{"t", ours.string()};
        const auto password = passwordOption();
        test.insert(test.end(), password.begin(), password.end());
        const auto tested = fixtures::sevenZip(test);
        EXPECT_EQ(tested.status, 0) << tested.output;
        if (GetParam().name == std::string("SevenZipSolidEncryptedHeaders")) {
            EXPECT_NE(fixtures::readToolListing(ours, {"-pwrong"}).status, 0) << "the listing lost its encryption";
        }
    }

    // The engine's tar handler copies entries without saying which (in a deletion).
    bool reportsCopies() const { return GetParam().name != std::string("Tar"); }

    fs::path ours;
    fs::path theirs;
};

TEST_P(EditingTest, DeleteFileAsTheToolDoes) {
    EXPECT_TRUE(facade.DeleteItems(fixtures::wide(ours.string()), {indexOf("a.txt")}));
    tool("d", {"a.txt"});
    expectSameAsTool();
    EXPECT_EQ(recorder.count("total("), 1U);
    EXPECT_GE(recorder.count("progress("), 1U);
    EXPECT_THAT(recorder.calls, testing::Not(testing::Contains("file(a.txt)")));
    if (reportsCopies()) {
        EXPECT_THAT(recorder.calls, testing::Contains("file(d\\s\\deep.txt)"));
    }
}

TEST_P(EditingTest, DeleteFolderTakesItsContentsAlong) {
    EXPECT_TRUE(facade.DeleteItems(fixtures::wide(ours.string()), {indexOf("d")}));
    tool("d", {"d"});
    expectSameAsTool();
    EXPECT_EQ(entries(ours).size(), 2U);
}

TEST_P(EditingTest, RenameFileAsTheToolDoes) {
    EXPECT_TRUE(facade.RenameItem(fixtures::wide(ours.string()), indexOf("z.txt"), L"new\\place.txt"));
    tool("rn", {"z.txt", "new/place.txt"});
    expectSameAsTool();
}

TEST_P(EditingTest, RenameFolderTakesItsContentsAlong) {
    EXPECT_TRUE(facade.RenameItem(fixtures::wide(ours.string()), indexOf("d"), L"e/f"));
    tool("rn", {"d", "e/f"});
    expectSameAsTool();
    // A tar's or a zip's headers are rewritten by the library, which reports every entry.
    EXPECT_THAT(recorder.calls, testing::Contains("file(e\\f\\g.bin)"));
    EXPECT_THAT(entries(ours), testing::Contains(testing::HasSubstr("Path=e/f/s/deep.txt ")));
}

INSTANTIATE_TEST_SUITE_P(Formats, EditingTest, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
