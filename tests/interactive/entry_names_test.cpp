#include "interactive/entry_names.h"

#include "fixtures/fixtures.h"

#include <gtest/gtest.h>

namespace {

struct SanitizeCase {
    const wchar_t* path;
    const wchar_t* expectedPath;
    const wchar_t* expectedName;
};

class SanitizeEntryPathTest : public testing::TestWithParam<SanitizeCase> {};

TEST_P(SanitizeEntryPathTest, GivesPathAndName) {
    const SanitizeCase& c = GetParam();
    std::wstring name = L"stale";
    EXPECT_EQ(SanitizeEntryPath(c.path, name), c.expectedPath);
    EXPECT_EQ(name, c.expectedName);
}

INSTANTIATE_TEST_SUITE_P(Table, SanitizeEntryPathTest,
                         testing::Values(
                             // Reserved device names as whole words, in the last component only, case-sensitive.
                             SanitizeCase{L"docs\\CON.txt", L"docs\\_CON.txt", L"_CON.txt"},
                             SanitizeCase{L"docs\\con.txt", L"docs\\con.txt", L"con.txt"},
                             SanitizeCase{L"docs\\CONFIG.SYS", L"docs\\CONFIG.SYS", L"CONFIG.SYS"},
                             SanitizeCase{L"docs\\COM10.log", L"docs\\COM10.log", L"COM10.log"},
                             SanitizeCase{L"docs\\COM0.log", L"docs\\COM0.log", L"COM0.log"},
                             SanitizeCase{L"docs\\CON_x", L"docs\\CON_x", L"CON_x"},
                             SanitizeCase{L"docs\\x.LPT9", L"docs\\_x.LPT9", L"_x.LPT9"},
                             // Letters beyond ASCII are word characters too: no boundary between them and the name.
                             SanitizeCase{L"docs\\\u00e9CON.txt", L"docs\\\u00e9CON.txt", L"\u00e9CON.txt"},
                             SanitizeCase{L"docs\\NUL\u540d", L"docs\\NUL\u540d", L"NUL\u540d"},
                             SanitizeCase{L"docs\\my COM1 port.txt", L"docs\\_my COM1 port.txt", L"_my COM1 port.txt"},
                             SanitizeCase{L"AUX", L"_AUX", L"_AUX"},
                             SanitizeCase{L"LPT1\\readme.txt", L"LPT1\\readme.txt", L"readme.txt"},
                             SanitizeCase{L"CON\\PRN\\NUL", L"CON\\PRN\\_NUL", L"_NUL"},
                             // Forbidden characters; the backslash is the separator and stays.
                             SanitizeCase{L"a/b:c?.txt", L"a_b_c_.txt", L"a_b_c_.txt"},
                             SanitizeCase{L"d\\a|b<c>d*e\"f\x01g", L"d\\a_b_c_d_e_f_g", L"a_b_c_d_e_f_g"},
                             // Trimming: only the shown name, unless a reserved name puts the trimmed name in.
                             SanitizeCase{L"dir\\ report.txt ", L"dir\\ report.txt ", L"report.txt"},
                             SanitizeCase{L"dir\\ CON", L"dir\\_CON", L"_CON"},
                             SanitizeCase{L"dir\\  CON ", L"dir\\_CON", L"_CON"},  // the path may come out shorter
                             SanitizeCase{L"dir\\\tname", L"dir\\_name", L"_name"},
                             SanitizeCase{L" x.txt ", L" x.txt ", L" x.txt "}, SanitizeCase{L"dir\\", L"dir\\", L""}));

}  // namespace
