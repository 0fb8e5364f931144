// The fixed texts the system reports through the Exception callback, all in one table: hosts
// match them, so each stays byte for byte as it is. The code each goes with is named beside it.
#pragma once

namespace arcbridge::messages {

// Code -2: "没有支持的解压的格式" means "no supported format to extract": detection found no
// format for the archive.
inline constexpr const wchar_t* kUnsupportedFormat = L"没有支持的解压的格式";
// Code -1: "解压失败" means "extraction failed": a staged flow (a BZip2 stream, a DMG image)
// did not deliver its content.
inline constexpr const wchar_t* kStagedFailure = L"解压失败";
// Code 1: a password is needed and none could be obtained.
inline constexpr const wchar_t* kNoPassword = L"no handle";
// Code -1: a batch or entry was sent to an output folder that is empty.
inline constexpr const wchar_t* kNoOutputFolder = L"no output folder";
// Code -1: a split set whose first volume carries no known signature.
inline constexpr const wchar_t* kDataError = L"data error";
// Any code: the text of an exception that carries none.
inline constexpr const char* kUnknownException = "Unknown exception";

}  // namespace arcbridge::messages
