// How each member reports what its work throws: a wrapper failure with the member's code, any
// other std::exception (a host callback's own) with -1; nothing reaches the caller.
#include "bit7z/bitexception.hpp"
#include "handle/FileBit7zHandle.h"
#include "operations/report.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace {

using arcbridge::operations::Member;
using arcbridge::operations::runReporting;

struct Reported {
    int calls = 0;
    std::int32_t code = 0;
    std::wstring text;
    std::wstring path;
};

struct Given {
    const char* name;
    Member member;
    std::int32_t wrapperCode;  // what a wrapper failure with ENOENT is reported with
};

class ReportTable : public testing::TestWithParam<Given> {};

TEST_P(ReportTable, ReportsEveryFailureOnce) {
    const Given& c = GetParam();
    FileBit7zHandle session;
    Reported seen;
    session.exceptionCallback = [&seen](std::int32_t code, const std::wstring& text, const std::wstring& path) {
        ++seen.calls;
        seen.code = code;
        seen.text = text;
        seen.path = path;
    };

    EXPECT_FALSE(runReporting(session, c.member, L"/a/b.7z", [] { throw std::runtime_error("host failure"); }));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.code, -1);
    EXPECT_EQ(seen.text, L"host failure");
    EXPECT_EQ(seen.path, L"/a/b.7z");

    EXPECT_FALSE(runReporting(session, c.member, L"/a/b.7z", [] {
        throw bit7z::BitException("gone", std::make_error_code(std::errc::no_such_file_or_directory));
    }));
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.code, c.wrapperCode);
    EXPECT_EQ(seen.text, L"gone");

    EXPECT_TRUE(runReporting(session, c.member, L"/a/b.7z", [] {}));
    EXPECT_EQ(seen.calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Members, ReportTable,
    testing::Values(Given{"Extract", Member::Extract, ENOENT}, Given{"Extractex", Member::Extractex, ENOENT},
                    Given{"Edit", Member::Edit, ENOENT}, Given{"PlainExtraction", Member::PlainExtraction, -1},
                    Given{"Compress", Member::Compress, -1}, Given{"CompressTo", Member::CompressTo, -1},
                    Given{"CompressFiles", Member::CompressFiles, ENOENT}),
    [](const testing::TestParamInfo<Given>& row) { return std::string(row.param.name); });

}  // namespace
