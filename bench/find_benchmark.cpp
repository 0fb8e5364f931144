// CFileManger::find over a catalogue of 1,000,000 entries, in entries searched per second.
// The catalogue is the archive given with --archive=PATH (bench/run passes its 1,000,000-entry
// zip), or else the same layout built in memory: folders dNN\eNN\ holding files fNN.txt.
#include "catalogue/CFileManger.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 100;  // top-level folders, each with kFolders sub-folders
constexpr int kFiles = 100;  // files in each sub-folder: 1,000,000 in all

// Holds for 0 to 99 only: 7 gives 07 and 42 gives 42, but 100 would turn its first digit into the
// character after 9.
std::wstring twoDigits(int number) {
    return std::wstring{static_cast<wchar_t>(L'0' + number / 10), static_cast<wchar_t>(L'0' + number % 10)};
}

FileInfo entry(std::uint32_t index, const std::wstring& folderPath, const std::wstring& name, bool isDir) {
    FileInfo info;
    info.index = index;
    info.name = name;
    info.isDir = isDir;
    info.folderPath = folderPath;
    info.fullPath = folderPath == L"\\" ? name : folderPath + name;
    if (isDir) {
        info.fullPath += L'\\';
    } else {
        info.extension = L"txt";
        info.size = 16;
    }
    return info;
}

// Adds each folder ahead of its contents and numbers entries without gaps, which the counting loop
// in load depends on. The total is 100 + 10,000 + 1,000,000 = 1,010,100 entries, folders included.
void buildInMemory(CFileManger& catalogue) {
    std::uint32_t index = 0;
    for (int top = 0; top < kFolders; ++top) {
        const std::wstring topName = L"d" + twoDigits(top);
        catalogue.addNode(entry(index++, L"\\", topName, true));
        for (int sub = 0; sub < kFolders; ++sub) {
            const std::wstring subName = L"e" + twoDigits(sub);
            const std::wstring subFolder = topName + L"\\" + subName + L"\\";
            catalogue.addNode(entry(index++, topName + L"\\", subName, true));
            for (int file = 0; file < kFiles; ++file) {
                catalogue.addNode(entry(index++, subFolder, L"f" + twoDigits(file) + L".txt", false));
            }
        }
    }
    catalogue.arrange();
}

// Takes the first matching argument out of argv, since ReportUnrecognizedArguments would otherwise
// reject it. The result is empty when the flag is absent or has no value, and load then builds the
// catalogue in memory.
std::wstring archiveArgument(int& argc, char** argv) {
    constexpr const char* flag = "--archive=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            std::wstring path = std::filesystem::path(argv[i] + std::strlen(flag)).wstring();
            // Moves the later arguments down one place: with argc 3 and the flag at 1, argv[2]
            // moves to argv[1] and argc becomes 2.
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            return path;
        }
    }
    return {};
}

struct Catalogue {
    CFileManger manager{L"arcbridge-bench"};
    std::int64_t entries = 0;
};

// The benchmarks are registered before main runs and receive only their captured arguments, so
// they reach the catalogue that load filled through this shared static.
Catalogue& catalogue() {
    static Catalogue loaded;
    return loaded;
}

void load(const std::wstring& archive) {
    Catalogue& target = catalogue();
    target.manager.setRunState(true);
    if (archive.empty()) {
        buildInMemory(target.manager);
    } else {
        target.manager.Cread(archive, CFileManger::getFileType_s(archive, SignatureFirst, false), nullptr, 1,
                             std::wstring());
    }
    // Counts upwards from index 0 and stops at the first null, so a gap in the numbering would cut
    // the count short and lower the reported rate.
    while (target.manager.getFileInfoForIndex(static_cast<std::uint32_t>(target.entries)) != nullptr) {
        ++target.entries;
    }
}

// Every search text matches in both layouts; a name that is absent costs the same scan.
void searchCatalogue(benchmark::State& state, const wchar_t* text, CFileManger::TypeFind mode) {
    Catalogue& target = catalogue();
    std::vector<FileInfo*> results;
    for (auto _ : state) {
        // Without this the matches of all iterations would pile up and the counter would exceed
        // one search's result. The capacity stays, so later iterations need not grow the vector
        // again.
        results.clear();
        benchmark::DoNotOptimize(target.manager.find(text, mode, false, &results));
    }
    // Turns the rate into entries per second: 10 iterations over the in-memory layout count as
    // 10,101,000 items.
    state.SetItemsProcessed(state.iterations() * target.entries);
    state.counters["matches"] = static_cast<double>(results.size());
}

}  // namespace

BENCHMARK_CAPTURE(searchCatalogue, by_name, L"f42.txt", CFileManger::FindByName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchCatalogue, by_name_absent, L"absent.txt", CFileManger::FindByName)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchCatalogue, by_extension, L".TXT", CFileManger::FindByExtension)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchCatalogue, by_folder, L"d01\\e01", CFileManger::FindByFolder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchCatalogue, by_path, L"d01\\e01\\f42.txt", CFileManger::FindByPath)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the library's own argument check, which ends the program on a flag it does
    // not know.
    const std::wstring archive = archiveArgument(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Loading happens once, outside the timed loops, and must precede the run because the searches
    // use whatever the catalogue then holds.
    load(archive);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
