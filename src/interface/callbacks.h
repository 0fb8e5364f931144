/// @file
/// The seven host callbacks, installed with the Bit7zDelegate setters of the same names. All
/// are optional (an empty callable is not installed) and are called only on the host's
/// thread, from inside the facade member that started the operation.
#pragma once

#include "../interactive/ExtractItemData.h"

#include <cstdint>
#include <functional>
#include <string>

/// Called when the engine announces the amount of work, in bytes (0 is passed as 1). For gz
/// and bz2, whose engine handlers announce none, the archive's size. Not called during an
/// interactive extraction, except for a BZip2 archive's staged decompression.
using TotalSizeCallback = std::function<void(std::uint64_t total)>;
/// Called with the fraction done, 0 to 1.0, as the work goes on. Answering false stops the
/// operation, which then fails (reported through the Exception callback). An interactive
/// extraction spends 0 to 0.2 on asking about the entries and 0.2 to 1.0 on its batches; a
/// false answer while it asks ends it before any batch, without a report.
/// During a compression the engine works on threads of its own while the host's thread takes
/// its reports, every one and in order: the engine goes on while a report waits to be taken,
/// waits while the callback has run for more than 2 ms (so a host that asks the user there
/// pauses the work), and stops at its next report after a false answer.
using ProgressCallback = std::function<bool(double fraction)>;
/// Called once when an operation fails; operations report instead of throwing.
/// @param code -1 for a failure without a finer code (the engine's or the wrapper's text;
///        also "解压失败", a failed staged BZip2 or DMG extraction, and "data error", a split
///        set refused by an interactive extraction); -2 with "没有支持的解压的格式" when no
///        format is found; 1 with "no handle" when a password is needed and none is given;
///        the engine's error number for the failures of compressFiles, the header-password
///        check and some extraction steps.
/// @param message the failure's text ("Unknown exception" when it has none).
/// @param path the archive (or, for a folder compression, the folder) concerned, or empty.
using ExceptionCallback = std::function<void(std::int32_t code, const std::wstring& message, std::wstring path)>;
/// Called with the name of each file the engine starts on.
using FileNameCurOperatorCallback = std::function<void(std::wstring name)>;
/// Called once per entry of an interactive extraction (Bit7zDelegate::Extractex), with its
/// sanitised name and path. Returns the decision: 0 skip, 1 the other folder, 2 the other
/// folder in a last batch of its own, 3 (or anything else) the main folder.
using FileNameExCallback = std::function<std::int32_t(ExtractItemData item)>;
/// Called in an interactive extraction after the batch for decision 1 (false) and the one
/// for decision 2 (true), and after an entry extracted on its own with its password.
using FileNameDoneExCallback = std::function<void(bool secondBatch)>;
/// Called when the engine needs a password and none is stored. An extraction asks with false
/// and an empty text; the header-password checks ask with true and the text given to the
/// check, loopCheckHeadPassword again with the last wrong answer; an interactive extraction
/// asks for an encrypted entry with false and the answer rejected last. Returns the password;
/// an empty answer means none. The answer is stored for the operations that follow.
using FilePasswordCallback = std::function<std::wstring(bool forHeaders, const std::wstring& previous)>;
