// What the wrapper asks of an engine binding beyond what a host sees of it (construction and
// destruction): the engine's archive handlers and its handle. Kept out of the installed
// bit7zlibrary.hpp, so that no host builds against the wrapper's internals.
#pragma once

#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/engine/comptr.hpp"

#include <cstdint>

namespace bit7z {

namespace engine {
struct IInArchive;
struct IOutArchive;
class HandlerRegistry;
}  // namespace engine

class LibraryAccess {
public:
    // A new archive handler of the engine for a format id; throws BitException when the
    // engine has none.
    static engine::ComPtr<engine::IInArchive> createInArchive(const Bit7zLibrary& library, std::uint8_t formatId);
    static engine::ComPtr<engine::IOutArchive> createOutArchive(const Bit7zLibrary& library, std::uint8_t formatId);
    // The engine's handlers with their signatures and extensions (read once, at binding).
    static const engine::HandlerRegistry& handlers(const Bit7zLibrary& library) noexcept;
    // The engine's dlopen handle.
    static void* nativeHandle(const Bit7zLibrary& library) noexcept;
};

}  // namespace bit7z
