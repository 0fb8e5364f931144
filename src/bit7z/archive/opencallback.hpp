// The engine's companion while it opens an archive: the password of encrypted headers, and
// the archive's name and sibling files for the formats that span several volumes.
#pragma once

#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/interfaces.hpp"

#include <string>

namespace bit7z::archive {

class OpenCallback final : public engine::ComObject<engine::IArchiveOpenCallback, engine::IArchiveOpenVolumeCallback,
                                                    engine::ICryptoGetTextPassword> {
public:
    // archivePath is empty for an archive held in memory: it then has no siblings.
    OpenCallback(CallbackScope& scope, std::wstring archivePath) noexcept
        : scope_(scope), archivePath_(std::move(archivePath)) {}

    engine::HRESULT SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) noexcept override;
    engine::HRESULT SetCompleted(const std::uint64_t* files, const std::uint64_t* bytes) noexcept override;
    engine::HRESULT GetProperty(engine::PROPID propId, engine::PROPVARIANT* value) noexcept override;
    // Only files in the archive's own folder are handed out.
    engine::HRESULT GetStream(const wchar_t* name, engine::IInStream** stream) noexcept override;
    engine::HRESULT CryptoGetTextPassword(engine::BSTR* password) noexcept override;

private:
    CallbackScope& scope_;
    std::wstring archivePath_;
};

}  // namespace bit7z::archive
