// Item, archive and handler property ids of the engine.
#pragma once

#include "bit7z/engine/com.hpp"

namespace bit7z::engine {

enum ItemProperty : PROPID {
    kpidNoProperty = 0,
    kpidMainSubfile = 1,
    kpidHandlerItemIndex = 2,
    kpidPath = 3,
    kpidName = 4,
    kpidExtension = 5,
    kpidIsDir = 6,
    kpidSize = 7,
    kpidPackSize = 8,
    kpidAttrib = 9,
    kpidCTime = 10,
    kpidATime = 11,
    kpidMTime = 12,
    kpidSolid = 13,
    kpidCommented = 14,
    kpidEncrypted = 15,
    kpidSplitBefore = 16,
    kpidSplitAfter = 17,
    kpidDictionarySize = 18,
    kpidCRC = 19,
    kpidType = 20,
    kpidIsAnti = 21,
    kpidMethod = 22,
    kpidHostOS = 23,
    kpidFileSystem = 24,
    kpidUser = 25,
    kpidGroup = 26,
    kpidBlock = 27,
    kpidComment = 28,
    kpidPosition = 29,
    kpidPrefix = 30,
    kpidNumSubDirs = 31,
    kpidNumSubFiles = 32,
    kpidUnpackVer = 33,
    kpidVolume = 34,
    kpidIsVolume = 35,
    kpidOffset = 36,
    kpidLinks = 37,
    kpidNumBlocks = 38,
    kpidNumVolumes = 39,
    kpidTimeType = 40,
    kpidBit64 = 41,
    kpidBigEndian = 42,
    kpidCpu = 43,
    kpidPhySize = 44,
    kpidHeadersSize = 45,
    kpidChecksum = 46,
    kpidCharacts = 47,
    kpidVa = 48,
    kpidId = 49,
    kpidShortName = 50,
    kpidCreatorApp = 51,
    kpidSectorSize = 52,
    kpidPosixAttrib = 53,
    kpidSymLink = 54,
    kpidError = 55,
    kpidTotalSize = 56,
    kpidFreeSpace = 57,
    kpidClusterSize = 58,
    kpidVolumeName = 59,
    kpidLocalName = 60,
    kpidProvider = 61,
    kpidNtSecure = 62,
    kpidIsAltStream = 63,
    kpidIsAux = 64,
    kpidIsDeleted = 65,
    kpidIsTree = 66,
    kpidSha1 = 67,
    kpidSha256 = 68,
    kpidErrorType = 69,
    kpidNumErrors = 70,
    kpidErrorFlags = 71,
    kpidWarningFlags = 72,
    kpidWarning = 73,
    kpidNumStreams = 74,
    kpidNumAltStreams = 75,
    kpidAltStreamsSize = 76,
    kpidVirtualSize = 77,
    kpidUnpackSize = 78,
    kpidTotalPhySize = 79,
    kpidVolumeIndex = 80,
    kpidSubType = 81,
    kpidShortComment = 82,
    kpidCodePage = 83,
    kpidIsNotArcType = 84,
    kpidPhySizeCantBeDetected = 85,
    kpidZerosTailIsAllowed = 86,
    kpidTailSize = 87,
    kpidEmbeddedStubSize = 88,
    kpidNtReparse = 89,
    kpidHardLink = 90,
    kpidINode = 91,
    kpidStreamId = 92,
    kpidReadOnly = 93,
    kpidOutName = 94,
    kpidCopyLink = 95,
};

// Properties of an archive handler (GetHandlerProperty2).
enum HandlerProperty : PROPID {
    kHandlerName = 0,
    kHandlerClassId = 1,
    kHandlerExtension = 2,
    kHandlerAddExtension = 3,
    kHandlerUpdate = 4,
    kHandlerKeepName = 5,
    kHandlerSignature = 6,
    kHandlerMultiSignature = 7,
    kHandlerSignatureOffset = 8,
    kHandlerAltStreams = 9,
    kHandlerNtSecure = 10,
    kHandlerFlags = 11,
    kHandlerTimeFlags = 12,
};

// Handler flag: the handler accepts too much to be tried on content alone (Base64), so it
// is tried only for files with one of its extensions.
constexpr std::uint32_t kHandlerFlagByExtensionOnly = 1u << 12;
// Handler flag: the handler finds its archive after other data (a self-extractor's stub) when
// Open is given how far to search.
constexpr std::uint32_t kHandlerFlagFindSignature = 1u << 3;

// The engine marks POSIX permissions in the high half of the attribute word with this bit.
constexpr std::uint32_t kAttribUnixExtension = 0x8000u;
constexpr std::uint32_t kAttribDirectory = 0x10u;
constexpr std::uint32_t kAttribReadOnly = 0x1u;

}  // namespace bit7z::engine
