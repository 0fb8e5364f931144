// Wrong passwords on encrypted archives: every failure is reported, and no report or
// exception text ever carries the password that was tried.
#include "bit7z/bitexception.hpp"
#include "catalogue/CFileManger.h"
#include "faults/faults_support.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

// Kept in both widths: the wide form goes to the interfaces, the narrow one is searched for in the
// collected texts. It must differ from the password in the parameters below, or nothing would
// fail.
const std::string tried = "Wr0ng-S3cret-Pa55";
const std::wstring triedWide = fixtures::wide(tried);

// The first string of a parameter is the archive's extension, the rest are options for creating
// it: {"7z", "-p...", "-mhe=on"} gives locked.7z made with two options.
class PasswordTexts : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(PasswordTexts, NeverCarryThePassword) {
    fixtures::TempDir dir;
    const fs::path archive = toolArchive(dir.path(), "locked." + GetParam().front(), {{"a.txt", 500}, {"b.txt", 700}},
                                         std::vector<std::string>(GetParam().begin() + 1, GetParam().end()));
    // Collects the texts of all four attempts, so that one loop at the end checks them together.
    std::vector<std::string> texts;
    {
        Host host;
        // Set in advance, so these three extractions, to a folder, to a map and of the single
        // entry 0, have the wrong password without a callback being installed.
        host.facade.setUnCompressPassword(triedWide);
        host.facade.Extract(w(archive), w(dir / "out"));
        std::map<std::wstring, std::vector<unsigned char>> entries;
        host.facade.Extract(w(archive), entries);
        std::vector<unsigned char> one;
        host.facade.Extract(w(archive), one, 0);
        // A lower bound, not an exact count: this test is about what the texts say, and further
        // reports only add texts to search.
        EXPECT_GE(host.reports.size(), 2U);
        texts.insert(texts.end(), host.reports.begin(), host.reports.end());
    }
    {
        Host host;
        // The wrong password once, then none: the interactive flow asks until the host gives up.
        int asked = 0;
        host.facade.SetFilePasswordCallback(
            [&asked](bool, const std::wstring&) { return asked++ == 0 ? triedWide : std::wstring(); });
        host.facade.SetFileNameExCallback([](ExtractItemData) { return 3; });
        host.facade.Extractex(w(archive), w(dir / "out2"), w(dir / "alt2"));
        EXPECT_GE(host.reports.size(), 1U);
        texts.insert(texts.end(), host.reports.begin(), host.reports.end());
    }
    // The check may fail by reporting or by throwing, and both are accepted: reports are gathered
    // if the call returns, the exception's text if it does not.
    try {
        Host host;
        host.facade.CheckFileHeadPassword(w(archive), CFileManger::getFileType_s(w(archive), SignatureOnly, false),
                                          triedWide);
        texts.insert(texts.end(), host.reports.begin(), host.reports.end());
    } catch (const std::exception& failure) {
        texts.emplace_back(failure.what());
    }
    try {
        // The catalogue is used directly here, with no host to collect reports, so a failure can
        // only contribute its exception text.
        CFileManger catalogue(L"ArcBridgeFaults");
        catalogue.setRunState(true);
        catalogue.Cread(w(archive), CFileManger::getFileType_s(w(archive), SignatureOnly, false), nullptr, 1,
                        triedWide);
    } catch (const std::exception& failure) {
        texts.emplace_back(failure.what());
    }
    for (const auto& text : texts) {
        EXPECT_EQ(text.find(tried), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, PasswordTexts,
                         ::testing::Values(std::vector<std::string>{"7z", "-pR1ght-Pa55", "-mhe=on"},
                                           std::vector<std::string>{"7z", "-pR1ght-Pa55"},
                                           std::vector<std::string>{"zip", "-pR1ght-Pa55"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& row) {
                             return row.param.front() + (row.param.size() > 2 ? "HeadersEncrypted" : "");
                         });

}  // namespace
}  // namespace faults
