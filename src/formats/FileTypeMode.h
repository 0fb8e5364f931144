#pragma once

#include <cstdint>

// How getFileType_s determines a format. Every value other than 0 and 1 acts as ExtensionOnly.
enum FileTypeMode : std::int32_t {
    SignatureFirst = 0,
    SignatureOnly = 1,
    ExtensionOnly = 2,
};
