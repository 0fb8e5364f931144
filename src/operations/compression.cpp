#include "operations/compression.h"
#include "operations/configure.h"
#include "operations/out_formats.h"
#include "operations/report.h"

#include "bit7z/bitexception.hpp"
#include "bit7z/bitformattable.hpp"
#include "bit7z/compress/tarballwriter.hpp"

#include <limits>
#include <utility>

namespace arcbridge::operations {

namespace {

// compressToFile hands on any volume size but 0; the other operations any but this
// one, which leaves the compressor's own setting (one archive file) in place.
constexpr std::uint64_t kVolumeSizeUnset = std::numeric_limits<std::uint64_t>::max();

enum class VolumeRule { UnlessZero, UnlessUnset };

// The frame shared by the six operations: a compressor with the handle's parameters and
// adapters, handed to the work. Nothing at all happens for a format without a compressor.
template <typename Work>
void compressWith(Session& handle, BitOutFormat format, VolumeRule rule, Work&& work) {
    const std::unique_ptr<bit7z::BitFileCompressor> compressor = createCompressor(handle, format);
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
    configure(*compressor, handle, {Reading::AsMade, Reports::All, PasswordPolicy::None});
    work(*compressor);
}

// The frame for the operations that report a wrapper failure with code -1 and the given path.
template <typename Work>
void compressReporting(Session& handle, BitOutFormat format, const std::wstring& path, Work&& work) {
    runReporting(handle, Member::CompressTo, path,
                 [&] { compressWith(handle, format, VolumeRule::UnlessUnset, std::forward<Work>(work)); });
}

// The frame of the re-writes of an archive held in memory. They read it with the extraction
// password, or one the host gives when asked, as an extraction would: the compression password
// is the new archive's only. While it decodes, the host's Progress callback sees the start of
// the run and may stop it.
template <typename Work>
void rewriteReporting(Session& handle, BitOutFormat format, const std::wstring& path, Work&& work) {
    compressReporting(handle, format, path, [&](bit7z::BitFileCompressor& compressor) {
        bit7z::BitExtractor source(compressor.library(), compressor.compressionFormat());
        configure(source, handle, {Reading::AsMade, Reports::None, PasswordPolicy::StoredOrAsk});
        source.setProgressCallback([&handle](std::uint64_t) { return handle.OnProgress(0); });
        work(compressor, source);
    });
}

bool acceptsPassword(const bit7z::BitInOutFormat& format) {
    return bit7z::BitFormatTable::has(format.value(), bit7z::BitFormatTable::Password);
}

}  // namespace

std::unique_ptr<bit7z::BitFileCompressor> createCompressor(Session& session, BitOutFormat format) {
    const bit7z::BitInOutFormat* descriptor = creatableFormat(format);
    if (descriptor == nullptr) {
        return nullptr;
    }
    auto compressor = std::make_unique<bit7z::BitFileCompressor>(*session.library, *descriptor);
    const bool storesOnly = format == BitOutFormat::Wim || format == BitOutFormat::Tar;
    compressor->setCompressionLevel(storesOnly ? bit7z::BitCompressionLevel::None : session.compressionLevel);
    if (!acceptsPassword(*descriptor)) {
        return compressor;
    }
    if (session.saveCreateTime) {
        compressor->setProperty(L"tc", L"on");
    }
    if (!session.compressPassword.empty()) {
        compressor->setPassword(session.compressPassword,
                                session.cryptHeaders && descriptor->supportsHeaderEncryption());
    }
    return compressor;
}

void compressToFile(Session& session, const std::vector<std::wstring>& paths, const std::wstring& archive,
                    BitOutFormat format) {
    runReporting(session, Member::Compress, archive, [&] {
        compressWith(session, format, VolumeRule::UnlessZero, [&](bit7z::BitFileCompressor& compressor) {
            if (session.tarballs && session.volumeSize == 0 &&
                bit7z::compress::namesTarball(archive, compressor.compressionFormat())) {
                // The tar makes the callbacks; the compression of the stream only gives its level.
                const std::unique_ptr<bit7z::BitFileCompressor> tar = createCompressor(session, BitOutFormat::Tar);
                tar->setInputNaming(session.inputNaming);
                tar->setKeepGoing(session.skipUnreadable);
                configure(*tar, session, {Reading::AsMade, Reports::All, PasswordPolicy::None});
                bit7z::compress::compressTarball(*tar, compressor, paths, archive);
                return;
            }
            compressor.compress(paths, archive);
        });
    });
}

void compressToStream(Session& session, const std::vector<std::wstring>& paths, std::ostream& output,
                      BitOutFormat format) {
    compressReporting(session, format, {},
                      [&](bit7z::BitFileCompressor& compressor) { compressor.compress(paths, output); });
}

void compressBuffer(Session& session, const std::vector<unsigned char>& input, std::vector<unsigned char>& output,
                    BitOutFormat format) {
    rewriteReporting(session, format, {}, [&](bit7z::BitFileCompressor& compressor, const bit7z::BitExtractor& source) {
        compressor.compress(input, output, &source);
    });
}

void compressBufferToFile(Session& session, const std::vector<unsigned char>& input, const std::wstring& archive,
                          BitOutFormat format) {
    rewriteReporting(session, format, archive,
                     [&](bit7z::BitFileCompressor& compressor, const bit7z::BitExtractor& source) {
                         compressor.compress(input, archive, &source);
                     });
}

void compressFileList(Session& session, const std::vector<std::wstring>& files, const std::wstring& archive,
                      const BitOutFormat& format) {
    runReporting(session, Member::CompressFiles, archive, [&] {
        compressWith(session, format, VolumeRule::UnlessUnset,
                     [&](bit7z::BitFileCompressor& compressor) { compressor.compressFiles(files, archive); });
    });
}

void compressFolder(Session& session, const std::wstring& folder, const std::wstring& archive,
                    const BitOutFormat& format, const std::wstring& filter) {
    compressReporting(session, format, folder, [&](bit7z::BitFileCompressor& compressor) {
        compressor.compressDirectory(folder, archive, filter);
    });
}

}  // namespace arcbridge::operations
