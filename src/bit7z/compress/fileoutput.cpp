// One archive file, written through a temporary file beside it. A file named as the first
// volume of a set is a set of one: the later volumes of an older set go when it is in place.
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/compress/tempfile.hpp"
#include "bit7z/streams/fileoutstream.hpp"
#include "bit7z/volumenames.hpp"

namespace bit7z::compress {

namespace {

class FileTarget final : public OutputTarget {
public:
    FileTarget(const std::string& path, WrittenCheck check)
        : path_(path), check_(std::move(check)), file_(path), stream_(streams::FileOutStream::adopt(file_.writer())) {}

    engine::IOutStream* stream() const noexcept override { return stream_.get(); }
    void commit() override {
        if (const engine::HRESULT result = finishFile(*stream_); result != engine::S_OK) {
            throw compressionError(result);
        }
        if (check_) {
            check_(file_.path());
        }
        file_.commit();
        if (namesFirstVolume(path_)) {
            removeVolumesFrom(setOfFirstVolume(path_), 2);
        }
    }

private:
    std::string path_;
    WrittenCheck check_;
    TempFile file_;
    engine::ComPtr<streams::FileOutStream> stream_;
};

}  // namespace

std::unique_ptr<OutputTarget> makeFileTarget(const std::string& path, WrittenCheck check) {
    return std::make_unique<FileTarget>(path, std::move(check));
}

}  // namespace bit7z::compress
