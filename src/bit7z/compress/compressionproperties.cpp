#include "bit7z/compress/compressionproperties.hpp"

#include "bit7z/bitfilecompressor.hpp"
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <string>
#include <vector>

namespace bit7z::compress {

void applyProperties(const BitFileCompressor& compressor, engine::IOutArchive& archive, bool diskInputs) {
    const BitInOutFormat& format = compressor.compressionFormat();
    std::vector<std::wstring> names;
    std::vector<engine::PropVariant> values;
    auto add = [&](std::wstring name, engine::PropVariant value) {
        names.push_back(std::move(name));
        values.push_back(std::move(value));
    };
    // Always given, so the engine's own default level never applies and 0 stores.
    add(L"x", engine::PropVariant(static_cast<std::uint32_t>(compressor.compressionLevel())));
    if (format.supportsSolid()) {
        add(L"s", engine::PropVariant(compressor.solidMode()));
    }
    if (compressor.isPasswordDefined()) {
        if (format.supportsHeaderEncryption() && compressor.cryptHeaders()) {
            add(L"he", engine::PropVariant(true));
        }
        // ZipCrypto can be broken from a few known bytes; AES-256 is the format's safe cipher.
        if (format == BitFormat::Zip) {
            add(L"em", engine::PropVariant(std::wstring(L"AES256")));
        }
    }
    // Pax headers, where times keep their nanoseconds (and long names their bytes).
    if (format == BitFormat::Tar && diskInputs) {
        add(L"m", engine::PropVariant(std::wstring(L"posix")));
        add(L"tp", engine::PropVariant(std::uint32_t{3}));
    }
    for (const auto& [name, value] : compressor.extraProperties()) {
        add(name, engine::PropVariant(value));
    }

    const auto setter = engine::ComPtr<engine::IOutArchive>::share(&archive).query<engine::ISetProperties>();
    if (!setter) {
        return;
    }
    std::vector<const wchar_t*> namePointers;
    std::vector<engine::PROPVARIANT> rawValues;
    for (std::size_t index = 0; index < names.size(); ++index) {
        namePointers.push_back(names[index].c_str());
        rawValues.push_back(*values[index].get());
    }
    const engine::HRESULT result =
        setter->SetProperties(namePointers.data(), rawValues.data(), static_cast<std::uint32_t>(rawValues.size()));
    if (result != engine::S_OK) {
        throw compressionError(result);
    }
}

}  // namespace bit7z::compress
