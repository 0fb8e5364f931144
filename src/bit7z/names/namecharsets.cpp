#include "bit7z/names/namecharsets.hpp"

#include "bit7z/engine/utf16.hpp"
#include "platform/utf8.h"

#include <iconv.h>
#include <uchardet.h>
#include <unicode/uchar.h>
#include <unicode/ucsdet.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>

namespace bit7z::names {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

struct IconvCloser {
    void operator()(iconv_t* handle) const noexcept {
        iconv_close(*handle);
        delete handle;
    }
};
using Converter = std::unique_ptr<iconv_t, IconvCloser>;

// iconv's wchar_t form is UTF-32 in the machine's byte order, the form of std::wstring here.
Converter openConverter(const std::string& encoding) {
    const iconv_t handle = iconv_open("WCHAR_T", encoding.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        return nullptr;
    }
    return Converter(new iconv_t(handle));
}

// Decodes bytes; with strict set, the first byte that the encoding refuses ends it with false.
bool convert(iconv_t handle, std::string_view bytes, std::wstring& out, bool strict) {
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> input(bytes.begin(), bytes.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    wchar_t buffer[256];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut short at the end: one byte is given up.
        if (strict) {
            return false;
        }
        out.push_back(kReplacement);
        ++in;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
}

// What the detectors call an encoding, as the candidate that decodes it best: the Windows and
// OEM code pages are supersets of the ISO and EUC sets they are taken for, and a legacy name
// never holds the C1 controls that ISO-8859-2 has where Windows-1250 has letters.
std::string candidateOf(std::string detected, const std::vector<std::string>& names) {
    std::transform(detected.begin(), detected.end(), detected.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (detected == "ISO-8859-2") {
        const bool c1 = std::any_of(names.begin(), names.end(), [](const std::string& name) {
            return std::any_of(name.begin(), name.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte >= 0x80 && byte <= 0x9F;
            });
        });
        return c1 ? "WINDOWS-1250" : "ISO-8859-2";
    }
    struct Alias {
        const char* detected;
        const char* candidate;
    };
    static constexpr Alias kCandidates[] = {
        {"GB18030", "GB18030"},
        {"GBK", "GB18030"},
        {"GB2312", "GB18030"},
        {"SHIFT_JIS", "CP932"},
        {"EUC-JP", "EUC-JP"},
        {"BIG5", "BIG5"},
        {"UHC", "CP949"},
        {"EUC-KR", "CP949"},
        {"IBM866", "CP866"},
        {"WINDOWS-1251", "WINDOWS-1251"},
        {"KOI8-R", "KOI8-R"},
        {"ISO-8859-1", "WINDOWS-1252"},
        {"WINDOWS-1252", "WINDOWS-1252"},
        {"WINDOWS-1250", "WINDOWS-1250"},
        {"IBM850", "CP850"},
        {"IBM437", "CP437"},
    };
    for (const Alias& alias : kCandidates) {
        if (detected == alias.detected) {
            return alias.candidate;
        }
    }
    return {};
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return text;
}

// uchardet knows the OEM Cyrillic code page and judges short Cyrillic and CJK text well.
std::string uchardetGuess(const std::string& text) {
    const uchardet_t detector = uchardet_new();
    if (detector == nullptr) {
        return {};
    }
    std::string guess;
    if (uchardet_handle_data(detector, text.data(), text.size()) == 0) {
        uchardet_data_end(detector);
        guess = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return guess;
}

// ICU ranks every charset it knows, so its answers can stand in when uchardet's is none of ours
// (it takes short KOI8-R text for Hebrew); each answer is only a candidate here, weighed below.
std::vector<std::string> icuGuesses(const std::string& text) {
    std::vector<std::string> guesses;
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status)) {
        return guesses;
    }
    ucsdet_setText(detector, text.data(), static_cast<std::int32_t>(text.size()), &status);
    std::int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    for (std::int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        guesses.emplace_back(ucsdet_getName(matches[i], &status));
    }
    ucsdet_close(detector);
    return guesses;
}

// Every candidate, for names too short for the detectors to judge: the OEM code pages first (what
// zip takes a name without the UTF-8 flag to be), then the Windows and the CJK code pages.
constexpr const char* kEveryCandidate[] = {
    "CP437",      "CP850", "CP866",  "WINDOWS-1252", "WINDOWS-1251", "WINDOWS-1250", "KOI8-R",
    "ISO-8859-2", "CP932", "EUC-JP", "GB18030",      "BIG5",         "CP949",
};

// The writing system of a letter, with the Japanese kana, the kanji and hangul taken as one (such
// names mix them) and the half-width kana apart (a wrong code page strews them among kanji).
int letterClass(UChar32 code) {
    if (code >= 0xFF61 && code <= 0xFF9F) {
        return USCRIPT_CODE_LIMIT;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(code, &status);
    if (U_FAILURE(status)) {
        return USCRIPT_UNKNOWN;
    }
    if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL) {
        return USCRIPT_HAN;
    }
    return script;
}

// Letters of a word that are not of the word's own writing system ("M乶chen").
std::size_t strayLetters(const std::map<int, std::size_t>& classes) {
    std::size_t letters = 0;
    std::size_t mostCommon = 0;
    for (const auto& [letterClassOf, count] : classes) {
        letters += count;
        mostCommon = std::max(mostCommon, count);
    }
    return letters - mostCommon;
}

// How unlike a name a decoding looks, by the Unicode character properties: every character past
// ASCII that is no letter, digit or mark (the box drawings and symbols that a wrong code page
// gives, "•" or "¿" amid letters), every letter of another writing system than the rest of its
// word or, past ASCII, of the name, and every capital right after a small letter within a word
// where either is past ASCII ("ÍźĆŹ").
std::size_t oddCharacters(const std::wstring& name) {
    std::map<int, std::size_t> nameClasses;
    std::map<int, std::size_t> wordClasses;
    std::size_t odd = 0;
    UChar32 previous = 0;
    for (const wchar_t c : name) {
        const auto code = static_cast<UChar32>(c);
        const bool mark = u_charType(code) == U_NON_SPACING_MARK;
        if (!u_isalpha(code) && !mark) {
            odd += strayLetters(wordClasses);
            wordClasses.clear();
            previous = 0;
            if (code >= 0x80 && !u_isdigit(code)) {
                ++odd;
            }
            continue;
        }
        if (mark) {
            continue;
        }
        // A letter that several systems share ("ー" of both kana) sides with none.
        const int letter = letterClass(code);
        if (letter != USCRIPT_COMMON && letter != USCRIPT_INHERITED) {
            ++wordClasses[letter];
            if (code >= 0x80) {
                ++nameClasses[letter];
            }
        }
        if (previous != 0 && (previous >= 0x80 || code >= 0x80) && u_islower(previous) && u_isupper(code)) {
            ++odd;
        }
        previous = code;
    }
    return odd + strayLetters(wordClasses) + strayLetters(nameClasses);
}

}  // namespace

std::string storedBytes(std::wstring_view engineName, bool localeMapped) {
    if (localeMapped &&
        std::all_of(engineName.begin(), engineName.end(), [](wchar_t c) { return static_cast<char32_t>(c) < 0x100; })) {
        std::string bytes(engineName.begin(), engineName.end());
        if (std::mbstowcs(nullptr, bytes.c_str(), 0) == static_cast<std::size_t>(-1)) {
            return bytes;
        }
    }
    return arcbridge::platform::toUtf8(engine::fromUtf16(engineName));
}

bool isUtf8(std::string_view bytes) noexcept {
    try {
        const std::wstring decoded = arcbridge::platform::fromUtf8(bytes);
        return std::none_of(decoded.begin(), decoded.end(), arcbridge::platform::isEscapedByte);
    } catch (...) {
        return false;
    }
}

bool isKnownEncoding(const std::string& encoding) { return !encoding.empty() && openConverter(encoding) != nullptr; }

std::wstring decodeBytes(std::string_view bytes, const std::string& encoding) {
    std::wstring out;
    if (const Converter converter = openConverter(encoding)) {
        convert(*converter, bytes, out, false);
    }
    return out;
}

std::string detectEncoding(const std::vector<std::string>& names, const std::string& fallback) {
    const std::string text = joined(names);
    std::vector<std::string> order;
    auto consider = [&](const std::string& candidate) {
        if (!candidate.empty() && std::find(order.begin(), order.end(), candidate) == order.end()) {
            order.push_back(candidate);
        }
    };
    consider(candidateOf(uchardetGuess(text), names));
    for (const std::string& guess : icuGuesses(text)) {
        consider(candidateOf(guess, names));
    }
    consider(fallback);
    for (const char* candidate : kEveryCandidate) {
        consider(candidate);
    }
    // The candidate whose decoding of every name looks least odd; between equals the detectors'
    // answers, which judge by the language, come first.
    std::string best = fallback;
    std::size_t bestOdd = static_cast<std::size_t>(-1);
    for (const std::string& candidate : order) {
        const Converter converter = openConverter(candidate);
        if (!converter) {
            continue;
        }
        std::size_t odd = 0;
        bool decodes = true;
        for (const std::string& name : names) {
            std::wstring decoded;
            if (!convert(*converter, name, decoded, true)) {
                decodes = false;
                break;
            }
            odd += oddCharacters(decoded);
        }
        if (decodes && odd < bestOdd) {
            best = candidate;
            bestOdd = odd;
        }
    }
    return best;
}

}  // namespace bit7z::names
