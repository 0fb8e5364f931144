#include "bit7z/compress/oldarchive.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/volumenames.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bit7z::compress {

namespace {

constexpr char kCannotUpdate[] = "Cannot update the existing archive";

bool exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// 0 when the user may write the archive, else the system's reason. A process that the modes
// do not bind (root) still takes a file that no one may write for read-only, as the engine's
// tool does.
int writeRefusal(const std::string& path) {
    // AT_EACCESS tests the effective user, the one a later open is judged by; plain access() would
    // test the real one.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    struct stat status {};
    // Root passes the test above even for mode 0444, so the bits decide: 0444 & 0222 is 0, which
    // gives EACCES.
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0 ? EACCES : 0;
}

[[noreturn]] void throwVolumeSet() {
    throw BitException(std::string(kCannotUpdate) + ": an archive split into volumes cannot be updated",
                       make_error_code(BitError::UnsupportedOperation));
}

void checkWritable(const std::string& path) {
    if (const int refusal = writeRefusal(path); refusal != 0) {
        throw BitException::withDescription(kCannotUpdate, std::error_code(refusal, std::system_category()));
    }
}

}  // namespace

Standing standingAt(const std::string& path, bool writesVolumes) {
    const std::string nextPiece = nextSplitPiece(path);
    if ((namesFirstVolume(path) && exists(path)) || (writesVolumes && exists(volumeName(path, 1))) ||
        (!nextPiece.empty() && exists(path) && exists(nextPiece))) {
        return Standing::VolumeSet;
    }
    return exists(path) ? Standing::File : Standing::Nothing;
}

void checkUpdatable(const BitFileCompressor& compressor, const std::string& path, Standing standing) {
    if (compressor.updateMode() == UpdateMode::None) {
        throw BitException::withDescription(kCannotUpdate, make_error_code(BitError::WrongUpdateMode));
    }
    if (standing == Standing::VolumeSet) {
        throwVolumeSet();
    }
    if (!compressor.compressionFormat().hasMultipleItems()) {
        throw BitException::withDescription(kCannotUpdate, make_error_code(BitError::UnsupportedOperation));
    }
    checkWritable(path);
}

void checkEditable(const std::string& path) {
    if (standingAt(path, false) == Standing::VolumeSet) {
        throwVolumeSet();
    }
    checkWritable(path);
}

// Position i holds the path of engine index i, the order planUpdate() needs to derive old indexes.
std::vector<std::wstring> entryPaths(const BitInputArchive& archive) {
    const std::uint32_t count = archive.itemsCount();
    std::vector<std::wstring> paths;
    paths.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        paths.push_back(archive.itemProperty(index, engine::kpidPath).toString());
    }
    return paths;
}

engine::ComPtr<engine::IOutArchive> updaterOf(const BitInputArchive& archive) {
    auto updater = engine::ComPtr<engine::IInArchive>::share(&archive.nativeArchive()).query<engine::IOutArchive>();
    if (!updater) {
        throw BitException::withDescription(kCannotUpdate, make_error_code(BitError::UnsupportedOperation));
    }
    return updater;
}

}  // namespace bit7z::compress
