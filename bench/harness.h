// The frame of the whole-process harnesses: one archive argument, failures on standard error.
#pragma once

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace bench {

// Runs work on the archive named by the only argument; exit status 2 for bad usage, 1 for a
// failure (an exception is printed), else what work returns.
template <typename Work>
int runOnArchive(int argc, char** argv, Work work) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARCHIVE\n", argv[0]);
        return 2;
    }
    try {
        return work(std::filesystem::path(argv[1]).wstring());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[1], failure.what());
    }
    return 1;
}

}  // namespace bench
