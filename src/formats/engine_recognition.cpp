// The last resort of format detection: the engine's own recognition.
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "formats/detection.h"

const bit7z::BitInFormat* arcbridge::formats::recognisedByEngine(const bit7z::Bit7zLibrary& engine,
                                                                 const std::wstring& path) {
    try {
        // Opened as Auto opens it: handlers whose signature matches, then those of the
        // extension, then the rest, as the engine's own tool tries them.
        const bit7z::BitExtractor probe(engine, bit7z::BitFormat::Auto);
        const bit7z::BitInputArchive input(probe, path);
        const bit7z::BitInFormat* format = bit7z::findFormat(input.detectedFormat().value());
        // A handler without a descriptor of its own is found again by Auto.
        return format != nullptr ? format : &bit7z::BitFormat::Auto;
    } catch (const bit7z::BitException&) {
        return nullptr;
    }
}
