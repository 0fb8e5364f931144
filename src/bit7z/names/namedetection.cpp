#include "bit7z/names/namedetection.hpp"

#include "bit7z/names/carriedpages.hpp"
#include "bit7z/names/commonhan.hpp"
#include "bit7z/names/languagemodels.hpp"
#include "bit7z/names/namecharsets.hpp"

#include "platform/unicode.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace bit7z::names {

namespace {

using arcbridge::platform::unicode;

enum class Script { Alphabet, Japanese, SimplifiedChinese, TraditionalChinese, Korean };

struct Page {
    const char* encoding;
    // The languages written in it, by their models.
    std::vector<const char*> languages;
    Script script;
    // ln of the weight of the page before any name is read.
    double prior;
};

const std::vector<Page>& pages() {
    static const std::vector<const char*> western{"en", "de", "fr", "es", "it", "pt", "nl", "sv", "da", "nb"};
    static const std::vector<const char*> central{"pl", "cs", "sk", "hu", "ro", "hr", "sl"};
    static const std::vector<const char*> cyrillic{"ru", "uk", "bg"};
    static const std::vector<const char*> baltic{"lt", "lv", "et"};
    // The DOS pages first: what zip takes a name without the UTF-8 flag to be, and what Windows
    // Explorer writes in the West. The DOS pages of smaller markets weigh a little less.
    static const std::vector<Page> all{
        {"CP437", western, Script::Alphabet, 1.5},
        {"CP850", western, Script::Alphabet, 1.2},
        {"WINDOWS-1252", western, Script::Alphabet, 0.8},
        {"CP852", central, Script::Alphabet, 0.0},
        {"WINDOWS-1250", central, Script::Alphabet, 0.0},
        {"ISO-8859-2", central, Script::Alphabet, -0.5},
        {"CP866", cyrillic, Script::Alphabet, 0.0},
        {"WINDOWS-1251", cyrillic, Script::Alphabet, 0.0},
        {"KOI8-R", cyrillic, Script::Alphabet, 0.0},
        {"CP737", {"el"}, Script::Alphabet, 0.0},
        {"WINDOWS-1253", {"el"}, Script::Alphabet, 0.0},
        {"CP857", {"tr"}, Script::Alphabet, 0.0},
        {"WINDOWS-1254", {"tr"}, Script::Alphabet, 0.0},
        {"CP862", {"he"}, Script::Alphabet, 0.0},
        {"WINDOWS-1255", {"he"}, Script::Alphabet, 0.0},
        {"CP720", {"ar"}, Script::Alphabet, 0.0},
        {"WINDOWS-1256", {"ar"}, Script::Alphabet, 0.0},
        {"CP775", baltic, Script::Alphabet, -1.0},
        {"WINDOWS-1257", baltic, Script::Alphabet, 0.0},
        {"CP874", {"th"}, Script::Alphabet, 0.0},
        {"WINDOWS-1258", {"vi"}, Script::Alphabet, -0.5},
        {"CP932", {}, Script::Japanese, 0.0},
        // Seldom written on Windows; its kanji read as GBK's hanzi, so a name without kana is
        // more likely Chinese.
        {"EUC-JP", {}, Script::Japanese, -1.0},
        {"GB18030", {}, Script::SimplifiedChinese, 0.0},
        {"CP950", {}, Script::TraditionalChinese, 0.0},
        {"CP949", {"ko"}, Script::Korean, 0.0},
    };
    return all;
}

// ln P of a letter that the language model does not hold, of a pair or a word's end it has not
// seen (the letters' own odds apart), of a Han character outside or inside the common set.
constexpr double kUnknownLetter = -12.0;
constexpr double kUnseenPair = -3.0;
constexpr double kUnseenEnd = -4.0;
constexpr double kRareHan = -13.0;
constexpr double kCommonHan = -7.5;
constexpr double kKana = -5.5;
constexpr double kCjkPunctuation = -7.0;
// At or above the ln P of the commonest hangul syllable of the Korean table (-3.0).
constexpr double kBestSyllable = -2.5;
// A best reading below this, per byte past ASCII, reads as no language: the names then carry too
// little evidence to set aside the default the formats take (zip's CP437). Real names read at
// -9.4 at worst even in the pages of rare letters (bench/names), a page's chart at -10 or below.
constexpr double kThinEvidence = -10.0;
// Letters in the code order of their alphabet from the fifth on ("ΑΒΓΔΕ", "абвгде"): a chart of
// a page's letters, which no language writes as a word.
constexpr int kChartRun = 5;
// The names weighed at most, spread over the archive.
constexpr std::size_t kWeighedNames = 32;

HanLanguage hanLanguageOf(Script script) {
    return script == Script::Japanese            ? HanLanguage::Japanese
           : script == Script::SimplifiedChinese ? HanLanguage::Simplified
                                                 : HanLanguage::Traditional;
}

double oddsOf(const LanguageModel& model, char32_t first, char32_t second, bool& found) {
    const LetterOdds* end = model.odds + model.count;
    // Both letters as one number, compared in one step.
    const std::uint64_t key = (std::uint64_t{first} << 32) | second;
    const LetterOdds* at = std::lower_bound(model.odds, end, key, [](const LetterOdds& odds, std::uint64_t wanted) {
        return ((std::uint64_t{odds.first} << 32) | odds.second) < wanted;
    });
    found = at != end && at->first == first && at->second == second;
    return found ? at->quarters / 4.0 : 0.0;
}

// The odds one detection has looked up: names repeat their words, and each page's reading of the
// same bytes asks for the same pairs again, while a search of a model's table takes ten steps.
class OddsCache {
public:
    OddsCache() : entries_(kSlots) {}

    double oddsOf(const LanguageModel& model, char32_t first, char32_t second, bool& found) {
        const auto key = reinterpret_cast<std::uintptr_t>(&model) ^ (std::uintptr_t{first} * 0x9E3779B1U) ^
                         (std::uintptr_t{second} * 0x85EBCA77U);
        Entry& entry = entries_[(key ^ (key >> 13)) & (kSlots - 1)];
        if (entry.model != &model || entry.first != first || entry.second != second) {
            entry = {&model, first, second, false, 0.0};
            entry.odds = names::oddsOf(model, first, second, entry.found);
        }
        found = entry.found;
        return entry.odds;
    }

private:
    static constexpr std::size_t kSlots = 4096;
    struct Entry {
        const LanguageModel* model = nullptr;
        char32_t first = 0;
        char32_t second = 0;
        bool found = false;
        double odds = 0.0;
    };
    std::vector<Entry> entries_;
};

bool isHan(UChar32 c) { return unicode().hasBinaryProperty(c, UCHAR_IDEOGRAPHIC); }
// Hiragana and katakana, "ー" among them.
bool isKana(UChar32 c) { return c >= 0x3041 && c <= 0x30FF; }
bool isHangul(UChar32 c) { return c >= 0xAC00 && c <= 0xD7A3; }

// ln P of a character past ASCII that is no letter, by what it usually is in a file name.
double nonLetter(UChar32 c) {
    static constexpr std::u32string_view kUsual = U"«»–—…";
    if (kUsual.find(static_cast<char32_t>(c)) != std::u32string_view::npos) {
        return -6.0;
    }
    if (c >= 0x2500 && c <= 0x259F) {  // box drawing and blocks, a DOS page read as another
        return -14.0;
    }
    if (c >= 0x3000 && c <= 0x303F) {  // CJK punctuation
        return kCjkPunctuation;
    }
    if (c >= 0xFF01 && c <= 0xFF5E) {  // full-width forms
        return -8.0;
    }
    return unicode().isDigit(c) ? -9.0 : -11.0;
}

// The most a byte past ASCII can add to a CJK reading (a character takes at least one such
// byte of two, two of four in GB18030; CJK punctuation is the likeliest of the non-letters): a
// bound that rules a page out before it is opened.
double bestPerByte(Script script) {
    switch (script) {
    case Script::Japanese: return std::max(kKana, kCjkPunctuation) / 2;
    case Script::Korean: return std::max(kBestSyllable, kCjkPunctuation) / 2;
    case Script::SimplifiedChinese: return std::max(kCommonHan, kCjkPunctuation) / 4;
    default: return std::max(kCommonHan, kCjkPunctuation) / 2;
    }
}

// ln P of a CJK decoding's letter.
double cjkLetter(Script script, const LanguageModel* korean, OddsCache& cache, UChar32 c) {
    if (script == Script::Korean) {
        if (isHangul(c)) {
            bool found = false;
            const double odds = cache.oddsOf(*korean, 0, static_cast<char32_t>(c), found);
            return found ? odds : -12.0;
        }
        return isHan(c) ? -11.0 : kUnknownLetter;
    }
    if (isKana(c)) {
        return script == Script::Japanese ? kKana : -12.0;
    }
    if (isHan(c)) {
        return isCommonHan(hanLanguageOf(script), static_cast<char32_t>(c)) ? kCommonHan : kRareHan;
    }
    if (c >= 0xFF61 && c <= 0xFF9F) {  // half-width kana, what a Chinese page read as CP932 gives
        return -11.0;
    }
    return isHangul(c) ? -14.0 : kUnknownLetter;
}

// The writing system of a letter, with Han, kana and hangul taken as one (names mix them).
int writingSystem(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = unicode().script(c, &status);
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) {
        return USCRIPT_COMMON;
    }
    if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL) {
        return USCRIPT_HAN;
    }
    return script;
}

// ln P of a change of writing system within a word: Latin beside CJK happens ("Windows版"),
// Latin beside Cyrillic or Greek is what a wrong page gives ("Canciвn").
double systemChange(int from, int to) {
    if (from == USCRIPT_COMMON || to == USCRIPT_COMMON || from == to) {
        return 0.0;
    }
    return from == USCRIPT_HAN || to == USCRIPT_HAN ? -3.0 : -9.0;
}

struct Model {
    const LanguageModel* odds;
    OddsCache* cache;
    // Whether the language writes with Latin letters, so that an ASCII letter is context.
    bool latin;
};

// What the weighing asks of a character, asked of ICU once per detection: the pages' readings
// of the names repeat the same few letters.
struct LetterFacts {
    bool known = false;
    bool letter = false;  // past ASCII: a letter or a mark that is part of one
    bool upper = false;
    bool lower = false;
    int system = USCRIPT_COMMON;  // past ASCII, of a letter
    char32_t lowered = 0;
};

class FactsCache {
public:
    FactsCache() : entries_(kSlots) {}

    const LetterFacts& of(char32_t c) {
        Entry& entry = entries_[(c ^ (c >> 7)) & (kSlots - 1)];
        if (!entry.facts.known || entry.c != c) {
            entry.c = c;
            entry.facts = factsOf(static_cast<UChar32>(c));
        }
        return entry.facts;
    }

private:
    static LetterFacts factsOf(UChar32 c) {
        const auto& icu = unicode();
        LetterFacts facts;
        if (c >= 0x80) {
            facts.letter =
                icu.isAlpha(c) || icu.charType(c) == U_NON_SPACING_MARK || icu.charType(c) == U_COMBINING_SPACING_MARK;
            facts.system = facts.letter ? writingSystem(c) : USCRIPT_COMMON;
        }
        facts.upper = icu.isUpper(c);
        facts.lower = icu.isLower(c);
        facts.lowered = static_cast<char32_t>(icu.toLower(c));
        facts.known = true;
        return facts;
    }

    static constexpr std::size_t kSlots = 1024;
    struct Entry {
        char32_t c = 0;
        LetterFacts facts;
    };
    std::vector<Entry> entries_;
};

// A name's characters as the weighing asks about them, for all the languages of a page.
class NameLetters {
public:
    NameLetters(const std::wstring& name, FactsCache& facts) : name_(name), facts_(facts) {}

    const std::wstring& name() const { return name_; }
    const LetterFacts& at(std::size_t i) { return facts_.of(static_cast<char32_t>(name_[i])); }

private:
    const std::wstring& name_;
    FactsCache& facts_;
};

// ln P of a decoded name in a language (model) or a CJK script. Only what lies past ASCII
// counts: ASCII reads the same in every page. Every term is at most 0, so once the sum falls
// below floor (what the reading must reach to matter) it is given as it stands.
double nameOdds(NameLetters& letters, Script script, const Model& model, double floor) {
    double total = 0;
    char32_t before = 1;  // the start of a word
    bool lowerBefore = false;
    bool asciiBefore = true;
    int systemBefore = USCRIPT_COMMON;
    char32_t highBefore = 0;
    int chartRun = 0;
    // A word that ends on a letter past ASCII ends as the language's words do, or seldom.
    auto endWord = [&] {
        if (script == Script::Alphabet && !asciiBefore && before > 2) {
            bool found = false;
            const double odds = model.cache->oddsOf(*model.odds, before, 2, found);
            total += found ? odds : kUnseenEnd;
        }
    };
    const bool latin = model.latin;
    const std::wstring& name = letters.name();
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (total < floor) {
            return total;
        }
        const auto c = static_cast<UChar32>(name[i]);
        const bool ascii = c < 0x80;
        const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool letter = ascii ? asciiLetter : letters.at(i).letter;
        if (!letter) {
            endWord();
            total += ascii ? 0.0 : nonLetter(c);
            before = 1;
            lowerBefore = false;
            asciiBefore = true;
            systemBefore = USCRIPT_COMMON;
            chartRun = 0;
            continue;
        }
        if (ascii && asciiBefore) {
            // The common case, a run of ASCII letters: context only.
            total += systemChange(systemBefore, USCRIPT_LATIN);
            systemBefore = USCRIPT_LATIN;
            lowerBefore = c >= 'a';
            before = latin ? static_cast<char32_t>(c | 0x20) : 1;
            continue;
        }
        const LetterFacts& facts = letters.at(i);
        const int system = ascii ? USCRIPT_LATIN : facts.system;
        total += systemChange(systemBefore, system);
        systemBefore = system == USCRIPT_COMMON ? systemBefore : system;
        // "ÍźĆŹ": a capital right after a small letter, within a word.
        if (lowerBefore && facts.upper) {
            total -= 4.0;
        }
        lowerBefore = facts.lower;
        const char32_t lower = facts.lowered;
        if (ascii) {
            // The letter after one past ASCII follows it as in the language, or seldom.
            if (script == Script::Alphabet && before > 2) {
                bool found = false;
                const double odds = model.cache->oddsOf(*model.odds, before, lower, found);
                total += found ? odds : model.cache->oddsOf(*model.odds, 0, lower, found) + kUnseenPair;
            }
            asciiBefore = true;
            before = latin ? lower : 1;
            continue;
        }
        asciiBefore = false;
        if (script != Script::Alphabet) {
            total += cjkLetter(script, model.odds, *model.cache, c);
            continue;
        }
        chartRun = static_cast<char32_t>(c) == highBefore + 1 ? chartRun + 1 : 1;
        highBefore = static_cast<char32_t>(c);
        if (chartRun >= kChartRun) {
            total += kUnknownLetter;
        }
        bool found = false;
        double odds = model.cache->oddsOf(*model.odds, before, lower, found);
        if (!found) {
            odds = model.cache->oddsOf(*model.odds, 0, lower, found);
            odds = found ? odds + kUnseenPair : kUnknownLetter;
        }
        total += odds;
        before = found ? lower : 1;
    }
    endWord();
    return total;
}

// Characters no name holds: controls, private use, unassigned.
bool impossible(const std::wstring& name) {
    return std::any_of(name.begin(), name.end(), [](wchar_t w) {
        const auto c = static_cast<UChar32>(w);
        const std::int8_t type = unicode().charType(c);
        return type == U_CONTROL_CHAR || type == U_PRIVATE_USE_CHAR || type == U_UNASSIGNED || c == 0xFFFD;
    });
}

bool within(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Whether the bytes may be text of a CJK page, by the shapes of its sequences alone: far cheaper
// than opening its converter, and it rules most pages out for names of other scripts. A "/"
// where a second byte is due is the "\\" that some handlers turned (NameDecoder::decodePath).
bool mayHold(Script script, std::string_view encoding, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80 || (script == Script::Japanese && encoding == "CP932" && within(lead, 0xA1, 0xDF))) {
            continue;
        }
        if (i + 1 == bytes.size()) {
            return false;
        }
        const auto next = static_cast<unsigned char>(bytes[i + 1] == '/' ? '\\' : bytes[i + 1]);
        bool valid = false;
        if (encoding == "CP932") {
            valid = (within(lead, 0x81, 0x9F) || within(lead, 0xE0, 0xFC)) &&
                    (within(next, 0x40, 0x7E) || within(next, 0x80, 0xFC));
        } else if (encoding == "EUC-JP") {
            valid = within(lead, 0x8E, 0xFE) && within(next, 0xA1, 0xFE);
            // The three-byte sequences of JIS X 0212.
            if (valid && lead == 0x8F) {
                valid = i + 2 < bytes.size() && within(static_cast<unsigned char>(bytes[i + 2]), 0xA1, 0xFE);
                ++i;
            }
        } else if (encoding == "GB18030") {
            if (within(next, 0x30, 0x39)) {
                valid = i + 3 < bytes.size();
                i += 2;
            } else {
                valid = within(lead, 0x81, 0xFE) && (within(next, 0x40, 0x7E) || within(next, 0x80, 0xFE));
            }
        } else if (encoding == "CP950") {
            valid = within(lead, 0x81, 0xFE) && (within(next, 0x40, 0x7E) || within(next, 0xA1, 0xFE));
        } else {
            valid = within(lead, 0x81, 0xFE) &&
                    (within(next, 0x41, 0x5A) || within(next, 0x61, 0x7A) || within(next, 0x81, 0xFE));
        }
        if (!valid) {
            return false;
        }
        ++i;
    }
    return true;
}

// Reads names in one page: from the table of a single-byte page, else through iconv once the
// byte shapes allow it.
class PageReader {
public:
    // present: the bytes past ASCII that the names hold, by which a table decodes every name or
    // not before any is read.
    PageReader(const Page& page, const std::vector<std::string>& names, const std::bitset<128>& present) {
        table_ = detectedPage(page.encoding);
        if (table_ != nullptr) {
            tableDecodes_ = true;
            for (std::size_t i = 0; i < 128; ++i) {
                tableDecodes_ = tableDecodes_ && (!present[i] || table_->upperHalf[i] != 0);
                // No character below U+0300 is a combining mark: ICU is asked about the others.
                marks_ = marks_ || (table_->upperHalf[i] >= 0x300 &&
                                    unicode().charType(table_->upperHalf[i]) == U_NON_SPACING_MARK);
            }
            return;
        }
        for (const std::string& name : names) {
            if (!mayHold(page.script, page.encoding, name)) {
                return;
            }
        }
        decoder_.emplace(page.encoding);
    }

    // Whether every name may decode: for a table, whether it does.
    bool usable() const { return table_ != nullptr ? tableDecodes_ : decoder_ && decoder_->known(); }
    // A table holds only characters that names may hold; a converter's output is checked, and
    // every name must be read to know that it decodes.
    bool checked() const { return table_ != nullptr; }

    bool read(const std::string& bytes, std::string_view separators, std::wstring& out) {
        out.clear();
        if (table_ == nullptr) {
            return decoder_->decodePath(bytes, separators, out, true);
        }
        out.resize(bytes.size());
        wchar_t* to = out.data();
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            *to++ = static_cast<wchar_t>(byte < 0x80 ? byte : table_->upperHalf[byte - 0x80]);
        }
        // The language tables hold the composed letters that CP1258's marks make.
        return !marks_ || compose(out);
    }

private:
    static bool compose(std::wstring& text) {
        // Below U+0300 no character composes with another or changes alone.
        if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<char32_t>(c) < 0x300; })) {
            return true;
        }
        UErrorCode status = U_ZERO_ERROR;
        const UNormalizer2* nfc = unicode().nfcInstance(&status);
        std::u16string source(text.begin(), text.end());
        std::u16string composed(source.size() + 4, u'\0');
        const std::int32_t length = unicode().normalize(
            nfc, reinterpret_cast<const UChar*>(source.data()), static_cast<std::int32_t>(source.size()),
            reinterpret_cast<UChar*>(composed.data()), static_cast<std::int32_t>(composed.size()), &status);
        if (U_FAILURE(status)) {
            return true;
        }
        text.assign(composed.begin(), composed.begin() + length);
        return true;
    }

    const CarriedPage* table_ = nullptr;
    bool tableDecodes_ = false;
    bool marks_ = false;
    std::optional<NameDecoder> decoder_;
};

std::vector<Model> modelsOf(const Page& page, OddsCache& cache) {
    std::vector<Model> models;
    for (const char* language : page.languages) {
        const LanguageModel* odds = languageModel(language);
        bool latin = false;
        oddsOf(*odds, 0, U'e', latin);
        models.push_back({odds, &cache, latin});
    }
    if (models.empty()) {
        models.push_back({nullptr, &cache, false});
    }
    return models;
}

// A name in the page's language it reads best in: an archive may mix them.
double weighed(const std::wstring& name, Script script, const std::vector<Model>& models, FactsCache& facts,
               double floor) {
    double best = -std::numeric_limits<double>::infinity();
    NameLetters letters(name, facts);
    for (const Model& model : models) {
        best = std::max(best, nameOdds(letters, script, model, std::max(best, floor)));
    }
    return best;
}

// A page as a candidate: the most its reading may reach, and the reading of the sample once read.
struct Candidate {
    std::size_t page;
    double bound;
    std::vector<std::wstring> decoded;
    std::vector<Model> models;
};

}  // namespace

std::string detectEncoding(const std::vector<std::string>& names, const std::string& fallback,
                           std::string_view separators) {
    // The names weighed: a sample spread over the archive, the same for every page. Past it, the
    // evidence settles nothing more, while every name must still decode.
    const std::size_t step = std::max<std::size_t>(1, names.size() / kWeighedNames);
    const std::size_t sampled = (names.size() + step - 1) / step;
    std::size_t highBytes = 0;
    std::bitset<128> present;
    // The sampled name with the most bytes past ASCII, weighed first in every page.
    std::size_t probe = 0;
    std::size_t probeBytes = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t high = 0;
        for (const char c : names[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80) {
                present.set(byte - 0x80);
                ++high;
            }
        }
        if (i % step == 0) {
            highBytes += high;
            probe = high > probeBytes ? i / step : probe;
            probeBytes = std::max(probeBytes, high);
        }
    }
    std::wstring unweighed;
    OddsCache cache;
    FactsCache facts;
    auto readAll = [&](PageReader& reader, std::vector<std::wstring>& decoded) {
        decoded.resize(sampled);
        bool decodes = reader.usable();
        for (std::size_t i = 0; i < names.size() && decodes; i += reader.checked() ? step : 1) {
            std::wstring& out = i % step == 0 ? decoded[i / step] : unweighed;
            decodes = reader.read(names[i], separators, out) && (reader.checked() || !impossible(out));
        }
        return decodes;
    };
    // Each page's bound: a single-byte page's odds over the probe alone (every further term is at
    // most 0), a CJK page's best possible reading, so that its converter, which costs more than
    // all the rest, is opened only when it could still win.
    std::vector<Candidate> candidates;
    for (std::size_t index = 0; index < pages().size(); ++index) {
        const Page& page = pages()[index];
        if (page.script != Script::Alphabet) {
            candidates.push_back(
                {index, page.prior + static_cast<double>(highBytes) * bestPerByte(page.script), {}, {}});
            continue;
        }
        PageReader reader(page, names, present);
        Candidate candidate{index, 0.0, {}, {}};
        if (readAll(reader, candidate.decoded)) {
            candidate.models = modelsOf(page, cache);
            candidate.bound = page.prior + weighed(candidate.decoded[probe], page.script, candidate.models, facts,
                                                   -std::numeric_limits<double>::infinity());
            candidates.push_back(std::move(candidate));
        }
    }
    // The likeliest first, so that the best so far soon rules the others out; of equal odds, the
    // page listed first wins.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; });
    std::size_t best = pages().size();
    double bestOdds = -std::numeric_limits<double>::infinity();
    for (Candidate& candidate : candidates) {
        if (candidate.bound < bestOdds || (candidate.bound == bestOdds && candidate.page > best)) {
            continue;
        }
        const Page& page = pages()[candidate.page];
        const bool probed = page.script == Script::Alphabet;
        if (!probed) {
            PageReader reader(page, names, present);
            if (!readAll(reader, candidate.decoded)) {
                continue;
            }
            candidate.models = modelsOf(page, cache);
        }
        const std::vector<Model>& models = candidate.models;
        double odds = probed ? candidate.bound : page.prior;
        for (std::size_t i = 0; i < sampled && odds >= bestOdds; ++i) {
            if (!probed || i != probe) {
                odds += weighed(candidate.decoded[i], page.script, models, facts, bestOdds - odds);
            }
        }
        if (odds > bestOdds || (odds == bestOdds && candidate.page < best)) {
            bestOdds = odds;
            best = candidate.page;
        }
    }
    if (best == pages().size() || (highBytes > 0 && bestOdds < static_cast<double>(highBytes) * kThinEvidence)) {
        return fallback;
    }
    return pages()[best].encoding;
}

}  // namespace bit7z::names
