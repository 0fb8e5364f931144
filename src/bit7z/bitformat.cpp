#include "bit7z/bitformat.hpp"

#include "bit7z/bitformattable.hpp"

#include <type_traits>

namespace bit7z::BitFormat {

namespace {

// The arguments of a descriptor's constructor from its row: an input format takes its id, one
// the engine also writes its written extension, method and capabilities as well.
template <typename Kind>
constexpr Kind make(std::uint8_t id, const wchar_t* written, BitCompressionMethod method) noexcept {
    if constexpr (std::is_same_v<Kind, BitInOutFormat>) {
        return BitInOutFormat(id, written, method, BitFormatTable::has(id, BitFormatTable::SeveralItems),
                              BitFormatTable::has(id, BitFormatTable::HeaderEncryption),
                              BitFormatTable::has(id, BitFormatTable::Solid));
    } else {
        return BitInFormat(id);
    }
}

}  // namespace

#define ARCBRIDGE_FORMAT(ident, kind, id, display, names, extensions, known, tarballs, written, out, method,           \
                         capabilities)                                                                                 \
    static_assert(std::is_same_v<kind, BitInOutFormat> == ((written) != nullptr),                                      \
                  "a format the engine writes has a written extension");                                               \
    const kind ident = make<kind>(id, written, BitCompressionMethod::method);
#include "bit7z/formats.def"

}  // namespace bit7z::BitFormat

namespace bit7z {

const BitInFormat* findFormat(std::uint8_t value) noexcept {
    static const BitInFormat* const all[] = {
#define ARCBRIDGE_FORMAT(ident, kind, id, display, names, extensions, known, tarballs, written, out, method,           \
                         capabilities)                                                                                 \
    &BitFormat::ident,
#include "bit7z/formats.def"
    };
    for (const BitInFormat* format : all) {
        if (format->value() == value) {
            return format;
        }
    }
    return nullptr;
}

}  // namespace bit7z
