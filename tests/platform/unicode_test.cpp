#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace platform = arcbridge::platform;

namespace {

// Whether the process has the file of that name mapped, as /proc/self/maps lists its mappings.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The character library is not part of the process until a character needs it; then every
// function answers as ICU does.
TEST(Unicode, LoadsOnFirstUseAndAnswersAsIcu) {
    EXPECT_FALSE(mapped("libicuuc")) << "loaded before any character needed it";
    const platform::UnicodeLibrary& icu = platform::unicode();
    EXPECT_TRUE(mapped("libicuuc"));
    EXPECT_EQ(&icu, &platform::unicode());

    EXPECT_EQ(icu.charType(U'é'), U_LOWERCASE_LETTER);
    EXPECT_EQ(icu.charType(0x202E), U_FORMAT_CHAR);
    EXPECT_TRUE(icu.hasBinaryProperty(0x202E, UCHAR_BIDI_CONTROL));
    EXPECT_TRUE(icu.hasBinaryProperty(U'中', UCHAR_IDEOGRAPHIC));
    EXPECT_TRUE(icu.isAlpha(U'ж'));
    EXPECT_TRUE(icu.isUpper(U'Σ'));
    EXPECT_TRUE(icu.isLower(U'σ'));
    EXPECT_TRUE(icu.isDigit(U'٣'));
    EXPECT_EQ(icu.toLower(U'Σ'), U'σ');
    EXPECT_EQ(icu.foldCase(U'Ä', U_FOLD_CASE_DEFAULT), U'ä');
    UErrorCode status = U_ZERO_ERROR;
    EXPECT_EQ(icu.script(U'α', &status), USCRIPT_GREEK);
    EXPECT_TRUE(U_SUCCESS(status));

    // "e" and a combining acute compose into "é".
    const UNormalizer2* nfc = icu.nfcInstance(&status);
    ASSERT_TRUE(U_SUCCESS(status));
    const UChar decomposed[] = {u'e', 0x0301};
    UChar composed[4] = {};
    EXPECT_EQ(icu.normalize(nfc, decomposed, 2, composed, 4, &status), 1);
    EXPECT_EQ(composed[0], u'é');
}

// The tool hides only the controls of ASCII and folds only A-Z there without asking the
// library, so ASCII names never load it: that shortcut holds only while ICU agrees.
TEST(Unicode, AsciiShortcutsAgreeWithIcu) {
    const platform::UnicodeLibrary& icu = platform::unicode();
    for (UChar32 c = 0; c < 0x80; ++c) {
        const bool control = c < 0x20 || c == 0x7F;
        EXPECT_EQ(icu.charType(c) == U_CONTROL_CHAR, control) << c;
        EXPECT_FALSE(icu.hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) << c;
        EXPECT_FALSE(icu.hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) << c;
        const std::int8_t type = icu.charType(c);
        EXPECT_TRUE(type != U_FORMAT_CHAR && type != U_LINE_SEPARATOR && type != U_PARAGRAPH_SEPARATOR) << c;
        EXPECT_EQ(icu.foldCase(c, U_FOLD_CASE_DEFAULT), c >= 'A' && c <= 'Z' ? c | 0x20 : c) << c;
    }
}
