/// @file
/// Format descriptors. A descriptor is named by its 7-Zip format id (value()); descriptors are
/// compared by that id.
#pragma once

#include "bitdefines.hpp"

#include <cstdint>

namespace bit7z {

/// A format the engine can read; CFileManger::getFileType_s gives one of the BitFormat
/// constants.
class BIT7Z_API BitInFormat {
public:
    constexpr explicit BitInFormat(std::uint8_t value) noexcept : value_(value) {}
    BitInFormat(const BitInFormat&) = delete;
    BitInFormat& operator=(const BitInFormat&) = delete;

    /// The 7-Zip format id.
    constexpr std::uint8_t value() const noexcept { return value_; }
    constexpr bool operator==(const BitInFormat& other) const noexcept { return value_ == other.value_; }

private:
    std::uint8_t value_;
};

enum class BitCompressionMethod : std::int32_t { Copy, Deflate, BZip2, Lzma2 };

/// A format that the engine can also write.
class BIT7Z_API BitInOutFormat : public BitInFormat {
public:
    constexpr BitInOutFormat(std::uint8_t value, const wchar_t* extension, BitCompressionMethod defaultMethod,
                             bool multipleItems, bool headerEncryption, bool solid) noexcept
        : BitInFormat(value), extension_(extension), defaultMethod_(defaultMethod), multipleItems_(multipleItems),
          headerEncryption_(headerEncryption), solid_(solid) {}

    /// With the dot, for example ".7z".
    constexpr const wchar_t* extension() const noexcept { return extension_; }
    constexpr BitCompressionMethod defaultMethod() const noexcept { return defaultMethod_; }
    /// False for the formats that hold one stream (BZip2, Xz, GZip).
    constexpr bool hasMultipleItems() const noexcept { return multipleItems_; }
    constexpr bool supportsHeaderEncryption() const noexcept { return headerEncryption_; }
    constexpr bool supportsSolid() const noexcept { return solid_; }

private:
    const wchar_t* extension_;
    BitCompressionMethod defaultMethod_;
    bool multipleItems_;
    bool headerEncryption_;
    bool solid_;
};

/// The descriptors of the formats the engine handles.
namespace BitFormat {
/// Let the engine determine the format when the archive is opened.
BIT7Z_API extern const BitInFormat Auto;
BIT7Z_API extern const BitInOutFormat Zip;
BIT7Z_API extern const BitInOutFormat BZip2;
BIT7Z_API extern const BitInFormat Rar;
BIT7Z_API extern const BitInFormat Arj;
BIT7Z_API extern const BitInFormat Z;
BIT7Z_API extern const BitInFormat Lzh;
BIT7Z_API extern const BitInOutFormat SevenZip;
BIT7Z_API extern const BitInFormat Cab;
BIT7Z_API extern const BitInFormat Nsis;
BIT7Z_API extern const BitInFormat Lzma;
BIT7Z_API extern const BitInFormat Lzma86;
BIT7Z_API extern const BitInOutFormat Xz;
BIT7Z_API extern const BitInFormat Ppmd;
BIT7Z_API extern const BitInFormat Zstd;
BIT7Z_API extern const BitInFormat Sparse;
BIT7Z_API extern const BitInFormat APFS;
BIT7Z_API extern const BitInFormat VHDX;
BIT7Z_API extern const BitInFormat COFF;
BIT7Z_API extern const BitInFormat Ext;
BIT7Z_API extern const BitInFormat VMDK;
BIT7Z_API extern const BitInFormat VDI;
BIT7Z_API extern const BitInFormat QCow;
BIT7Z_API extern const BitInFormat GPT;
BIT7Z_API extern const BitInFormat Rar5;
BIT7Z_API extern const BitInFormat IHex;
BIT7Z_API extern const BitInFormat Hxs;
BIT7Z_API extern const BitInFormat TE;
BIT7Z_API extern const BitInFormat UEFIc;
BIT7Z_API extern const BitInFormat UEFIs;
BIT7Z_API extern const BitInFormat SquashFS;
BIT7Z_API extern const BitInFormat CramFS;
BIT7Z_API extern const BitInFormat APM;
BIT7Z_API extern const BitInFormat Mslz;
BIT7Z_API extern const BitInFormat Flv;
BIT7Z_API extern const BitInFormat Swf;
BIT7Z_API extern const BitInFormat Swfc;
BIT7Z_API extern const BitInFormat Ntfs;
BIT7Z_API extern const BitInFormat Fat;
BIT7Z_API extern const BitInFormat Mbr;
BIT7Z_API extern const BitInFormat Vhd;
BIT7Z_API extern const BitInFormat Pe;
BIT7Z_API extern const BitInFormat Elf;
BIT7Z_API extern const BitInFormat Macho;
BIT7Z_API extern const BitInFormat Udf;
BIT7Z_API extern const BitInFormat Xar;
BIT7Z_API extern const BitInFormat Mub;
BIT7Z_API extern const BitInFormat Hfs;
BIT7Z_API extern const BitInFormat Dmg;
BIT7Z_API extern const BitInFormat Compound;
BIT7Z_API extern const BitInOutFormat Wim;
BIT7Z_API extern const BitInFormat Iso;
BIT7Z_API extern const BitInFormat Chm;
/// The first volume of a split set (name.001).
BIT7Z_API extern const BitInFormat Split;
BIT7Z_API extern const BitInFormat Rpm;
BIT7Z_API extern const BitInFormat Deb;
BIT7Z_API extern const BitInFormat Cpio;
BIT7Z_API extern const BitInOutFormat Tar;
BIT7Z_API extern const BitInOutFormat GZip;
}  // namespace BitFormat

/// The descriptor with this format id among the constants above; null when there is none.
BIT7Z_API const BitInFormat* findFormat(std::uint8_t value) noexcept;

}  // namespace bit7z
