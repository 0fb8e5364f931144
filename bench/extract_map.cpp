// Extracts every file of an archive into the in-memory map through the facade and reports the
// peak resident memory against the bytes unpacked. Prints: files, unpacked bytes, peak bytes.
#include "harness.h"
#include "interface/Bit7zDelegate.h"
#include "peak_memory.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    return bench::runOnArchive(argc, argv, [](const std::wstring& archive) {
        Bit7zDelegate delegate(L"arcbridge-bench", Bit7ZHandleType::HandleBit7z);
        bool failed = false;
        delegate.SetExceptionCallback([&failed](std::int32_t code, const std::wstring&, std::wstring) {
            std::fprintf(stderr, "extraction failed with code %d\n", code);
            failed = true;
        });
        std::map<std::wstring, std::vector<unsigned char>> files;
        delegate.Extract(archive, files);
        if (failed) {
            return 1;
        }
        unsigned long long unpacked = 0;
        for (const auto& [path, bytes] : files) {
            unpacked += bytes.size();
        }
        std::printf("files %zu unpacked %llu peak %llu\n", files.size(), unpacked,
                    static_cast<unsigned long long>(bench::peakResidentBytes()));
        return 0;
    });
}
