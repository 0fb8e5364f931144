// An entry that cannot be created is skipped: the others are written, and the run ends with
// one failure that names the first entry skipped and gives the system's reason. Every folder
// form does it; the checked one both in its hidden folder and at the entries' final places.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z_support.h"
#include "fixtures/child_process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = fixtures::fs;
using Snapshot = std::vector<std::pair<std::string, std::string>>;

const std::string kLongName = std::string(300, 'n') + ".txt";

// A zip of the entries (name, data) in this order, stored so that a byte can be damaged.
fs::path zipOf(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string script = "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n";
    for (const auto& [name, data] : entries) {
        script += "z.writestr('" + name + "', '" + data + "')\n";
    }
    const auto made = fixtures::python(script + "z.close()\n", {archive.string()});
    EXPECT_EQ(made.status, 0) << made.output;
    return archive;
}

enum class Form { Direct, Listed, Checked };

std::string formName(const ::testing::TestParamInfo<Form>& info) {
    switch (info.param) {
    case Form::Direct: return "Direct";
    case Form::Listed: return "Listed";
    case Form::Checked: return "Checked";
    }
    return "";
}

// "skipped, system 36: TEXT" for the skip report, the text of any other failure, or
// "no error".
std::string extract(Form form, const fs::path& archive, const fs::path& out) {
    const bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::Zip);
    const bit7z::BitInputArchive input(extractor, fixtures::wide(archive.string()));
    const std::wstring folder = fixtures::wide(out.string());
    try {
        if (form == Form::Direct) {
            input.extractTo(folder);
        } else if (form == Form::Checked) {
            input.extractCheckedTo(folder);
        } else {
            std::vector<std::uint32_t> every;
            for (std::uint32_t index = input.itemsCount(); index-- > 0;) {
                every.push_back(index);
            }
            input.extractTo(folder, every);
        }
    } catch (const bit7z::BitSkippedItems& skipped) {
        return "skipped, " + std::string(skipped.code().category().name()) + " " +
               std::to_string(skipped.code().value()) + ": " + skipped.what();
    } catch (const bit7z::BitException& failure) {
        return failure.what();
    }
    return "no error";
}

class SkippedEntries : public ::testing::TestWithParam<Form> {
protected:
    fixtures::TempDir dir;
    fs::path out = dir / "out";
};

TEST_P(SkippedEntries, NamesTooLongForTheFileSystem) {
    const fs::path archive = zipOf(dir / "long.zip", {{"first.txt", "first"},
                                                      {kLongName, "long"},
                                                      {std::string(300, 'd') + "/inside.txt", "inside"},
                                                      {"last.txt", "last"}});
    EXPECT_EQ(extract(GetParam(), archive, out),
              "skipped, system 36: Failed to create the output file: " + kLongName + ": File name too long");
    // No hidden folder stays behind either.
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"first.txt", "first"}, {"last.txt", "last"}}));
}

// The host's folder stays with what it holds, as the engine's own tool leaves it; in the
// checked form the file was written into the hidden folder and meets the folder at its place.
TEST_P(SkippedEntries, AFolderAtAFilesPlace) {
    fixtures::writeFile(out / "taken/kept.txt", "kept");
    const fs::path archive =
        zipOf(dir / "taken.zip", {{"before.txt", "before"}, {"taken", "file"}, {"after.txt", "after"}});
    EXPECT_EQ(extract(GetParam(), archive, out),
              "skipped, system 21: Failed to create the output file: taken: Is a directory");
    EXPECT_EQ(
        fixtures::snapshot(out),
        (Snapshot{{"after.txt", "after"}, {"before.txt", "before"}, {"taken", "<dir>"}, {"taken/kept.txt", "kept"}}));
}

// A folder of the host's that its owner made read-only: checked as an unprivileged user.
TEST_P(SkippedEntries, PermissionRefused) {
    const fs::path archive = zipOf(dir / "ro.zip", {{"ro/in.txt", "in"}, {"after.txt", "after"}});
    fs::create_directories(out / "ro");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(archive.c_str(), 0644);
    ::chmod(out.c_str(), 0777);
    ::chmod((out / "ro").c_str(), 0555);
    const auto outcome = fixtures::inChild([&] {
        fixtures::dropPrivileges();
        return extract(GetParam(), archive, out);
    });
    EXPECT_EQ(outcome.report, "skipped, system 13: Failed to create the output file: ro/in.txt: Permission denied");
    EXPECT_EQ(fixtures::snapshot(out), (Snapshot{{"after.txt", "after"}, {"ro", "<dir>"}}));
}

// Damage still decides: the checked form writes nothing, the direct ones keep what came
// before it, and the damage is what is reported.
TEST_P(SkippedEntries, DamageAfterASkipIsTheFailure) {
    const fs::path archive =
        zipOf(dir / "damaged.zip", {{"first.txt", "first"}, {kLongName, "long"}, {"last.txt", "LASTDATA"}});
    std::string bytes = fixtures::readFile(archive);
    bytes[bytes.find("LASTDATA")] ^= 0x20;
    fixtures::writeFile(archive, bytes);
    EXPECT_EQ(extract(GetParam(), archive, out), "Failed to extract the archive: CRC error in last.txt");
    const Snapshot written = fixtures::snapshot(out);
    if (GetParam() == Form::Checked) {
        EXPECT_EQ(written, Snapshot{});
    } else {
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.front(), (std::pair<std::string, std::string>{"first.txt", "first"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SkippedEntries, ::testing::Values(Form::Direct, Form::Listed, Form::Checked), formName);

}  // namespace
