#include "bit7z/archive/checkedoutput.hpp"

#include "platform/files.h"
#include "platform/utf8.h"

namespace bit7z::archive {

CheckedOutput::CheckedOutput(const std::wstring& outDir)
    : output_(outDir), stagingName_(output_.makePrivateFolder(".arcbridge-")),
      stagingPath_(outDir + L'/' + arcbridge::platform::fromUtf8(stagingName_)) {}

CheckedOutput::~CheckedOutput() { arcbridge::platform::removeTree(stagingPath_); }

std::optional<BitSkippedItems> CheckedOutput::moveIntoPlace(const OverwriteQuestion& question) {
    return output_.moveInFrom(stagingName_, question);
}

}  // namespace bit7z::archive
