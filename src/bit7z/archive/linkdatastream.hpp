// The data of a link entry that stores its target as data (7z, zip, wim made on Linux): kept
// in memory up to a bound, the rest counted and dropped, so that a hostile "link" of any size
// costs no more than a path.
#pragma once

#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace bit7z::archive {

class LinkDataStream final : public engine::ComObject<engine::ISequentialOutStream> {
public:
    engine::HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) noexcept override {
        const std::size_t room = kKept - std::min(kKept, text_.size());
        text_.append(static_cast<const char*>(data), std::min<std::size_t>(room, size));
        if (processed != nullptr) {
            *processed = size;
        }
        return engine::S_OK;
    }

    // The data, cut after one byte more than a path may hold (so a longer one stays too long).
    const std::string& text() const noexcept { return text_; }

private:
    static constexpr std::size_t kKept = PATH_MAX + 1;
    std::string text_;
};

}  // namespace bit7z::archive
