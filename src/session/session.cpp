#include "session/session.h"

#include "bit7z/biterror.hpp"
#include "bit7z/bitpassword.hpp"
#include "platform/utf8.h"
#include "session/messages.h"
#include "session/progress_meter.h"

#include <algorithm>

namespace arcbridge {

Session::~Session() { ResetParameters(); }

void Session::ResetParameters() {
    updateMode = bit7z::UpdateMode::Update;
    compressionLevel = bit7z::BitCompressionLevel::None;
    solidMode = false;
    compressPassword.clear();
    extractPassword.clear();
    cryptHeaders = false;
    volumeSize = 0;
    continueFlag = true;
    inFormat = nullptr;
    saveCreateTime = false;
    inputNaming = {};
    skipUnreadable = false;
    restoreLinks = true;
    stripComponents = 0;
    nameEncoding.clear();
    if (runningOperations == 0) {
        totalBytes = 0;
        stageTotals = {0, 0, 0};
        stagedProgress = false;
    }
}

void Session::OnTotal(std::uint64_t total) {
    const std::uint64_t counted = total == 0 ? 1 : total;
    if (recordBatchTotal(*this, counted)) {
        return;
    }
    totalBytes = counted;
    if (totalSizeCallback) {
        totalSizeCallback(counted);
    }
}

bool Session::OnProgress(std::uint64_t done) {
    continueFlag = true;
    const double fraction = runFraction(*this, done);
    if (!progressCallback) {
        return true;
    }
    continueFlag = progressCallback(std::min(1.0, fraction));
    return continueFlag;
}

void Session::OnFileName(std::wstring name) {
    if (fileNameCurOperatorCallback) {
        fileNameCurOperatorCallback(std::move(name));
    }
}

std::wstring Session::OnPasswordRequest(bool flag, const std::wstring& name) {
    passwordAsked = true;
    if (!filePasswordCallback) {
        return {};
    }
    if (extractPassword.empty()) {
        // Refused before it is kept: a stored password is not asked for again.
        platform::SecretText answer = filePasswordCallback(flag, name);
        bit7z::checkPassword(answer.str());
        extractPassword = answer;
    }
    return extractPassword;
}

void Session::Report(std::int32_t code, const std::wstring& text, const std::wstring& path) {
    if (exceptionCallback) {
        exceptionCallback(code, text, path);
    }
}

void Session::ReportException(const std::exception& error, std::int32_t code, const std::wstring& path) {
    const char* text = error.what();
    Report(code, toWide(text != nullptr && *text != '\0' ? text : messages::kUnknownException), path);
}

std::int32_t Session::ErrorNumber(const std::system_error& error) {
    const std::error_code& code = error.code();
    const std::error_category& category = code.category();
    if (category == std::system_category() || category == bit7z::bitCategory() ||
        category == bit7z::hresultCategory() || category == bit7z::operationCategory()) {
        return code.default_error_condition().value();
    }
    return code.value();
}

std::wstring Session::toWide(const char* text) {
    if (text == nullptr) {
        return {};
    }
    return platform::fromUtf8(text);
}

}  // namespace arcbridge
