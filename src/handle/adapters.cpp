#include "handle/FileBit7zHandle.h"

#include "bit7z/biterror.hpp"
#include "bit7z/bitpassword.hpp"
#include "bit7z/disk/overwritequestion.hpp"
#include "handle/messages.h"
#include "platform/utf8.h"

#include <algorithm>

namespace {

// Staged runs leave the first fifth to the preparatory pass.
constexpr double kStagedStart = 0.2;
constexpr double kStagedSpan = 0.8;

// The fraction of the run done, uncapped.
double runFraction(const FileBit7zHandle& handle, std::uint64_t done) {
    if (handle.totalBytes == 0) {
        return handle.stagedProgress ? kStagedStart : 0.0;
    }
    if (!handle.stagedProgress) {
        return static_cast<double>(done) / static_cast<double>(handle.totalBytes);
    }
    std::uint64_t completed = done;
    if (handle.stageIndex >= 1) {
        completed += handle.stageTotals[0];
    }
    if (handle.stageIndex >= 2) {
        completed += handle.stageTotals[1];
    }
    return static_cast<double>(completed) * kStagedSpan / static_cast<double>(handle.totalBytes) + kStagedStart;
}

}  // namespace

void FileBit7zHandle::InstallAdapters(bit7z::BitAbstractArchiveHandler& handler) {
    handler.setTotalCallback([this](std::uint64_t total) { OnTotal(total); });
    handler.setProgressCallback([this](std::uint64_t done) { return OnProgress(done); });
    handler.setFileCallback([this](std::wstring name) { OnFileName(std::move(name)); });
    handler.setNameEncoding(nameEncoding);
    InstallOverwriteQuestion(handler);
}

void FileBit7zHandle::ApplyReadingOptions(bit7z::BitAbstractArchiveHandler& handler) const {
    handler.setRestoreLinks(restoreLinks);
    handler.setStripComponents(stripComponents);
    handler.setReadTarballs(tarballs);
}

void FileBit7zHandle::InstallOverwriteQuestion(bit7z::BitAbstractArchiveHandler& handler) {
    using bit7z::OverwriteAction;
    if (!overwriteCallback) {
        handler.setOverwriteCallback({});
        return;
    }
    // An "All" answer holds for the rest of the call (the placement policy's memory). The
    // callable the run started with answers for all of it: one that the host removes or
    // replaces from inside applies from the next operation.
    handler.setOverwriteCallback(bit7z::disk::rememberingForAll(
        [asked = overwriteCallback](const std::wstring& entryPath,
                                    const std::wstring& existingPath) -> bit7z::disk::StandingAnswer {
            switch (asked(entryPath, existingPath)) {
            case OverwriteAnswer::Replace: return {OverwriteAction::Replace, false};
            case OverwriteAnswer::Rename: return {OverwriteAction::Rename, false};
            case OverwriteAnswer::ReplaceAll: return {OverwriteAction::Replace, true};
            case OverwriteAnswer::SkipAll: return {OverwriteAction::Skip, true};
            case OverwriteAnswer::RenameAll: return {OverwriteAction::Rename, true};
            case OverwriteAnswer::Cancel: return {OverwriteAction::Cancel, false};
            case OverwriteAnswer::Skip: break;
            }
            // Skip, and any value outside the enumeration: nothing is replaced on a guess.
            return {OverwriteAction::Skip, false};
        }));
}

void FileBit7zHandle::OnTotal(std::uint64_t total) {
    const std::uint64_t counted = total == 0 ? 1 : total;
    if (stagedProgress) {
        if (stageIndex < stageTotals.size()) {
            stageTotals[stageIndex] = counted;
        }
        return;
    }
    totalBytes = counted;
    if (totalSizeCallback) {
        totalSizeCallback(counted);
    }
}

bool FileBit7zHandle::OnProgress(std::uint64_t done) {
    continueFlag = true;
    const double fraction = runFraction(*this, done);
    if (!progressCallback) {
        return true;
    }
    continueFlag = progressCallback(std::min(1.0, fraction));
    return continueFlag;
}

void FileBit7zHandle::OnFileName(std::wstring name) {
    if (fileNameCurOperatorCallback) {
        fileNameCurOperatorCallback(std::move(name));
    }
}

std::wstring FileBit7zHandle::OnPasswordRequest(bool flag, const std::wstring& name) {
    passwordAsked = true;
    if (!filePasswordCallback) {
        return {};
    }
    if (extractPassword.empty()) {
        // Refused before it is kept: a stored password is not asked for again.
        arcbridge::platform::SecretText answer = filePasswordCallback(flag, name);
        bit7z::checkPassword(answer.str());
        extractPassword = answer;
    }
    return extractPassword;
}

void FileBit7zHandle::Report(std::int32_t code, const std::wstring& text, const std::wstring& path) {
    if (exceptionCallback) {
        exceptionCallback(code, text, path);
    }
}

void FileBit7zHandle::ReportException(const std::exception& error, std::int32_t code, const std::wstring& path) {
    const char* text = error.what();
    Report(code, toWide(text != nullptr && *text != '\0' ? text : arcbridge::messages::kUnknownException), path);
}

std::int32_t FileBit7zHandle::ErrorNumber(const std::system_error& error) {
    const std::error_code& code = error.code();
    const std::error_category& category = code.category();
    if (category == std::system_category() || category == bit7z::bitCategory() ||
        category == bit7z::hresultCategory() || category == bit7z::operationCategory()) {
        return code.default_error_condition().value();
    }
    return code.value();
}

std::wstring FileBit7zHandle::toWide(const char* text) {
    if (text == nullptr) {
        return {};
    }
    return arcbridge::platform::fromUtf8(text);
}
