// Volumes name.001, name.002 ...: one continuous stream cut at every volume size, each volume
// a temporary file until the whole set is complete.
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/compress/tempfile.hpp"
#include "bit7z/compress/tempname.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/streams/fileoutstream.hpp"
#include "bit7z/streams/seek.hpp"
#include "bit7z/volumenames.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

namespace bit7z::compress {

namespace {

class VolumeOutStream final : public engine::ComObject<engine::IOutStream> {
public:
    // What killed writers of the set left is removed at once, in one pass over the folder: one
    // per volume would make the time grow with the square of their count.
    VolumeOutStream(std::string path, std::uint64_t volumeSize) : path_(std::move(path)), volumeSize_(volumeSize) {
        const auto slash = path_.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
        const std::string set = slash == std::string::npos ? path_ : path_.substr(slash + 1);
        removeLeftovers(folder, [&](const std::string& name) {
            const std::string stem = TempNames::stemIn(name);
            return namesVolumeOf(stem, set) && TempNames(stem, NAME_MAX).matches(name);
        });
    }

    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override {
        if (processed != nullptr) {
            *processed = 0;
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::uint32_t done = 0;
        while (done < size) {
            const std::uint64_t offset = position_ % volumeSize_;
            const auto part = static_cast<std::uint32_t>(std::min<std::uint64_t>(size - done, volumeSize_ - offset));
            std::uint32_t written = 0;
            engine::HRESULT result = select(static_cast<std::size_t>(position_ / volumeSize_));
            if (result == engine::S_OK) {
                // Needed for every part, since Seek() moves only position_, and a volume taken up
                // again starts at offset 0.
                result = current_->stream->Seek(static_cast<std::int64_t>(offset), engine::kSeekSet, nullptr);
            }
            if (result == engine::S_OK) {
                result = current_->stream->Write(bytes + done, part, &written);
            }
            // Counted before the result is checked, so that position_ and *processed include what
            // a failed write still stored. A short write simply goes round the loop again.
            done += written;
            position_ += written;
            end_ = std::max(end_, position_);
            if (processed != nullptr) {
                *processed = done;
            }
            if (result != engine::S_OK) {
                return result;
            }
        }
        return engine::S_OK;
    }

    engine::HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) noexcept override {
        // No volume is touched here; the next Write() selects the one that the position falls in.
        return streams::seekStream(offset, origin, end_, position_, newPosition);
    }

    engine::HRESULT SetSize(std::uint64_t size) noexcept override {
        // Rounds up: 250 bytes at size 100 make 3 volumes of 100, 100 and 50 bytes. Size 0 makes
        // none.
        const std::size_t count = static_cast<std::size_t>((size + volumeSize_ - 1) / volumeSize_);
        for (std::size_t index = 0; index < count; ++index) {
            const std::uint64_t length = std::min(volumeSize_, size - index * volumeSize_);
            engine::HRESULT result = select(index);
            if (result == engine::S_OK) {
                result = current_->stream->SetSize(length);
            }
            if (result != engine::S_OK) {
                return result;
            }
        }
        if (volumes_.size() > count) {
            // The open volume may be among those dropped, and current_ must not keep an index past
            // the end. Dropping a TempFile deletes its file.
            if (const engine::HRESULT result = leaveCurrent(); result != engine::S_OK) {
                return result;
            }
            volumes_.resize(count);
        }
        end_ = size;
        return engine::S_OK;
    }

    // Closes the volume being written, renames every volume to its final name, and removes
    // the volumes of an older set past the new one's last.
    void commit() {
        // Earlier volumes were finished when select() left them; only the open one may still hold
        // buffered data, which must be on disk before the renames.
        if (const engine::HRESULT result = leaveCurrent(); result != engine::S_OK) {
            throw compressionError(result);
        }
        for (auto& volume : volumes_) {
            volume->commit();
        }
        // File numbers start at 1, so after 3 volumes the removal starts at .004. It comes last,
        // when the new set already has its names.
        removeVolumesFrom(path_, volumes_.size() + 1);
    }

private:
    struct Current {
        std::size_t index;
        engine::ComPtr<streams::FileOutStream> stream;
    };

    // Only the volume being written stays open, so that a long set needs one descriptor; the
    // set is kept from other writers by the lock of its first volume alone.
    engine::HRESULT select(std::size_t index) noexcept {
        if (current_ && current_->index == index) {
            return engine::S_OK;
        }
        if (const engine::HRESULT result = leaveCurrent(); result != engine::S_OK) {
            return result;
        }
        try {
            while (volumes_.size() <= index) {
                volumes_.push_back(
                    std::make_unique<TempFile>(volumeName(path_, volumes_.size() + 1), false, volumes_.empty()));
                if (volumes_.size() <= index) {
                    volumes_.back()->suspend();
                }
            }
            current_ = Current{index, streams::FileOutStream::adopt(volumes_[index]->writer())};
        } catch (const std::system_error& error) {
            return engine::hresultFromErrno(error.code().value());
        } catch (...) {
            return engine::E_OUTOFMEMORY;
        }
        return engine::S_OK;
    }

    engine::HRESULT leaveCurrent() noexcept {
        if (!current_) {
            return engine::S_OK;
        }
        // The stream is closed before suspend(): both descriptors share one lock, which ends only
        // when the last of them is closed.
        const engine::HRESULT result = finishFile(*current_->stream);
        volumes_[current_->index]->suspend();
        // Done even after a failure, so the volume is not finished twice; the error is returned
        // once.
        current_.reset();
        return result;
    }

    std::string path_;
    std::uint64_t volumeSize_;
    std::vector<std::unique_ptr<TempFile>> volumes_;
    // Declared after volumes_ and so destroyed first: the stream is closed before the temporary
    // files are deleted.
    std::optional<Current> current_;
    std::uint64_t position_ = 0;
    // The highest position written, or the size set last; seeks from the end count from here.
    std::uint64_t end_ = 0;
};

// Uncommitted volumes are deleted when the last reference to the stream goes, so the engine must
// have released its own by then.
class VolumeTarget final : public OutputTarget {
public:
    VolumeTarget(const std::string& path, std::uint64_t volumeSize)
        : volumes_(engine::makeComObject<VolumeOutStream>(path, volumeSize)) {}

    engine::IOutStream* stream() const noexcept override { return volumes_.get(); }
    void commit() override { volumes_->commit(); }

private:
    engine::ComPtr<VolumeOutStream> volumes_;
};

}  // namespace

std::unique_ptr<OutputTarget> makeVolumeTarget(const std::string& path, std::uint64_t volumeSize) {
    return std::make_unique<VolumeTarget>(path, volumeSize);
}

}  // namespace bit7z::compress
