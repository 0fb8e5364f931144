#include "operations/extraction.h"

#include "platform/folders.h"

void arcbridge::operations::applyDefaultOutputFolder(std::wstring& outDir) {
    if (outDir.empty()) {
        outDir = platform::desktopFolder();
    }
}
