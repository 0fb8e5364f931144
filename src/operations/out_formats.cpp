#include "operations/out_formats.h"

const bit7z::BitInOutFormat* creatableFormat(BitOutFormat format) noexcept {
    switch (format) {
    case BitOutFormat::SevenZip: return &bit7z::BitFormat::SevenZip;
    case BitOutFormat::Zip: return &bit7z::BitFormat::Zip;
    case BitOutFormat::BZip2: return &bit7z::BitFormat::BZip2;
    case BitOutFormat::Xz: return &bit7z::BitFormat::Xz;
    case BitOutFormat::Wim: return &bit7z::BitFormat::Wim;
    case BitOutFormat::Tar: return &bit7z::BitFormat::Tar;
    case BitOutFormat::GZip: return &bit7z::BitFormat::GZip;
    case BitOutFormat::Dmg: return nullptr;
    }
    // Hosts pass values outside the enumeration too.
    return nullptr;
}

const bit7z::BitInFormat* queryableFormat(BitOutFormat format) noexcept {
    if (format == BitOutFormat::Dmg) {
        return &bit7z::BitFormat::Dmg;
    }
    return creatableFormat(format);
}
