#include "failure_messages.h"

#include <arcbridge/bit7z/bitdefines.hpp>
#include <arcbridge/interface/host_text.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace hostkit {

namespace {

// The codes of the file system's failures; the library reports every other condition by
// standard error numbers too (damaged data, unsupported methods), which say nothing more than
// its text.
bool fileSystemCode(std::int32_t code) {
    switch (code) {
    case ENOENT:
    case EACCES:
    case EPERM:
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EEXIST:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EMFILE:
    case ENFILE:
    case EFBIG:
    case EXDEV:
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY: return true;
    default: return false;
    }
}

// The text with the system's reason for a file-system failure whose text does not say it. A
// text that gives its own reason after a colon ("Cannot rename the item: the new path is
// empty") is a refusal of the library, whose code only classifies it.
std::wstring withSystemReason(const Failure& failure) {
    const std::wstring& text = failure.message;
    if (failure.code <= 0 || !fileSystemCode(failure.code) || text.find(L": ") != std::wstring::npos) {
        return text;
    }
    const std::wstring reason = arcbridge::fromUtf8(std::strerror(failure.code));
    return text.find(reason) == std::wstring::npos ? text + L": " + reason : text;
}

}  // namespace

Failure thrownFailure(const std::system_error& thrown, std::wstring path) {
    return {thrown.code().default_error_condition().value(), arcbridge::fromUtf8(thrown.what()), std::move(path)};
}

Condition conditionOf(const Failure& failure, bool passwordGiven) {
    return arcbridge::failureFacts(failure.code, failure.message, passwordGiven).condition;
}

Sentence sentenceFor(const Failure& failure, bool passwordGiven) {
    const arcbridge::FailureFacts facts = arcbridge::failureFacts(failure.code, failure.message, passwordGiven);
    switch (facts.condition) {
    case Condition::NotAnArchive:
        return {QT_TRANSLATE_NOOP("hostkit", "not an archive of any format the engine reads"), {}};
    case Condition::PasswordNeeded:
        return {QT_TRANSLATE_NOOP("hostkit", "the listing is encrypted, and no password was given"), {}};
    case Condition::WrongPassword: return {QT_TRANSLATE_NOOP("hostkit", "wrong password"), {}};
    case Condition::Damaged:
        if (facts.entry.empty()) {
            return {QT_TRANSLATE_NOOP("hostkit", "the archive is damaged"), {}};
        }
        return {QT_TRANSLATE_NOOP("hostkit", "the archive is damaged: %1"), shownPath(facts.entry)};
    case Condition::UnsafeLink:
        return {
            QT_TRANSLATE_NOOP("hostkit", "a symbolic link that would point outside the output folder was not made: %1"),
            shownPath(facts.entry)};
    case Condition::StagedFailure: return {QT_TRANSLATE_NOOP("hostkit", "the extraction failed"), {}};
    case Condition::Other: break;
    }
    return {"%1", withSystemReason(failure)};
}

Sentence noEntryMatches(const std::wstring& pattern) {
    return {QT_TRANSLATE_NOOP("hostkit", "no entry matches '%1'"), pattern};
}

std::wstring filled(const std::wstring& pattern, const std::wstring& detail) {
    std::wstring text = pattern;
    if (const auto at = text.find(L"%1"); at != std::wstring::npos) {
        text.replace(at, 2, detail);
    }
    return text;
}

std::string english(const Sentence& sentence) {
    return arcbridge::toUtf8(filled(arcbridge::fromUtf8(sentence.pattern), sentence.detail));
}

std::wstring shownPath(std::wstring path) {
    for (wchar_t& c : path) {
        c = c == L'\\' ? L'/' : c == bit7z::kBackslashInName ? L'\\' : c;
    }
    return path;
}

}  // namespace hostkit
