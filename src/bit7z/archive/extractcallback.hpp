// One run of the engine's extraction (or test) over an opened archive, with the handler's
// callbacks; the data of each item go where an ExtractTarget says.
#pragma once

#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace bit7z::archive {

class ExtractTarget {
public:
    ExtractTarget() = default;
    ExtractTarget(const ExtractTarget&) = delete;
    ExtractTarget& operator=(const ExtractTarget&) = delete;
    virtual ~ExtractTarget() = default;

    // Where the item's data go; null lets the engine decode them into nothing.
    virtual engine::ComPtr<engine::ISequentialOutStream> open(std::uint32_t index) = 0;
    // The engine is done with the item; ok is false when its data are damaged.
    virtual void close(std::uint32_t /*index*/, bool /*ok*/) {}
    // Every item is done and the engine succeeded.
    virtual void finish() {}
};

// archiveSize: the size of the archive's stream, the total reported when the handler announces
// none. indices: sorted, without duplicates; empty means every item. target null: test only.
// Throws the exception a callback raised, or BitException with failureText and the engine's
// result (an HRESULT, or the first failed item's operation result); when memory ran out the
// text says so, and for damaged data it names the first damaged item ("Failed to extract the
// archive: data error in docs/a.txt").
void runExtraction(engine::IInArchive& archive, std::uint64_t archiveSize, CallbackScope& scope,
                   const std::vector<std::uint32_t>& indices, ExtractTarget* target, const std::string& failureText);

}  // namespace bit7z::archive
