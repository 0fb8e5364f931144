// The encoding of an archive's legacy names, judged over all of them together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bit7z::names {

// Of the code pages that systems with legacy names write (the DOS and Windows pages, KOI8-R and
// the CJK pages), the one whose decoding of every name reads most like a language written in
// it, by letter statistics of that language (languagemodels.hpp) and the common characters of
// the CJK scripts (commonhan.hpp, kana for Japanese), with a small weight for the pages that the formats take by default (zip's CP437).
// Separators are those of NameDecoder::decodePath. fallback, the formats' default, when no page
// decodes every name or when even the best reading reads as no language.
std::string detectEncoding(const std::vector<std::string>& names, const std::string& fallback,
                           std::string_view separators);

}  // namespace bit7z::names
