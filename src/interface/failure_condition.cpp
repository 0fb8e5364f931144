#include "failure_condition.h"

#include "../session/messages.h"

#include <array>
#include <cerrno>
#include <string_view>

namespace arcbridge {

namespace {

// How the extraction names the first damaged entry after the step's text (extractcallback.cpp).
constexpr std::array<std::wstring_view, 3> kDamageWords{L": data error in ", L": CRC error in ",
                                                        L": unexpected end of data in "};
// How the output folder names the first link it refused (deferredentries.cpp).
constexpr std::wstring_view kOutsideLink = L"Link target outside the output folder: ";
// The texts of the steps that met a failure, which alone (naming no entry) the reports with -1
// give for a wrong password: the library names the entry of any damage it finds.
constexpr std::array<std::wstring_view, 3> kBareSteps{L"Failed to extract the archive", L"Failed to test the archive",
                                                      L"Failed to open the archive"};

}  // namespace

FailureFacts failureFacts(std::int32_t code, const std::wstring& message, bool passwordGiven) {
    if (message == messages::kUnsupportedFormat) {
        return {FailureCondition::NotAnArchive, {}};
    }
    if (message == messages::kStagedFailure) {
        return {FailureCondition::StagedFailure, {}};
    }
    if (message == messages::kNoPassword) {
        // The listing's check answers so for a wrong password too, once the host gave up.
        return {passwordGiven ? FailureCondition::WrongPassword : FailureCondition::PasswordNeeded, {}};
    }
    for (const std::wstring_view words : kDamageWords) {
        if (const auto at = message.find(words); at != std::wstring::npos) {
            return {FailureCondition::Damaged, message.substr(at + words.size())};
        }
    }
    if (const auto at = message.find(kOutsideLink); at != std::wstring::npos) {
        return {FailureCondition::UnsafeLink, message.substr(at + kOutsideLink.size())};
    }
    if (passwordGiven) {
        if (code == EPERM) {
            return {FailureCondition::WrongPassword, {}};
        }
        // A file-system failure of such a step is no refusal of the password.
        for (const std::wstring_view step : kBareSteps) {
            if (message == step && (code == -1 || code == EIO)) {
                return {FailureCondition::WrongPassword, {}};
            }
        }
    }
    return {FailureCondition::Other, {}};
}

}  // namespace arcbridge
