// One archive file, written through a temporary file beside it.
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/compress/tempfile.hpp"
#include "bit7z/streams/fileoutstream.hpp"

namespace bit7z::compress {

namespace {

class FileTarget final : public OutputTarget {
public:
    explicit FileTarget(const std::string& path)
        : file_(path), stream_(streams::FileOutStream::adopt(file_.takeDescriptor())) {}

    engine::IOutStream* stream() const noexcept override { return stream_.get(); }
    void commit() override {
        if (const engine::HRESULT result = finishFile(*stream_); result != engine::S_OK) {
            throw compressionError(result);
        }
        file_.commit();
    }

private:
    TempFile file_;
    engine::ComPtr<streams::FileOutStream> stream_;
};

}  // namespace

std::unique_ptr<OutputTarget> makeFileTarget(const std::string& path) { return std::make_unique<FileTarget>(path); }

}  // namespace bit7z::compress
