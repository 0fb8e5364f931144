// The engine's archive handlers as it lists them: names, format ids, extensions and the
// signatures by which a file is recognised. Read once, when the engine is bound.
#pragma once

#include "bit7z/engine/com.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace bit7z::engine {

struct HandlerInfo {
    std::wstring name;
    std::uint8_t formatId = 0;
    std::vector<std::wstring> extensions;  // lower case, without the dot
    std::vector<std::string> signatures;  // byte strings, each at signatureOffset
    std::uint32_t signatureOffset = 0;
    std::uint32_t flags = 0;  // kHandlerFlag... bits
    bool canUpdate = false;
    IsArcFunc isArc = nullptr;  // the handler's own quick recogniser, when it has one
};

class HandlerRegistry {
public:
    HandlerRegistry() = default;
    HandlerRegistry(GetNumberOfFormatsFunc count, GetHandlerProperty2Func property, GetIsArcFunc isArc);

    const std::vector<HandlerInfo>& handlers() const noexcept { return handlers_; }
    // Null when the engine has no handler for the id.
    const HandlerInfo* find(std::uint8_t formatId) const noexcept;

private:
    std::vector<HandlerInfo> handlers_;
};

}  // namespace bit7z::engine
