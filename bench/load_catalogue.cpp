// Loads an archive's catalogue (format detection, then Cread with sizes) and nothing else, so
// that bench/run can time the load as a whole process against the engine tool's listing.
// Prints: the archive's items and the peak resident bytes.
#include "catalogue/CFileManger.h"
#include "peak_memory.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    const std::wstring archive = std::filesystem::path(argv[1]).wstring();
    try {
        CFileManger catalogue(L"arcbridge-bench");
        const bit7z::BitInFormat* format = CFileManger::getFileType_s(archive, SignatureFirst, false);
        if (format == nullptr) {
            std::fprintf(stderr, "%s: no supported format\n", argv[1]);
            return 1;
        }
        catalogue.setRunState(true);
        catalogue.Cread(archive, format, nullptr, 1, std::wstring());
        std::printf("items %u peak %llu\n", catalogue.getArchiveInfo().itemCount,
                    static_cast<unsigned long long>(bench::peakResidentBytes()));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failure.what());
        return 1;
    }
    return 0;
}
