// Texts of the interactive subsystem's own failures, as hosts match them.
#pragma once

// Code 1: a password is needed and none could be obtained.
inline constexpr const wchar_t* kNoPasswordMessage = L"no handle";
// Code -1: a batch or entry was sent to an output folder that is empty.
inline constexpr const wchar_t* kNoOutputFolderMessage = L"no output folder";
// Code -1: a split set whose first volume carries no known signature.
inline constexpr const wchar_t* kDataErrorMessage = L"data error";
