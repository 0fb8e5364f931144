// Extraction of arbitrary bytes through the facade: into a map, into a folder and
// interactively into two folders. Nothing may land outside the output folders, no link may be
// created, and a failure is reported at most once per operation. The first byte chooses the
// archive's name, so the extension rules and the staged flows are reached too.
#include "fuzz/support.h"
#include "interface/Bit7zDelegate.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::uint64_t kOutputCap = 64ULL << 20;

struct Watch {
    std::uint64_t total = 0;
    int exceptions = 0;
};

void install(Bit7zDelegate& facade, Watch& watch) {
    facade.SetTotalSizeCallback([&watch](std::uint64_t total) { watch.total = total; });
    // A small archive may expand without bound: stop past the cap, as a host would.
    facade.SetProgressCallback([&watch](double fraction) {
        return static_cast<double>(watch.total) * fraction < static_cast<double>(kOutputCap);
    });
    facade.SetExceptionCallback([&watch](std::int32_t, const std::wstring&, std::wstring) { ++watch.exceptions; });
    facade.SetFileNameExCallback(
        [](ExtractItemData item) { return static_cast<std::int32_t>(item.filePath.size() % 4); });
    facade.SetFilePasswordCallback([](bool, const std::wstring&) { return std::wstring(); });
}

void requireOneReportAtMost(const Watch& watch, const char* operation) {
    if (watch.exceptions > 1) {
        fuzz::finding(std::string("more than one failure report from ") + operation);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<const char*, 10> names = {"in.7z", "in.zip", "in.tar", "in.gz",  "in.bz2",
                                                      "in.xz", "in.iso", "in.dmg", "in.wim", "in.tgz"};
    static const bool environment = [] {
        // The staged flows stage under the cache folder: keep that inside the scratch folder.
        setenv("XDG_CACHE_HOME", (fuzz::scratch() / "cache").c_str(), 1);
        setenv("HOME", fuzz::scratch().c_str(), 1);
        return true;
    }();
    (void)environment;
    if (size == 0) {
        return 0;
    }
    const fuzz::fs::path& root = fuzz::scratch();
    const char* name = names[data[0] % names.size()];
    const fuzz::fs::path archive = root / name;
    fuzz::writeInput(archive, data + 1, size - 1);
    fuzz::fs::create_directories(root / "out");
    fuzz::fs::create_directories(root / "alt");

    Bit7zDelegate facade(L"fuzz", Bit7ZHandleType::HandleBit7z);
    {
        Watch watch;
        install(facade, watch);
        std::map<std::wstring, std::vector<unsigned char>> entries;
        facade.Extract(fuzz::wide(archive), entries);
        requireOneReportAtMost(watch, "the map extraction");
    }
    {
        Watch watch;
        install(facade, watch);
        facade.Extract(fuzz::wide(archive), fuzz::wide(root / "out"));
        requireOneReportAtMost(watch, "the folder extraction");
    }
    {
        Watch watch;
        install(facade, watch);
        facade.Extractex(fuzz::wide(archive), fuzz::wide(root / "out"), fuzz::wide(root / "alt"));
        requireOneReportAtMost(watch, "the interactive extraction");
    }
    fuzz::requireOnly(root, {name, "out", "alt", "cache"});
    fuzz::requireNoLinks(root / "out");
    fuzz::requireNoLinks(root / "alt");
    fuzz::clearFolder(root / "out");
    fuzz::clearFolder(root / "alt");
    fuzz::clearFolder(root / "cache");
    std::error_code ignored;
    fuzz::fs::remove(archive, ignored);
    return 0;
}
