// ISO 9660 and UDF: both announce themselves in volume descriptors past the first 32 KiB.
#include "formats/signatures.h"

namespace arcbridge::formats {

namespace {

constexpr std::uint64_t kIsoMark = 0x4344303031000000;  // "CD001"
constexpr std::uint64_t kUdfMark = 0x4E53523000000000;  // "NSR0"

}  // namespace

bool hasIsoMark(ByteView isoBytes) { return keyAt(isoBytes, kIsoOffset, kIsoOffset, 5) == kIsoMark; }

std::wstring_view isoOrUdfName(ByteView window, std::uint64_t start) {
    for (int k = 0; k < kUdfPositions; ++k) {
        if (keyAt(window, start, kUdfFirstOffset + k * kUdfStep, 4) == kUdfMark) {
            return L"Udf";
        }
    }
    return L"Iso";
}

}  // namespace arcbridge::formats
