#include "bit7z/bitstagingfolder.hpp"

#include "bit7z/archive/checkedoutput.hpp"

namespace bit7z {

BitStagingFolder::BitStagingFolder(const std::wstring& outDir)
    : output_(std::make_unique<archive::CheckedOutput>(outDir)) {}

BitStagingFolder::~BitStagingFolder() = default;

const std::wstring& BitStagingFolder::path() const noexcept { return output_->stagingPath(); }

}  // namespace bit7z
