// Constructs a facade three times while the engine folder given as argument (the first place
// the engine is looked for) holds a file that is no library, a library without the entry
// point, and the engine.
// Prints one line per construction, and whether the first one set the application folder.
#include "interface/Bit7zDelegate.h"
#include "session/process_settings.h"

#include "bit7z/bitexception.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

void construct(const char* stage) {
    try {
        Bit7zDelegate delegate(L"probe-app", Bit7ZHandleType::HandleBit7z);
        std::printf("%s: bound %s\n", stage, delegate.get7zLib() != nullptr ? "yes" : "no");
    } catch (const bit7z::BitException& error) {
        std::printf("%s: %s\n", stage, error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: binding_probe folder fake-engine engine\n");
        return 2;
    }
    const fs::path link = fs::path(argv[1]) / "7z.so";
    std::fclose(std::fopen(link.c_str(), "w"));
    construct("unloadable");
    fs::remove(link);
    // A failed construction has still set the name.
    std::printf("app folder: %s\n", appFolderName() == L"probe-app" ? "set" : "unset");
    fs::create_symlink(argv[2], link);
    construct("no entry point");
    fs::remove(link);
    fs::create_symlink(argv[3], link);
    construct("present");
    return 0;
}
