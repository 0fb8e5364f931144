// The single-byte pages: every byte, in every position, decodes as iconv itself decodes it
// (whether read from a table or through iconv), refusals and separators included, and a letter
// that CP1255 or CP1258 holds back for a mark is not lost to the refused byte after it.
#include "bit7z/names/namecharsets.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

namespace {

using bit7z::names::NameDecoder;

// iconv over the whole text in one call, each refused byte a U+FFFD (or, strict, a failure).
bool byIconv(const std::string& encoding, const std::string& bytes, bool strict, std::wstring& out) {
    iconv_t handle = iconv_open("WCHAR_T", encoding.c_str());
    EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1)) << encoding;
    std::string input = bytes;
    char* in = input.data();
    std::size_t inLeft = input.size();
    bool complete = true;
    while (inLeft > 0) {
        wchar_t buffer[64];
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            complete = false;
            if (strict) {
                break;
            }
            // A letter held back for a mark comes before the byte refused.
            outPtr = reinterpret_cast<char*>(buffer);
            outLeft = sizeof buffer;
            iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer));
            out.push_back(0xFFFD);
            ++in;
            --inLeft;
        }
    }
    // CP1255 and CP1258 give a letter only once they know that no mark follows.
    wchar_t buffer[4];
    char* outPtr = reinterpret_cast<char*>(buffer);
    std::size_t outLeft = sizeof buffer;
    iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer));
    iconv_close(handle);
    return complete || !strict;
}

TEST(SingleByteDecoding, EveryByteAsIconvGivesIt) {
    for (const char* encoding :
         {"CP437",        "CP850",        "WINDOWS-1252", "CP852",        "WINDOWS-1250", "ISO-8859-2",   "CP866",
          "WINDOWS-1251", "KOI8-R",       "CP737",        "WINDOWS-1253", "CP857",        "WINDOWS-1254", "CP862",
          "WINDOWS-1255", "WINDOWS-1256", "CP775",        "WINDOWS-1257", "CP874",        "WINDOWS-1258"}) {
        NameDecoder decoder(encoding);
        for (int byte = 1; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            // Alone, beside ASCII and beside itself, and after and before the separators.
            for (const std::string& bytes :
                 {std::string(1, c), "a" + std::string(2, c) + "b", "d/" + std::string(1, c) + "\\e" + c}) {
                for (const bool strict : {false, true}) {
                    std::wstring expected;
                    const bool expectedComplete = byIconv(encoding, bytes, strict, expected);
                    std::wstring decoded;
                    EXPECT_EQ(decoder.decodePath(bytes, "/\\", decoded, strict), expectedComplete)
                        << encoding << " " << byte;
                    if (expectedComplete) {
                        EXPECT_EQ(decoded, expected) << encoding << " " << byte;
                    }
                    std::wstring whole;
                    EXPECT_EQ(decoder.decode(bytes, whole, strict), expectedComplete) << encoding << " " << byte;
                    if (expectedComplete) {
                        EXPECT_EQ(whole, expected) << encoding << " " << byte;
                    }
                }
            }
        }
    }
}

}  // namespace
