/// @file
#pragma once

#include <cstdint>

/// How CFileManger::getFileType_s determines a format. Every value other than 0 and 1 acts as
/// ExtensionOnly.
enum FileTypeMode : std::int32_t {
    SignatureFirst = 0,  ///< the content's signature, else the name's extension
    SignatureOnly = 1,  ///< the content's signature only
    ExtensionOnly = 2,  ///< the name's extension only
};
