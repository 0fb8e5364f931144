// An archive opened for reading its listing: counts, sizes and items.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitinputarchive.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace bit7z {

class BitArchiveReader : public BitAbstractArchiveHandler {
public:
    // Opens the archive at once; throws BitException when it cannot, or when iconv does not know
    // nameEncoding (the encoding of stored names that are not UTF-8; empty for automatic).
    // readTarballs: a one-stream archive holding a tar opens as the tar (setReadTarballs).
    BitArchiveReader(const Bit7zLibrary& library, const std::wstring& path, const BitInFormat& format = BitFormat::Auto,
                     const std::wstring& password = L"", const std::wstring& nameEncoding = L"",
                     bool readTarballs = false);

    const BitInFormat& format() const noexcept override { return format_; }
    const BitInFormat& detectedFormat() const noexcept { return archive_.detectedFormat(); }
    const std::wstring& archivePath() const noexcept { return archive_.archivePath(); }
    const BitInputArchive& archive() const noexcept { return archive_; }

    std::uint32_t itemsCount() const { return archive_.itemsCount(); }
    std::wstring nameEncoding() const { return archive_.nameEncoding(); }
    // Counts and sums over the items, made in one pass on first use.
    std::uint32_t foldersCount() const;
    std::uint32_t filesCount() const;
    std::uint64_t size() const;  // of the items that are not folders
    std::uint64_t packSize() const;  // of the items that are not folders
    std::vector<BitArchiveItem> items() const { return archive_.items(); }
    // The archive's own comment (zip, rar), empty when it has none.
    std::wstring comment() const;

    void extract(const std::wstring& outDir) const { archive_.extractTo(outDir); }
    void extract(const std::wstring& outDir, const std::vector<std::uint32_t>& indices) const {
        archive_.extractTo(outDir, indices);
    }
    void test() const { archive_.test(); }

private:
    struct Summary {
        std::uint32_t folders = 0;
        std::uint64_t size = 0;
        std::uint64_t packSize = 0;
    };
    const Summary& summary() const;

    const BitInFormat& format_;
    BitInputArchive archive_;
    mutable std::unique_ptr<Summary> summary_;
};

}  // namespace bit7z
