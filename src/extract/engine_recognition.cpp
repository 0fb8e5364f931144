// The last resort of format detection: the engine's own recognition.
#include "extract/engine_recognition.h"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"

bool arcbridge::extract::recogniseByEngine(arcbridge::Session& handle, const std::wstring& archive) {
    if (handle.inFormat != nullptr) {
        return true;
    }
    try {
        // Opened as Auto opens it: handlers whose signature matches, then those of the
        // extension, then the rest, as the engine's own tool tries them.
        const bit7z::BitExtractor probe(*handle.library, bit7z::BitFormat::Auto);
        const bit7z::BitInputArchive input(probe, archive);
        const bit7z::BitInFormat* format = bit7z::findFormat(input.detectedFormat().value());
        // A handler without a descriptor of its own is found again by Auto.
        handle.inFormat = format != nullptr ? format : &bit7z::BitFormat::Auto;
        return true;
    } catch (const bit7z::BitException&) {
        return false;
    }
}
