// Reading item properties from an opened engine archive, one property per call, only when a
// caller needs it.
#pragma once

#include "bit7z/engine/interfaces.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace bit7z::archive {

// Throws BitException when the engine fails to answer.
engine::PropVariant readProperty(engine::IInArchive& archive, std::uint32_t index, engine::PROPID propId);
// The folder flag, or the folder attribute when the handler has no flag.
bool itemIsDir(engine::IInArchive& archive, std::uint32_t index);
// The path as the engine reports it ("/"-separated on Linux), or the name when there is no path.
std::wstring itemRawPath(engine::IInArchive& archive, std::uint32_t index);
// The same with "\" as separator, the form in which the wrapper reports paths.
std::wstring toReportedPath(std::wstring path);
// The modification time, when the archive stores one.
std::optional<engine::FILETIME> itemModificationTime(engine::IInArchive& archive, std::uint32_t index);

}  // namespace bit7z::archive
