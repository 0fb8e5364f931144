#include "bit7z/archive/foldertarget.hpp"

#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/filetime.hpp"
#include "bit7z/engine/propids.hpp"

#include <sys/stat.h>

namespace bit7z::archive {

using namespace engine;

namespace {

timespec toTimespec(FILETIME time) {
    const std::int64_t ticks = unixTicksOf(time);
    std::int64_t seconds = ticks / kFileTimeTicksPerSecond;
    std::int64_t rest = ticks % kFileTimeTicksPerSecond;
    if (rest < 0) {
        --seconds;
        rest += kFileTimeTicksPerSecond;
    }
    return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

}  // namespace

FolderTarget::FolderTarget(IInArchive& archive, const std::wstring& outDir, const std::wstring& archivePath,
                           const OverwriteCallback& ask)
    : archive_(archive), folder_(outDir), question_(ask, outDir), unnamed_(unnamedItemName(archivePath)) {}

template <class Step>
bool FolderTarget::creating(const std::vector<std::string>& components, Step&& step) {
    try {
        step();
        return true;
    } catch (const BitException& failure) {
        if (!isEntryFailure(failure)) {
            writeFailed_ = true;
            throw;
        }
        if (!skipped_) {
            skipped_ = skippedEntry(failure, components);
        }
        return false;
    } catch (const ExtractionCancelled&) {
        throw;
    } catch (...) {
        writeFailed_ = true;
        throw;
    }
}

int FolderTarget::createFile(std::vector<std::string>& components) {
    if (question_) {
        const int parent = folder_.parentOf(components);
        if (holdsNonFolder(parent, components.back())) {
            std::optional<std::string> name = question_.nameFor(parent, components);
            if (!name) {
                return -1;
            }
            components.back() = std::move(*name);
        }
    }
    return folder_.createFile(components);
}

ComPtr<ISequentialOutStream> FolderTarget::open(std::uint32_t index) {
    std::wstring path = itemRawPath(archive_, index);
    std::vector<std::string> components = safeComponents(path.empty() ? unnamed_ : path);
    if (components.empty()) {
        return {};
    }
    if (itemIsDir(archive_, index)) {
        if (!creating(components, [&] { folder_.makeFolder(components); })) {
            return {};
        }
        if (const auto modified = itemModificationTime(archive_, index)) {
            folderTimes_.emplace_back(std::move(components), toTimespec(*modified));
        }
        return {};
    }
    int fd = -1;
    if (!creating(components, [&] { fd = createFile(components); }) || fd < 0) {
        return {};
    }
    file_ = streams::FileOutStream::adopt(arcbridge::platform::Descriptor(fd));
    filePath_ = std::move(components);
    return file_;
}

void FolderTarget::close(std::uint32_t index, bool ok) {
    const ComPtr<streams::FileOutStream> file = std::move(file_);
    if (!file) {
        return;
    }
    std::vector<std::string> path = std::move(filePath_);
    if (!ok) {
        damaged_.push_back(std::move(path));
    }
    HRESULT result = file->flush();
    const int fd = file->descriptor();
    if (result == S_OK) {
        if (const auto modified = itemModificationTime(archive_, index)) {
            const timespec times[2] = {{0, UTIME_OMIT}, toTimespec(*modified)};
            ::futimens(fd, times);
        }
        const std::uint64_t attributes = readProperty(archive_, index, kpidAttrib).toUInt64();
        if ((attributes & kAttribUnixExtension) != 0 && S_ISREG((attributes >> 16) & S_IFMT)) {
            ::fchmod(fd, static_cast<mode_t>((attributes >> 16) & 0777));
        }
    }
    const HRESULT closed = file->close();
    result = result != S_OK ? result : closed;
    if (result != S_OK) {
        writeFailed_ = true;
        throw BitException("Failed to write the output file", makeHresultCode(result));
    }
}

void FolderTarget::finish() {
    for (auto it = folderTimes_.rbegin(); it != folderTimes_.rend(); ++it) {
        folder_.setFolderTime(it->first, it->second);
    }
}

bool FolderTarget::writeFailed() const noexcept { return writeFailed_ || (file_ && file_->failed()); }

void FolderTarget::throwIfSkipped() const {
    if (skipped_) {
        throw *skipped_;
    }
}

void FolderTarget::dropUnsound() {
    if (file_) {
        file_->close();
        file_ = {};
        damaged_.push_back(std::move(filePath_));
    }
    for (const auto& path : damaged_) {
        folder_.removeFile(path);
    }
    damaged_.clear();
}

}  // namespace bit7z::archive
