// A fresh hidden folder inside an output folder, for output that must not meet the folder's
// files under its own name: on the same file system, a move out of it is a rename. It is
// removed, with whatever it still holds, when this object goes.
#pragma once

#include <memory>
#include <string>

namespace bit7z {

namespace archive {
class CheckedOutput;
}  // namespace archive

class BitStagingFolder {
public:
    // Creates the output folder when missing, and the hidden folder in it; throws BitException
    // when it cannot.
    explicit BitStagingFolder(const std::wstring& outDir);
    BitStagingFolder(const BitStagingFolder&) = delete;
    BitStagingFolder& operator=(const BitStagingFolder&) = delete;
    ~BitStagingFolder();

    // The hidden folder, without a trailing "/".
    const std::wstring& path() const noexcept;

private:
    std::unique_ptr<archive::CheckedOutput> output_;
};

}  // namespace bit7z
