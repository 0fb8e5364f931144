// Encrypted 7z archives, with data-only and with header encryption, opened and extracted with
// the right, a wrong and no password, and with a password given through the callback.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace fs = fixtures::fs;

struct PasswordCase {
    const char* name;
    bool encryptHeaders;
};

class EncryptedArchive : public testing::TestWithParam<PasswordCase> {
protected:
    void SetUp() override {
        source = bit7ztest::makeSourceTree(dir);
        std::vector<std::string> args{"a", "-pRight pass", archive.string(), "."};
        if (GetParam().encryptHeaders) {
            args.insert(args.begin() + 1, "-mhe=on");
        }
        const fixtures::CommandResult result = fixtures::sevenZip(args, source);
        ASSERT_EQ(result.status, 0) << result.output;
    }

    // The error of a whole extraction, or "ok" when the tree came out intact.
    std::string extractWith(bit7z::BitExtractor& extractor) {
        try {
            extractor.extract(fixtures::wide(archive.string()), dir.wide("out"));
        } catch (const bit7z::BitException& error) {
            lastCode = error.code();
            return error.what();
        }
        EXPECT_EQ(fixtures::snapshot(dir / "out"), fixtures::snapshot(source));
        return "ok";
    }

    fixtures::TempDir dir;
    fs::path source;
    fs::path archive = dir / "secret.7z";
    std::error_code lastCode;
};

TEST_P(EncryptedArchive, OpensAndExtractsOnlyWithTheRightPassword) {
    const bool headers = GetParam().encryptHeaders;
    const std::string refused = headers ? "Failed to open the archive" : "Failed to extract the archive";
    const struct {
        const char* name;
        const wchar_t* password;
        std::string outcome;
    } cases[] = {
        {"right", L"Right pass", "ok"},
        {"wrong", L"wrong", refused},
        {"none", L"", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip, c.password);
        EXPECT_EQ(extractWith(extractor), c.outcome);
        if (c.outcome != "ok") {
            EXPECT_EQ(lastCode, std::errc::operation_not_permitted) << lastCode.message();
        }
        fs::remove_all(dir / "out");
    }
}

TEST_P(EncryptedArchive, AsksThePasswordCallbackOncePerCall) {
    bit7z::BitExtractor extractor(bit7ztest::engine(), bit7z::BitFormat::SevenZip);
    int asked = 0;
    extractor.setPasswordCallback([&] {
        ++asked;
        return std::wstring(L"Right pass");
    });
    EXPECT_EQ(extractWith(extractor), "ok");
    EXPECT_EQ(asked, 1);
}

// Asked while opening (encrypted headers) or while extracting: the callback's exception
// reaches the caller once the engine returned, and no further format is tried.
TEST_P(EncryptedArchive, APasswordCallbackThatThrowsReachesTheCaller) {
    for (const bit7z::BitInFormat* format :
         std::initializer_list<const bit7z::BitInFormat*>{&bit7z::BitFormat::SevenZip, &bit7z::BitFormat::Auto}) {
        bit7z::BitExtractor extractor(bit7ztest::engine(), *format);
        int asked = 0;
        extractor.setPasswordCallback([&]() -> std::wstring {
            ++asked;
            throw std::runtime_error("host");
        });
        try {
            extractor.extract(fixtures::wide(archive.string()), dir.wide("out"));
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "host");
        }
        EXPECT_EQ(asked, 1);
    }
}

TEST_P(EncryptedArchive, ListsWithoutAPasswordOnlyWhenHeadersAreClear) {
    const std::wstring path = fixtures::wide(archive.string());
    if (GetParam().encryptHeaders) {
        EXPECT_THROW(bit7z::BitArchiveReader(bit7ztest::engine(), path), bit7z::BitException);
        const bit7z::BitArchiveReader reader(bit7ztest::engine(), path, bit7z::BitFormat::Auto, L"Right pass");
        EXPECT_EQ(reader.filesCount(), 6u);
        return;
    }
    const bit7z::BitArchiveReader reader(bit7ztest::engine(), path);
    EXPECT_EQ(reader.filesCount(), 6u);
    for (const auto& item : reader.items()) {
        EXPECT_EQ(item.isEncrypted(), !item.isDir() && item.size() > 0) << fixtures::narrow(item.path());
    }
}

INSTANTIATE_TEST_SUITE_P(SevenZip, EncryptedArchive,
                         testing::Values(PasswordCase{"DataOnly", false}, PasswordCase{"WithHeaders", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
