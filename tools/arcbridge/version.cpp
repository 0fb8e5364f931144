#include "version.h"

#include <arcbridge/interface/Bit7zDelegate.h>

#include <arcbridge/version.h>

#include <cstdint>
#include <dlfcn.h>
#include <exception>
#include <link.h>
#include <string_view>

namespace cli {

namespace {

// The engine's PROPVARIANT as far as a 32-bit unsigned value needs it.
struct EngineValue {
    std::uint16_t type = 0;  // VT_EMPTY
    std::uint16_t reserved[3] = {};
    std::uint64_t value = 0;
};
static_assert(sizeof(EngineValue) == 16);
constexpr std::uint16_t kTypeUInt32 = 19;  // VT_UI4
constexpr std::uint32_t kModuleVersion = 1;  // the module property that holds major << 16 | minor
using GetModuleProp = std::int32_t (*)(std::uint32_t, EngineValue*);

// The path of the engine that the library loaded (by whatever path it found it), or empty.
std::string loadedEnginePath() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.size() >= 6 && name.substr(name.size() - 6) == "/7z.so") {
                *static_cast<std::string*>(data) = name;
                return 1;
            }
            return 0;
        },
        &found);
    return found;
}

// The engine the library bound, asked for its version through its GetModuleProp export.
std::string engineLine() {
    try {
        // Binding happens here exactly as for any operation, so the line shows the engine
        // that the tool's operations use.
        const Bit7zDelegate facade(L"arcbridge", Bit7ZHandleType::HandleBit7z);
    } catch (const std::exception& failure) {
        return std::string("engine not available: ") + failure.what();
    }
    // Already loaded by the library: no second copy is loaded.
    const std::string path = loadedEnginePath();
    void* engine = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (engine == nullptr) {
        return "engine 7-Zip (version unknown)";
    }
    std::string line = "engine 7-Zip";
    const auto query = reinterpret_cast<GetModuleProp>(dlsym(engine, "GetModuleProp"));
    EngineValue version;
    if (query != nullptr && query(kModuleVersion, &version) == 0 && version.type == kTypeUInt32) {
        const auto packed = static_cast<std::uint32_t>(version.value);
        const unsigned minor = packed & 0xFFFF;
        line += " " + std::to_string(packed >> 16) + "." + (minor < 10 ? "0" : "") + std::to_string(minor);
    } else {
        line += " (version unknown)";
    }
    link_map* map = nullptr;
    if (dlinfo(engine, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) {
        line += std::string(" (") + map->l_name + ")";
    }
    dlclose(engine);
    return line;
}

}  // namespace

std::string versionText() {
    // The tool's version is that of the headers it was built with, the library's that of the
    // one loaded: they differ when the library was upgraded apart from the tool.
    return "arcbridge " ARCBRIDGE_VERSION_STRING "\nlibrary ArcBridge " + std::string(arcbridge_version()) + "\n" +
           engineLine();
}

}  // namespace cli
