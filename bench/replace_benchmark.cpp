// CFileManger::Replace_s on texts of 10,000,000 code units, one call per iteration (the copy of
// the input is made outside the timing). The cases cover the paths of the rewriting: one pass
// over many occurrences, a cascade in which every replacement forms the next occurrence, a
// rewriting that does not shrink the text and runs into the step limit, and a long search text
// that almost occurs everywhere.
#include "catalogue/CFileManger.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kUnits = 10'000'000;

std::wstring paths() {
    std::wstring text;
    text.reserve(kUnits);
    while (text.size() + 16 <= kUnits) {
        text += L"folder/sub/file/";
    }
    return text;
}

std::wstring nested() { return std::wstring(kUnits / 2, L'a') + std::wstring(kUnits / 2, L'b'); }

void replace(benchmark::State& state, const std::wstring& input, const std::wstring& search,
             const std::wstring& replacement) {
    std::size_t length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::wstring text = input;
        state.ResumeTiming();
        CFileManger::Replace_s(text, search, replacement);
        length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["result_units"] = static_cast<double>(length);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::wstring slashes = paths();
    const std::wstring cascade = nested();
    const std::wstring longSearch = std::wstring(999, L'a') + L'b';
    benchmark::RegisterBenchmark("replace/slashes", replace, slashes, L"/", L"\\")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replace/shrinking_cascade", replace, cascade, L"ab", L"")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replace/shrinking_by_one", replace, cascade, L"ab", L"b")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replace/step_limit", replace, cascade, L"ab", L"ba")->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replace/long_search", replace, std::wstring(kUnits, L'a'), longSearch, L"")
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
