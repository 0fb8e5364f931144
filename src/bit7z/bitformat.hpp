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
    // Explicit, so a bare number never turns into a descriptor unnoticed, for example in a
    // comparison.
    constexpr explicit BitInFormat(std::uint8_t value) noexcept : value_(value) {}
    // Without copies, a writable descriptor cannot be cut down to its base part by passing it by
    // value.
    BitInFormat(const BitInFormat&) = delete;
    BitInFormat& operator=(const BitInFormat&) = delete;

    /// The 7-Zip format id.
    constexpr std::uint8_t value() const noexcept { return value_; }
    // From C++20 on, the language derives != from this operator as well.
    constexpr bool operator==(const BitInFormat& other) const noexcept { return value_ == other.value_; }

private:
    std::uint8_t value_;
};

// The values a writable descriptor can name as its default method.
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

/// The descriptors of the formats the engine handles, one per line of formats.def: Auto lets
/// the engine determine the format when the archive is opened, Split stands for the first volume
/// of a split set (name.001).
namespace BitFormat {
#define ARCBRIDGE_FORMAT(ident, kind, id, display, names, extensions, known, tarballs, written, out, method,           \
                         capabilities)                                                                                 \
    BIT7Z_API extern const kind ident;
#include "formats.def"
}  // namespace BitFormat

/// The descriptor with this format id among the constants above; null when there is none.
BIT7Z_API const BitInFormat* findFormat(std::uint8_t value) noexcept;

}  // namespace bit7z
