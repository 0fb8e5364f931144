// What one configure call gives a handler, for each policy the operations use.
#include "bit7z/bitextractor.hpp"
#include "handle/FileBit7zHandle.h"
#include "operations/configure.h"

#include <gtest/gtest.h>

namespace {

using arcbridge::operations::configure;
using arcbridge::operations::HandlerPolicy;
using arcbridge::operations::PasswordPolicy;
using arcbridge::operations::Reading;
using arcbridge::operations::Reports;

struct Given {
    const char* name;
    HandlerPolicy policy;
    const wchar_t* storedPassword;
    // What the handler holds afterwards.
    bool encoding;  // the session's name encoding
    bool links;  // false: the handler's default (true) stays
    bool tarballs;
    bool total;
    bool file;
    bool overwrite;
    const wchar_t* password;
    bool asks;
};

class ConfigureTable : public testing::TestWithParam<Given> {};

TEST_P(ConfigureTable, SetsWhatThePolicyNames) {
    const Given& c = GetParam();
    FileBit7zHandle session;
    session.nameEncoding = L"CP866";
    session.restoreLinks = false;
    session.tarballs = true;
    session.extractPassword = c.storedPassword;
    session.overwriteCallback = [](const std::wstring&, const std::wstring&) { return OverwriteAnswer::Skip; };
    bit7z::BitExtractor handler(*session.library, bit7z::BitFormat::SevenZip);

    configure(handler, session, c.policy);

    EXPECT_EQ(handler.nameEncoding(), c.encoding ? L"CP866" : L"");
    EXPECT_EQ(handler.restoreLinks(), !c.links);
    EXPECT_EQ(handler.readsTarballs(), c.tarballs);
    EXPECT_EQ(static_cast<bool>(handler.totalCallback()), c.total);
    EXPECT_EQ(static_cast<bool>(handler.progressCallback()), c.total);
    EXPECT_EQ(static_cast<bool>(handler.fileCallback()), c.file);
    EXPECT_EQ(static_cast<bool>(handler.overwriteCallback()), c.overwrite);
    EXPECT_EQ(handler.password(), c.password);
    EXPECT_EQ(static_cast<bool>(handler.passwordCallback()), c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ConfigureTable,
    testing::Values(Given{"ReadingEverything",
                          {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::StoredOnly},
                          L"pw",
                          true,
                          true,
                          true,
                          true,
                          true,
                          true,
                          L"pw",
                          false},
                    Given{"Interactive",
                          {Reading::LinksAndTarballs, Reports::NoFileNames, PasswordPolicy::StoredOnly},
                          L"",
                          true,
                          true,
                          true,
                          true,
                          false,
                          true,
                          L"",
                          false},
                    Given{"Staging",
                          {Reading::LinksAndTarballs, Reports::ProgressOnly, PasswordPolicy::None},
                          L"pw",
                          true,
                          true,
                          true,
                          true,
                          false,
                          false,
                          L"",
                          false},
                    Given{"StagedContent",
                          {Reading::LinksOnly, Reports::All, PasswordPolicy::None},
                          L"pw",
                          true,
                          true,
                          false,
                          true,
                          true,
                          true,
                          L"",
                          false},
                    Given{"Silent",
                          {Reading::AsMade, Reports::None, PasswordPolicy::None},
                          L"pw",
                          false,
                          false,
                          false,
                          false,
                          false,
                          false,
                          L"",
                          false},
                    Given{"StoredOrAskWithOne",
                          {Reading::AsMade, Reports::All, PasswordPolicy::StoredOrAsk},
                          L"pw",
                          true,
                          false,
                          false,
                          true,
                          true,
                          true,
                          L"pw",
                          false},
                    Given{"StoredOrAskWithout",
                          {Reading::AsMade, Reports::All, PasswordPolicy::StoredOrAsk},
                          L"",
                          true,
                          false,
                          false,
                          true,
                          true,
                          true,
                          L"",
                          true},
                    Given{"CheckedWithout",
                          {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::Checked},
                          L"",
                          true,
                          true,
                          true,
                          true,
                          true,
                          true,
                          L"",
                          true},
                    // The probe asks on an extractor of its own; the handler gets the password afterwards.
                    Given{"Probe",
                          {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::Probe},
                          L"pw",
                          true,
                          true,
                          true,
                          true,
                          true,
                          true,
                          L"",
                          false}),
    [](const testing::TestParamInfo<Given>& row) { return std::string(row.param.name); });

TEST(Configure, WithoutAnOverwriteCallbackFilesAreReplacedWithoutAQuestion) {
    FileBit7zHandle session;
    bit7z::BitExtractor handler(*session.library, bit7z::BitFormat::SevenZip);
    configure(handler, session, {Reading::LinksAndTarballs, Reports::All, PasswordPolicy::None});
    EXPECT_FALSE(handler.overwriteCallback());
}

}  // namespace
