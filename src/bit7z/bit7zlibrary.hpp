/// @file
/// The binding of the 7-Zip engine: dlopen of the engine by name and the lookup of its exports.
#pragma once

#include "bitdefines.hpp"
#include "bitformat.hpp"

#include <memory>
#include <string>

namespace bit7z {

/// The engine binding. A host gets the process's one from Bit7zDelegate::get7zLib and passes
/// it to CFileManger::Cread; only construction and destruction cross the library boundary,
/// the engine objects it makes are the wrapper's own business.
class Bit7zLibrary {
public:
    /// Loads the engine: a bare file name from the first folder of LD_LIBRARY_PATH that holds
    /// it, else from the engine's folder found when building, else by the linker's search; a
    /// path as it is.
    /// Throws BitException "Failed to load the 7-zip library" or "Failed to get CreateObject
    /// function", and refuses an engine whose IUnknown layout is not the one declared here.
    /// The first binding of a process sets TZ to ":/etc/localtime" when TZ is unset, which
    /// saves the C library a look at /etc/localtime on each time conversion of the engine and
    /// changes no result. setenv is not safe while another thread reads the environment
    /// (getenv, localtime, mktime, setlocale...): bind the engine (construct the first facade
    /// or catalogue) before starting threads that touch the environment.
    BIT7Z_API explicit Bit7zLibrary(const std::wstring& libraryName = L"7z.so");
    Bit7zLibrary(const Bit7zLibrary&) = delete;
    Bit7zLibrary& operator=(const Bit7zLibrary&) = delete;
    BIT7Z_API ~Bit7zLibrary();

private:
    // The wrapper's own access to the engine (bit7z/libraryaccess.hpp).
    friend class LibraryAccess;

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bit7z
