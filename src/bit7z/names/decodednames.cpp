#include "bit7z/names/decodednames.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/engine/utf16.hpp"
#include "bit7z/names/namecharsets.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace bit7z::names {

using namespace engine;

namespace {

constexpr const char* kUtf8 = "UTF-8";
// What PKWARE's APPNOTE takes a zip name without the UTF-8 flag to be, and the detection's
// answer when it finds nothing better for any legacy format.
constexpr const char* kLegacyDefault = "CP437";

bool isLegacyFormat(std::uint8_t id) {
    constexpr std::uint8_t kZip = 0x01, kRar = 0x03, kArj = 0x04, kLzh = 0x06, kCab = 0x08;
    return id == kZip || id == kRar || id == kArj || id == kLzh || id == kCab;
}

// The handlers of formats made on Windows turn a stored "\\" into "/", the second byte of a
// Shift_JIS, GBK or Big5 character included ("\x95\x5C" is one character), so the stored
// bytes hold "\\" wherever the engine shows "/".
bool hasWindowsSeparators(std::uint8_t id) { return isLegacyFormat(id) && id != 0x01; }

bool isLocaleMapped(std::uint8_t id) {
    constexpr std::uint8_t kAr = 0xEC, kCpio = 0xED;
    return hasWindowsSeparators(id) || id == kAr || id == kCpio;
}

// Asked for every name the engine gives, so without a branch per character.
bool isAscii(std::wstring_view name) {
    char32_t bits = 0;
    for (const wchar_t c : name) {
        bits |= static_cast<char32_t>(c);
    }
    return bits < 0x80;
}

// Marker of an interface that only this object answers to, so usedNameEncoding finds it again.
struct INameDecoding : IUnknown {
    static constexpr GUID iid = {0x5a1c0e2b, 0x7d41, 0x4c9e, {0x9b, 0x63, 0x1f, 0x0d, 0x2e, 0x8a, 0x44, 0x71}};
    virtual std::wstring encoding() = 0;

protected:
    ~INameDecoding() = default;
};

class DecodedNamesArchive final : public ComObject<IInArchive, INameDecoding> {
public:
    DecodedNamesArchive(ComPtr<IInArchive> inner, std::uint8_t formatId, const BitAbstractArchiveHandler& handler)
        : inner_(std::move(inner)), handler_(handler), legacyFormat_(isLegacyFormat(formatId)),
          windowsSeparators_(hasWindowsSeparators(formatId)), localeMapped_(isLocaleMapped(formatId)) {}

    HRESULT QueryInterface(const GUID& id, void** object) noexcept override {
        const HRESULT own = ComObject::QueryInterface(id, object);
        // The update of an existing archive asks for the handler's IOutArchive.
        return own == S_OK ? own : inner_->QueryInterface(id, object);
    }

    HRESULT Open(IInStream* stream, const std::uint64_t* maxCheckStartPosition,
                 IArchiveOpenCallback* callback) noexcept override {
        return inner_->Open(stream, maxCheckStartPosition, callback);
    }
    HRESULT Close() noexcept override { return inner_->Close(); }
    HRESULT GetNumberOfItems(std::uint32_t* count) noexcept override { return inner_->GetNumberOfItems(count); }
    HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) noexcept override {
        const HRESULT result = inner_->GetProperty(index, propId, value);
        // Link targets name entries and files as the paths do, so they are read as the paths are.
        const bool named = propId == kpidPath || propId == kpidName || propId == kpidSymLink || propId == kpidHardLink;
        if (result != S_OK || !named || value->vt != VT_BSTR) {
            return result;
        }
        const std::wstring_view name = viewOf(value->bstrVal);
        // A name read as UTF-8 is as stored, but for a character past U+FFFF, which the engine
        // gives as a surrogate pair even where wchar_t holds it whole (RAR5's emoji names).
        if (isAscii(name) ||
            (!legacyFormat_ && !localeMapped_ && handler_.nameEncoding().empty() && !hasSurrogate(name))) {
            return S_OK;
        }
        try {
            std::optional<std::wstring> decoded = decodedName(index, name);
            // A name that stays as the engine read it (a zip entry flagged UTF-8) still has its
            // characters past U+FFFF joined, and a decoded one holds only Unicode scalar values
            // (iconv's UCS-4 gives any 32-bit value).
            if (decoded) {
                decoded = fromUtf16(*decoded);
            } else if (hasSurrogate(name)) {
                decoded = fromUtf16(name);
            }
            if (decoded) {
                BSTR replacement = allocString(*decoded);
                freeString(value->bstrVal);
                value->bstrVal = replacement;
            }
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                    IArchiveExtractCallback* callback) noexcept override {
        return inner_->Extract(indices, count, testMode, callback);
    }
    HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) noexcept override {
        const HRESULT result = inner_->GetArchiveProperty(propId, value);
        if (result != S_OK || propId != kpidComment || value->vt != VT_BSTR) {
            return result;
        }
        try {
            BSTR replacement = allocString(decodedComment(viewOf(value->bstrVal)));
            freeString(value->bstrVal);
            value->bstrVal = replacement;
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT GetNumberOfProperties(std::uint32_t* count) noexcept override {
        return inner_->GetNumberOfProperties(count);
    }
    HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) noexcept override {
        return inner_->GetPropertyInfo(index, name, propId, type);
    }
    HRESULT GetNumberOfArchiveProperties(std::uint32_t* count) noexcept override {
        return inner_->GetNumberOfArchiveProperties(count);
    }
    HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) noexcept override {
        return inner_->GetArchivePropertyInfo(index, name, propId, type);
    }

    std::wstring encoding() override {
        std::lock_guard lock(mutex_);
        return arcbridge::platform::fromUtf8(encoding_.value_or(kUtf8));
    }

private:
    // Under the lock: the archive's encoding, chosen anew when the host's setting changed.
    void chooseOnce() {
        if (!encoding_ || chosenFor_ != handler_.nameEncoding()) {
            checkNameEncoding(handler_.nameEncoding());
            chosenFor_ = handler_.nameEncoding();
            chooseEncoding(arcbridge::platform::toUtf8(chosenFor_));
        }
    }

    // The name in the archive's encoding, or nothing when it stays as the engine gave it.
    std::optional<std::wstring> decodedName(std::uint32_t index, std::wstring_view name) {
        std::lock_guard lock(mutex_);
        chooseOnce();
        if ((*encoding_ == kUtf8 && !localeMapped_ && !heldAsBytes(name)) || !storedAsBytes(index)) {
            return std::nullopt;
        }
        // UTF-8 also where the bytes are kept: those that are not UTF-8 in the escape range.
        std::wstring decoded =
            *encoding_ == kUtf8 ? arcbridge::platform::fromUtf8(stored(name)) : decodeBytes(stored(name), *encoding_);
        if (windowsSeparators_) {
            std::replace(decoded.begin(), decoded.end(), L'\\', L'/');
        }
        return decoded;
    }

    // The legacy formats' comments are bytes that the engine decodes in the process's locale;
    // they are decoded as the names are: UTF-8 when they are, else in the host's encoding or
    // the archive's, else in the one detected for them.
    std::wstring decodedComment(std::wstring_view comment) {
        if (!legacyFormat_) {
            return fromUtf16(comment);
        }
        const std::string bytes = storedBytes(comment, true);
        if (isUtf8(bytes)) {
            return arcbridge::platform::fromUtf8(bytes);
        }
        std::lock_guard lock(mutex_);
        chooseOnce();
        std::string encoding = arcbridge::platform::toUtf8(chosenFor_);
        if (encoding.empty()) {
            encoding = *encoding_ != kUtf8 ? *encoding_ : detectEncoding({bytes}, kLegacyDefault);
        }
        return decodeBytes(bytes, encoding);
    }

    // Whether the engine's UTF-8 reading of a name found bytes that are not UTF-8 (it escapes
    // them) or a character past U+FFFF (it gives a surrogate pair): else the name is UTF-8 as
    // stored and needs nothing here while the archive's names are read as UTF-8.
    static bool heldAsBytes(std::wstring_view name) {
        return hasSurrogate(name) || std::any_of(name.begin(), name.end(), arcbridge::platform::isEscapedByte);
    }

    std::string stored(std::wstring_view name) const {
        std::string bytes = storedBytes(name, localeMapped_);
        if (windowsSeparators_) {
            std::replace(bytes.begin(), bytes.end(), '/', '\\');
        }
        return bytes;
    }

    // A zip entry with the UTF-8 flag holds a Unicode name whatever the others hold.
    bool storedAsBytes(std::uint32_t index) {
        if (!legacyFormat_) {
            return true;
        }
        PropVariant characteristics;
        if (inner_->GetProperty(index, kpidCharacts, characteristics.get()) != S_OK) {
            return true;
        }
        const std::wstring_view flags = characteristics.toStringView();
        return flags.find(L"UTF8") == std::wstring_view::npos;
    }

    bool madeOnUnix(std::uint32_t index) {
        PropVariant host;
        return inner_->GetProperty(index, kpidHostOS, host.get()) == S_OK && host.toStringView() == L"Unix";
    }

    // UTF-8 when every stored name is, else the host's encoding, else for the legacy formats the
    // one detected over all their names; the other formats keep their bytes. A first pass over
    // the paths alone settles the usual case, names that are all UTF-8, without the flags.
    void chooseEncoding(const std::string& hostEncoding) {
        std::uint32_t count = 0;
        if (inner_->GetNumberOfItems(&count) != S_OK) {
            count = 0;
        }
        std::vector<std::uint32_t> legible;
        std::vector<std::string> names;
        bool allUtf8 = true;
        bool anyFlagged = false;
        bool allMadeOnUnix = true;
        auto consider = [&](std::uint32_t index, std::wstring_view path) {
            if (!storedAsBytes(index)) {
                anyFlagged = true;
                return;
            }
            std::string bytes = stored(path);
            allUtf8 = allUtf8 && isUtf8(bytes);
            allMadeOnUnix = allMadeOnUnix && madeOnUnix(index);
            names.push_back(std::move(bytes));
        };
        for (std::uint32_t index = 0; index < count; ++index) {
            PropVariant path;
            if (inner_->GetProperty(index, kpidPath, path.get()) != S_OK || isAscii(path.toStringView())) {
                continue;
            }
            if (!localeMapped_ && !heldAsBytes(path.toStringView())) {
                legible.push_back(index);
            } else {
                consider(index, path.toStringView());
            }
        }
        if (!allUtf8) {
            for (const std::uint32_t index : legible) {
                PropVariant path;
                if (inner_->GetProperty(index, kpidPath, path.get()) == S_OK) {
                    consider(index, path.toStringView());
                }
            }
        }
        // An archiver on Unix that flags the UTF-8 names it writes (the engine's own, for one)
        // leaves unflagged only the file-system names that are not UTF-8: bytes, kept as tar
        // keeps them.
        if (allUtf8 || (anyFlagged && allMadeOnUnix)) {
            encoding_ = kUtf8;
        } else if (!hostEncoding.empty()) {
            encoding_ = hostEncoding;
        } else if (legacyFormat_) {
            encoding_ = detectEncoding(names, kLegacyDefault);
        } else {
            encoding_ = kUtf8;
        }
    }

    ComPtr<IInArchive> inner_;
    const BitAbstractArchiveHandler& handler_;
    const bool legacyFormat_;
    const bool windowsSeparators_;
    const bool localeMapped_;
    // Names are asked for from the engine's worker threads during an extraction too.
    std::mutex mutex_;
    std::optional<std::string> encoding_;
    // The host's setting encoding_ was chosen under.
    std::wstring chosenFor_;
};

}  // namespace

void checkNameEncoding(const std::wstring& encoding) {
    if (!encoding.empty() && !isKnownEncoding(arcbridge::platform::toUtf8(encoding))) {
        throw BitException("Unknown name encoding: " + arcbridge::platform::toUtf8(encoding),
                           std::make_error_code(std::errc::invalid_argument));
    }
}

ComPtr<IInArchive> withDecodedNames(ComPtr<IInArchive> archive, std::uint8_t formatId,
                                    const BitAbstractArchiveHandler& handler) {
    checkNameEncoding(handler.nameEncoding());
    return makeComObject<DecodedNamesArchive>(std::move(archive), formatId, handler);
}

std::wstring usedNameEncoding(IInArchive& archive) {
    ComPtr<INameDecoding> decoding;
    if (archive.QueryInterface(INameDecoding::iid, decoding.putVoid()) != S_OK || !decoding) {
        return L"UTF-8";
    }
    return decoding->encoding();
}

}  // namespace bit7z::names
