// CFileManger::getFileType_s in SignatureFirst mode on files in the page cache, one call per
// iteration. The files cover the probe paths: a leading signature, the ISO 9660 descriptor
// further in, and content that matches nothing, so that every probe runs.
#include "catalogue/CFileManger.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Set once by main before a sample is written: with an empty path, writeSample would place its
// files in the working directory.
std::filesystem::path& folder() {
    static std::filesystem::path made;
    return made;
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement, before
// detection can open it.
std::wstring writeSample(const std::string& name, std::vector<char> bytes) {
    const std::filesystem::path path = folder() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.wstring();
}

// Needs offset + prefix.size() <= size, as copy writes past the end unchecked. The ISO sample ends
// its prefix at 0x8001 + 6 = 32775, well within 1 << 20.
std::vector<char> withPrefix(std::size_t size, std::size_t offset, const std::string& prefix) {
    std::vector<char> bytes(size, '\0');
    prefix.copy(bytes.data() + offset, prefix.size());
    return bytes;
}

// The fixed seed repeats the same bytes on each run; size must be at least 1 for the write to
// bytes[0].
std::vector<char> noise(std::size_t size) {
    std::mt19937 generator(7);
    std::vector<char> bytes(size);
    for (char& byte : bytes) {
        byte = static_cast<char>(generator() & 0x7F);
    }
    bytes[0] = 'q';  // starts no leading signature
    return bytes;
}

void detect(benchmark::State& state, const std::wstring& path) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CFileManger::getFileType_s(path, SignatureFirst, false));
    }
    // One untimed call records 1 or 0, showing whether the sample took the path its name promises.
    state.counters["found"] = CFileManger::getFileType_s(path, SignatureFirst, false) != nullptr ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "arcbridge-detect-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    folder() = pattern;
    benchmark::RegisterBenchmark("detect/zip", detect, writeSample("a.zip", withPrefix(1 << 20, 0, "PK\x03\x04")));
    benchmark::RegisterBenchmark("detect/7z", detect,
                                 writeSample("a.7z", withPrefix(1 << 20, 0, "7z\xBC\xAF\x27\x1C")));
    benchmark::RegisterBenchmark("detect/iso", detect, writeSample("a.iso", withPrefix(1 << 20, 0x8001, "CD001\x01")));
    benchmark::RegisterBenchmark("detect/unknown", detect, writeSample("a.dat", noise(1 << 20)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder());
    return 0;
}
