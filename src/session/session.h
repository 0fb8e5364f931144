// What one facade holds between its operations: the host's callbacks, the parameters, the
// progress bookkeeping, and the one way a failure reaches the host. The operations work over a
// session; the adapters below are what they hand the engine's handlers as callbacks.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/compress/itemwalk.hpp"
#include "interface/OverwriteAnswer.h"
#include "interface/callbacks.h"
#include "platform/secret_text.h"
#include "session/callback_slot.h"

#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace arcbridge {

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Restores the parameter defaults; callbacks, library, stageIndex and passwordAsked stay.
    // While an operation runs (a host callback resets), the progress bookkeeping of that
    // operation (totalBytes, stageTotals, stagedProgress) stays too: the reset is for the
    // next operation.
    void ResetParameters();

    // --- Adapters: bound to this session, so the handler that holds them must not outlive it ---
    // A total of 0 counts as 1. During a batch run it only fills the running batch's total.
    void OnTotal(std::uint64_t total);
    // The host sees the fraction of the run the progress meter gives, capped at 1.0.
    bool OnProgress(std::uint64_t done);
    void OnFileName(std::wstring name);
    // Asks the host only until it gives a non-empty password, then answers with that one.
    // Without a FilePassword callback it answers empty, even when a password is stored.
    std::wstring OnPasswordRequest(bool flag, const std::wstring& name);

    // --- Checks of the host's paths (session/host_paths.cpp) ---
    struct HostPath {
        std::wstring_view text;
        const char* role;  // how the refusal names it, e.g. "output folder"
    };
    // False after one report (code -1, the reason, reportPath) when a path, or one of the
    // input paths, cannot name a file (see requireUsablePath); nothing has been touched then.
    bool AcceptPaths(const std::wstring& reportPath, std::initializer_list<HostPath> paths,
                     const std::vector<std::wstring>& inputs = {});

    // --- The one failure path ---
    // Code, text and path go to the Exception callback, if one is installed. The fixed texts
    // are in session/messages.h.
    void Report(std::int32_t code, const std::wstring& text, const std::wstring& path);
    // The exception's text (or "Unknown exception") is reported.
    void ReportException(const std::exception& error, std::int32_t code, const std::wstring& path);
    // The error number of a bit7z exception: the default condition's value for the system
    // category and the wrapper's three categories, the code's own value otherwise.
    static std::int32_t ErrorNumber(const std::system_error& error);
    // Narrow exception text is UTF-8 here; invalid bytes become U+FFFD.
    static std::wstring toWide(const char* text);

    // Fields, in declaration order. A callback is called through its slot, which keeps it
    // alive while it runs even when it replaces itself.
    CallbackSlot<TotalSizeCallback> totalSizeCallback;
    CallbackSlot<ProgressCallback> progressCallback;
    CallbackSlot<FileNameCurOperatorCallback> fileNameCurOperatorCallback;
    CallbackSlot<FileNameExCallback> fileNameExCallback;
    CallbackSlot<FileNameDoneExCallback> fileNameDoneExCallback;
    CallbackSlot<ExceptionCallback> exceptionCallback;
    CallbackSlot<FilePasswordCallback> filePasswordCallback;
    std::uint64_t totalBytes = 0;
    bit7z::BitCompressionLevel compressionLevel = bit7z::BitCompressionLevel::None;
    bit7z::UpdateMode updateMode = bit7z::UpdateMode::Update;
    bool solidMode = false;
    // Passwords are wiped when they are replaced, cleared or destroyed.
    platform::SecretText compressPassword;
    bool cryptHeaders = false;
    std::uint64_t volumeSize = 0;
    bit7z::Bit7zLibrary* library = nullptr;
    platform::SecretText extractPassword;
    // The encoding of stored entry names that are not UTF-8; empty for automatic.
    std::wstring nameEncoding;
    const bit7z::BitInFormat* inFormat = nullptr;
    // The batch run of an interactive extraction (session/progress_meter.h): whether one is
    // under way, the totals the engine announced for each batch, and the running batch.
    bool stagedProgress = false;
    std::array<std::uint64_t, 3> stageTotals{0, 0, 0};
    bool continueFlag = true;
    std::uint32_t stageIndex = 0;
    bool saveCreateTime = false;
    // How compressions name their inputs and what they leave out.
    bit7z::compress::InputNaming inputNaming;
    bool skipUnreadable = false;
    // Whether extractions into a folder make the links an archive holds.
    bool restoreLinks = true;
    std::uint32_t stripComponents = 0;  // Bit7zDelegate::setStripComponents
    // Whether a tar inside a one-stream format is one archive (Bit7zDelegate::setTarballs); a
    // facade setting that ResetParameters keeps.
    bool tarballs = false;
    bool passwordAsked = false;
    // Facade operations under way on this session (see HandleOperation).
    std::uint32_t runningOperations = 0;
    CallbackSlot<OverwriteCallback> overwriteCallback;
};

}  // namespace arcbridge
