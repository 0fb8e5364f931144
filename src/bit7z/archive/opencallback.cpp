/*
 * Answers the engine's requests while an archive is being opened. The archive path serves two of
 * them: GetProperty returns its last component, and GetStream looks for a named volume in the same
 * folder. The password comes from the shared scope, and progress reports are accepted without
 * effect.
 */
#include "bit7z/archive/opencallback.hpp"

#include "bit7z/bitpassword.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/streams/fileinstream.hpp"
#include "platform/utf8.h"

#include <sys/stat.h>

namespace bit7z::archive {

using namespace engine;

HRESULT OpenCallback::SetTotal(const std::uint64_t* /*files*/, const std::uint64_t* /*bytes*/) noexcept { return S_OK; }

HRESULT OpenCallback::SetCompleted(const std::uint64_t* /*files*/, const std::uint64_t* /*bytes*/) noexcept {
    return S_OK;
}

HRESULT OpenCallback::GetProperty(PROPID propId, PROPVARIANT* value) noexcept {
    return scope_.guard([&] {
        PropVariant result;
        if (propId == kpidName && !archivePath_.empty()) {
            // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole
            // path is the name; "a/b.7z" gives "b.7z".
            result = PropVariant(archivePath_.substr(archivePath_.find_last_of(L'/') + 1));
        }
        result.detachTo(value);
        return S_OK;
    });
}

HRESULT OpenCallback::GetStream(const wchar_t* name, IInStream** stream) noexcept {
    return scope_.guard([&] {
        *stream = nullptr;
        const std::wstring fileName = name != nullptr ? name : L"";
        // The name is appended to the archive's folder, so it must be a bare file name; a slash or
        // ".." could lead elsewhere.
        if (archivePath_.empty() || fileName.empty() || fileName == L"." || fileName == L".." ||
            fileName.find(L'/') != std::wstring::npos) {
            return S_FALSE;
        }
        const std::size_t slash = archivePath_.find_last_of(L'/');
        const std::wstring folder = slash == std::wstring::npos ? L"" : archivePath_.substr(0, slash + 1);
        const std::string path = arcbridge::platform::toUtf8(folder + fileName);
        struct stat status {};
        // A volume that does not exist is an ordinary answer, S_FALSE with a null stream, not an
        // exception.
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return S_FALSE;
        }
        *stream = ComPtr<IInStream>(streams::FileInStream::open({path})).detach();
        return S_OK;
    });
}

HRESULT OpenCallback::CryptoGetTextPassword(BSTR* password) noexcept {
    return scope_.guard([&] {
        *password = allocPassword(scope_.password());
        return S_OK;
    });
}

}  // namespace bit7z::archive
