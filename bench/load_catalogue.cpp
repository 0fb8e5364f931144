// Loads an archive's catalogue (format detection, then Cread with sizes) and nothing else, so
// that bench/run can time the load as a whole process against the engine tool's listing.
// Prints: the archive's items and the peak resident bytes.
#include "catalogue/CFileManger.h"
#include "harness.h"
#include "peak_memory.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    return bench::runOnArchive(argc, argv, [](const std::wstring& archive) {
        CFileManger catalogue(L"arcbridge-bench");
        const bit7z::BitInFormat* format = CFileManger::getFileType_s(archive, SignatureFirst, false);
        if (format == nullptr) {
            std::fprintf(stderr, "no supported format\n");
            return 1;
        }
        catalogue.setRunState(true);
        catalogue.Cread(archive, format, nullptr, 1, std::wstring());
        std::printf("items %u peak %llu\n", catalogue.getArchiveInfo().itemCount,
                    static_cast<unsigned long long>(bench::peakResidentBytes()));
        return 0;
    });
}
