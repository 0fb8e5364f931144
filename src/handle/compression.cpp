#include "handle/FileBit7zHandle.h"
#include "handle/out_formats.h"
#include "operations/configure.h"
#include "operations/report.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/compress/tarballwriter.hpp"

#include <limits>
#include <utility>

namespace {

// FileBit7zHandle::Compress hands on any volume size but 0; the other operations any but this
// one, which leaves the compressor's own setting (one archive file) in place.
constexpr std::uint64_t kVolumeSizeUnset = std::numeric_limits<std::uint64_t>::max();

enum class VolumeRule { UnlessZero, UnlessUnset };

// The frame shared by the six operations: a compressor with the handle's parameters and
// adapters, handed to the work. Nothing at all happens for a format without a compressor.
template <typename Work>
void compressWith(FileBit7zHandle& handle, BitOutFormat format, VolumeRule rule, Work&& work) {
    const std::unique_ptr<bit7z::BitFileCompressor> compressor = handle.CreateCompressor(format);
    if (!compressor) {
        return;
    }
    compressor->setSolidMode(handle.solidMode);
    compressor->setUpdateMode(handle.updateMode);
    compressor->setInputNaming(handle.inputNaming);
    compressor->setKeepGoing(handle.skipUnreadable);
    const std::uint64_t skipped = rule == VolumeRule::UnlessZero ? 0 : kVolumeSizeUnset;
    if (handle.volumeSize != skipped) {
        compressor->setVolumeSize(handle.volumeSize);
    }
    using namespace arcbridge::operations;
    configure(*compressor, handle, {Reading::AsMade, Reports::All, PasswordPolicy::None});
    work(*compressor);
}

// The frame for the operations that report a wrapper failure with code -1 and the given path.
template <typename Work>
void compressReporting(FileBit7zHandle& handle, BitOutFormat format, const std::wstring& path, Work&& work) {
    arcbridge::operations::runReporting(handle, arcbridge::operations::Member::CompressTo, path, [&] {
        compressWith(handle, format, VolumeRule::UnlessUnset, std::forward<Work>(work));
    });
}

// The frame of the re-writes of an archive held in memory. They read it with the extraction
// password, or one the host gives when asked, as an extraction would: the compression password
// is the new archive's only. While it decodes, the host's Progress callback sees the start of
// the run and may stop it.
template <typename Work>
void rewriteReporting(FileBit7zHandle& handle, BitOutFormat format, Work&& work) {
    compressReporting(handle, format, {}, [&](bit7z::BitFileCompressor& compressor) {
        bit7z::BitExtractor source(compressor.library(), compressor.compressionFormat());
        using namespace arcbridge::operations;
        configure(source, handle, {Reading::AsMade, Reports::None, PasswordPolicy::StoredOrAsk});
        source.setProgressCallback([&handle](std::uint64_t) { return handle.OnProgress(0); });
        work(compressor, source);
    });
}

bool acceptsPassword(BitOutFormat format) { return format == BitOutFormat::SevenZip || format == BitOutFormat::Zip; }

}  // namespace

std::unique_ptr<bit7z::BitFileCompressor> FileBit7zHandle::CreateCompressor(BitOutFormat format) {
    const bit7z::BitInOutFormat* descriptor = creatableFormat(format);
    if (descriptor == nullptr) {
        return nullptr;
    }
    auto compressor = std::make_unique<bit7z::BitFileCompressor>(*library, *descriptor);
    const bool storesOnly = format == BitOutFormat::Wim || format == BitOutFormat::Tar;
    compressor->setCompressionLevel(storesOnly ? bit7z::BitCompressionLevel::None : compressionLevel);
    if (!acceptsPassword(format)) {
        return compressor;
    }
    if (saveCreateTime) {
        compressor->setProperty(L"tc", L"on");
    }
    if (!compressPassword.empty()) {
        compressor->setPassword(compressPassword, cryptHeaders && format == BitOutFormat::SevenZip);
    }
    return compressor;
}

void FileBit7zHandle::Compress(const std::vector<std::wstring>& paths, const std::wstring& archive,
                               BitOutFormat format) {
    arcbridge::operations::runReporting(*this, arcbridge::operations::Member::Compress, archive, [&] {
        compressWith(*this, format, VolumeRule::UnlessZero, [&](bit7z::BitFileCompressor& compressor) {
            if (tarballs && volumeSize == 0 && bit7z::compress::namesTarball(archive, compressor.compressionFormat())) {
                // The tar makes the callbacks; the compression of the stream only gives its level.
                const std::unique_ptr<bit7z::BitFileCompressor> tar = CreateCompressor(BitOutFormat::Tar);
                tar->setInputNaming(inputNaming);
                tar->setKeepGoing(skipUnreadable);
                using namespace arcbridge::operations;
                configure(*tar, *this, {Reading::AsMade, Reports::All, PasswordPolicy::None});
                bit7z::compress::compressTarball(*tar, compressor, paths, archive);
                return;
            }
            compressor.compress(paths, archive);
        });
    });
}

void FileBit7zHandle::CompressToStream(const std::vector<std::wstring>& paths, std::ostream& output,
                                       BitOutFormat format) {
    compressReporting(*this, format, {},
                      [&](bit7z::BitFileCompressor& compressor) { compressor.compress(paths, output); });
}

void FileBit7zHandle::CompressBuffer(const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                                     BitOutFormat format) {
    rewriteReporting(*this, format, [&](bit7z::BitFileCompressor& compressor, const bit7z::BitExtractor& source) {
        compressor.compress(input, output, &source);
    });
}

void FileBit7zHandle::CompressBufferToFile(const std::vector<unsigned char>& input, const std::wstring& archive,
                                           BitOutFormat format) {
    rewriteReporting(*this, format, [&](bit7z::BitFileCompressor& compressor, const bit7z::BitExtractor& source) {
        compressor.compress(input, archive, &source);
    });
}

void FileBit7zHandle::CompressFileList(const std::vector<std::wstring>& files, const std::wstring& archive,
                                       const BitOutFormat& format) {
    arcbridge::operations::runReporting(*this, arcbridge::operations::Member::CompressFiles, {}, [&] {
        compressWith(*this, format, VolumeRule::UnlessUnset,
                     [&](bit7z::BitFileCompressor& compressor) { compressor.compressFiles(files, archive); });
    });
}

void FileBit7zHandle::CompressFolder(const std::wstring& folder, const std::wstring& archive,
                                     const BitOutFormat& format, const std::wstring& filter) {
    compressReporting(*this, format, folder, [&](bit7z::BitFileCompressor& compressor) {
        compressor.compressDirectory(folder, archive, filter);
    });
}
