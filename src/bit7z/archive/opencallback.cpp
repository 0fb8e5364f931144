#include "bit7z/archive/opencallback.hpp"

#include "bit7z/bitpassword.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/engine/utf16.hpp"
#include "bit7z/streams/fileinstream.hpp"
#include "platform/path_parts.h"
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
            result = PropVariant(toUtf16(arcbridge::platform::fileName(archivePath_)));
        }
        result.detachTo(value);
        return S_OK;
    });
}

HRESULT OpenCallback::GetStream(const wchar_t* name, IInStream** stream) noexcept {
    return scope_.guard([&] {
        *stream = nullptr;
        const std::wstring fileName = fromUtf16(name != nullptr ? name : L"");
        if (archivePath_.empty() || fileName.empty() || fileName == L"." || fileName == L".." ||
            fileName.find(L'/') != std::wstring::npos) {
            return S_FALSE;
        }
        const std::wstring folder(arcbridge::platform::folderPart(archivePath_));
        const std::string path = arcbridge::platform::toUtf8(folder + fileName);
        struct stat status {};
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
