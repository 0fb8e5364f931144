#include "bit7z/compress/oldarchive.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"

namespace bit7z::compress {

std::vector<std::wstring> entryPaths(const BitInputArchive& archive) {
    const std::uint32_t count = archive.itemsCount();
    std::vector<std::wstring> paths;
    paths.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index) {
        paths.push_back(archive.itemProperty(index, engine::kpidPath).toString());
    }
    return paths;
}

engine::ComPtr<engine::IOutArchive> updaterOf(const BitInputArchive& archive) {
    auto updater = engine::ComPtr<engine::IInArchive>::share(&archive.nativeArchive()).query<engine::IOutArchive>();
    if (!updater) {
        throw BitException::withDescription("Cannot update the existing archive",
                                            make_error_code(BitError::UnsupportedOperation));
    }
    return updater;
}

}  // namespace bit7z::compress
