// Failures as people read them: the one place where a report of the library (its code, its
// text and the condition the library tells behind them) becomes words. The library's own texts
// (the Chinese ones among them) are never shown raw, and no internal code is shown. Each
// sentence is an English pattern with at most one "%1" and the text that fills it, so that the
// window can translate the pattern (context "hostkit") and the tool prints it as it is.
#pragma once

#include <arcbridge/interface/failure_condition.h>

#include <cstdint>
#include <string>
#include <system_error>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace hostkit {

// One report of the Exception callback, or a failure a library member threw, as reported.
struct Failure {
    std::int32_t code = 0;
    std::wstring message;
    std::wstring path;
};

// A failure a library member threw (a bit7z::BitException is a std::system_error), as the
// Exception callback would have reported it: the condition's number, the text, the path.
Failure thrownFailure(const std::system_error& thrown, std::wstring path);

// What the failure means to the host, as the library tells it.
using Condition = arcbridge::FailureCondition;

// passwordGiven: the operation read the archive with a password the user gave.
Condition conditionOf(const Failure& failure, bool passwordGiven);

struct Sentence {
    const char* pattern = "%1";  // English; "%1" stands for detail
    std::wstring detail;  // an entry's path ("/"-separated), or the library's own text
};

// The words for the failure, without the archive's name (the host names it as it frames
// reports), ready for printing after "archive: ".
//   (-2, "没有支持的解压的格式") => "not an archive of any format the engine reads"
//   (-1, "Failed to extract the archive: data error in s\\f4.txt") => "the archive is damaged: s/f4.txt"
//   (EPERM, "Failed to open the archive"), password given => "wrong password"
//   (ENOTDIR, "Failed to create the output folder") => "Failed to create the output folder: Not a directory"
Sentence sentenceFor(const Failure& failure, bool passwordGiven);
// A host's own refusal of a pattern that selects nothing: "no entry matches 'a.c'".
Sentence noEntryMatches(const std::wstring& pattern);

// The pattern with "%1" replaced by detail.
std::wstring filled(const std::wstring& pattern, const std::wstring& detail);
// The sentence in English, as UTF-8.
std::string english(const Sentence& sentence);

// A path or name the library gives ("\"-separated, a "\" within a name as
// bit7z::kBackslashInName) as people read it: with "/", and "\" where a name holds one.
std::wstring shownPath(std::wstring path);

}  // namespace hostkit
