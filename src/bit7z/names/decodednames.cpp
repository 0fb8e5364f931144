#include "bit7z/names/decodednames.hpp"

#include "bit7z/archive/zipcomment.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/comobject.hpp"
#include "bit7z/engine/forwardingarchive.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/engine/utf16.hpp"
#include "bit7z/names/entryorigin.hpp"
#include "bit7z/names/namecharsets.hpp"
#include "bit7z/names/namedetection.hpp"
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

// Whether a name is all ASCII and, for a path, free of "\" (whose meaning depends on where the
// entry was made): asked for every name the engine gives, so without a branch per character.
bool isPlain(std::wstring_view name) {
    char32_t bits = 0;
    bool backslash = false;
    for (const wchar_t c : name) {
        bits |= static_cast<char32_t>(c);
        backslash |= c == L'\\';
    }
    return bits < 0x80 && !backslash;
}

// Whether the engine's UTF-8 reading of a name found bytes that are not UTF-8 (it escapes them)
// or a character past U+FFFF (it gives a surrogate pair).
bool heldAsBytes(std::wstring_view name) {
    return hasSurrogate(name) || std::any_of(name.begin(), name.end(), arcbridge::platform::isEscapedByte);
}

// An interface that only this object answers to, so that usedNameEncoding, decodedLinkData and
// storedPath find it again behind the IInArchive they are given.
struct INameDecoding : IUnknown {
    static constexpr GUID iid = {0x5a1c0e2b, 0x7d41, 0x4c9e, {0x9b, 0x63, 0x1f, 0x0d, 0x2e, 0x8a, 0x44, 0x71}};
    virtual std::wstring encoding() = 0;
    virtual std::string decodedData(std::uint32_t index, const std::string& bytes) = 0;
    virtual std::wstring enginePath(std::uint32_t index) = 0;

protected:
    ~INameDecoding() = default;
};

class DecodedNamesArchive final : public ForwardingArchive<INameDecoding> {
public:
    DecodedNamesArchive(ComPtr<IInArchive> inner, std::uint8_t formatId, std::wstring hostEncoding,
                        IInStream* openedFrom)
        : ForwardingArchive(std::move(inner)), hostEncoding_(std::move(hostEncoding)), origins_(*inner_, formatId) {
        if (openedFrom != nullptr && formatId == BitFormat::Zip.value()) {
            zipComment_ = archive::zipComment(*openedFrom);
        }
    }

    HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) noexcept override {
        const HRESULT result = inner_->GetProperty(index, propId, value);
        // Link targets name entries and files as the paths do, so they are read as the paths are.
        const bool link = propId == kpidSymLink || propId == kpidHardLink;
        const bool named = propId == kpidPath || propId == kpidName || link;
        if (result != S_OK || !named || value->vt != VT_BSTR) {
            return result;
        }
        const std::wstring_view name = viewOf(value->bstrVal);
        // A name read as UTF-8 is as stored, but for a character past U+FFFF, which the engine
        // gives as a surrogate pair even where wchar_t holds it whole (RAR5's emoji names).
        if (isPlain(name) || (!origins_.bytesFormat() && hostEncoding_.empty() && !hasSurrogate(name) &&
                              name.find(L'\\') == std::wstring_view::npos)) {
            return S_OK;
        }
        try {
            if (readAsGiven(name)) {
                return S_OK;
            }
            // A decoded name holds only Unicode scalar values (iconv's UCS-4 gives any 32-bit value).
            std::wstring decoded = decodedName(index, name, link);
            if (!holdsOnlyScalars(decoded)) {
                decoded = fromUtf16(decoded);
            }
            // A symbolic link's target keeps every "\" for the link rules, which refuse it.
            if (propId != kpidSymLink) {
                placeSeparators(index, decoded);
            }
            BSTR replacement = allocString(decoded);
            freeString(value->bstrVal);
            value->bstrVal = replacement;
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) noexcept override {
        const HRESULT result = inner_->GetArchiveProperty(propId, value);
        if (result != S_OK || propId != kpidComment || (value->vt != VT_BSTR && value->vt != VT_EMPTY)) {
            return result;
        }
        try {
            const std::wstring_view engineComment = value->vt == VT_BSTR ? viewOf(value->bstrVal) : L"";
            const std::optional<std::string> whole = wholeZipComment(engineComment);
            if (value->vt == VT_EMPTY && !whole) {
                return result;
            }
            BSTR replacement = allocString(whole ? decodedCommentBytes(*whole) : decodedComment(engineComment));
            if (value->vt == VT_BSTR) {
                freeString(value->bstrVal);
            }
            value->vt = VT_BSTR;
            value->bstrVal = replacement;
            return S_OK;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

    std::wstring enginePath(std::uint32_t index) override {
        PropVariant path;
        if (inner_->GetProperty(index, kpidPath, path.get()) != S_OK) {
            return {};
        }
        return path.toString();
    }

    std::wstring encoding() override {
        std::lock_guard lock(mutex_);
        return arcbridge::platform::fromUtf8(encoding_.value_or(kUtf8));
    }

    std::string decodedData(std::uint32_t index, const std::string& bytes) override {
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            return bytes;
        }
        std::lock_guard lock(mutex_);
        chooseEncodingOnce();
        const bool asBytes = origins_.bytesFormat() ? origins_.storedAsBytes(index, true) : !isUtf8(bytes);
        if (*encoding_ == kUtf8 || keepsBytes(index) || !asBytes) {
            return bytes;
        }
        std::wstring decoded;
        decoder_->decode(bytes, decoded);
        return arcbridge::platform::toUtf8(decoded);
    }

private:
    // Whether the name the engine gave stays as it is: read as UTF-8 without an escape, a
    // surrogate pair or a "\" (the usual name past ASCII), it is what decodedName and
    // placeSeparators would make of it, without their copies.
    bool readAsGiven(std::wstring_view name) {
        std::lock_guard lock(mutex_);
        chooseEncodingOnce();
        return *encoding_ == kUtf8 && !origins_.localeMapped() && name.find(L'\\') == std::wstring_view::npos &&
               !heldAsBytes(name);
    }

    // The name in the archive's encoding, or as the engine gave it (its surrogate pairs joined)
    // where it is stored in a Unicode form or its bytes are kept.
    std::wstring decodedName(std::uint32_t index, std::wstring_view name, bool link) {
        std::lock_guard lock(mutex_);
        chooseEncodingOnce();
        const bool ascii = std::all_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x80; });
        if (ascii) {
            return std::wstring(name);
        }
        // Read as UTF-8, a name is as the engine gave it, its escapes and surrogate pairs aside,
        // whatever its flags say: the flags are asked only where they change the answer.
        if (*encoding_ == kUtf8 && !origins_.localeMapped()) {
            return heldAsBytes(name) ? arcbridge::platform::fromUtf8(stored(name)) : std::wstring(name);
        }
        const bool bytes = origins_.bytesFormat() ? origins_.storedAsBytes(index, link) : heldAsBytes(name);
        if (!bytes) {
            return hasSurrogate(name) ? arcbridge::platform::fromUtf8(storedBytes(name, false)) : std::wstring(name);
        }
        if (*encoding_ == kUtf8 || keepsBytes(index)) {
            // UTF-8 also where the bytes are kept: those that are not UTF-8 in the escape range.
            return origins_.localeMapped() || heldAsBytes(name) ? arcbridge::platform::fromUtf8(stored(name))
                                                                : std::wstring(name);
        }
        // Separators stay separators whatever the encoding makes of their bytes.
        const bool windows = origins_.separatorsTurned() || (origins_.legacyFormat() && origins_.madeOnWindows(index));
        return decoder_->decodePath(stored(name), windows ? "/\\" : "/");
    }

    // The legacy formats' comments are bytes that the engine decodes in the process's locale;
    // they are decoded as the names are: UTF-8 when they are, else in the host's encoding or
    // the archive's, else in the one detected for them.
    std::wstring decodedComment(std::wstring_view comment) {
        if (!origins_.legacyFormat()) {
            return fromUtf16(comment);
        }
        return decodedCommentBytes(storedBytes(comment, true));
    }

    std::wstring decodedCommentBytes(const std::string& bytes) {
        if (isUtf8(bytes)) {
            return arcbridge::platform::fromUtf8(bytes);
        }
        std::lock_guard lock(mutex_);
        chooseEncodingOnce();
        std::string encoding = arcbridge::platform::toUtf8(hostEncoding_);
        if (encoding.empty()) {
            encoding = *encoding_ != kUtf8 ? *encoding_ : detectEncoding({bytes}, kLegacyDefault, "/");
        }
        NameDecoder decoder(encoding);
        std::wstring decoded;
        decoder.decode(bytes, decoded);
        return fromUtf16(decoded);
    }

    // A zip comment as stored, where the engine cut it at a NUL byte: the record read on
    // opening holds more, and what the engine gave is all of it before the first NUL (else the
    // record read is not the one the engine took).
    std::optional<std::string> wholeZipComment(std::wstring_view engineComment) const {
        if (!zipComment_) {
            return std::nullopt;
        }
        const std::size_t nul = zipComment_->find('\0');
        if (nul == std::string::npos || zipComment_->compare(0, nul, storedBytes(engineComment, true)) != 0) {
            return std::nullopt;
        }
        return zipComment_;
    }

    // "\" separates folders only in names made on DOS or Windows; elsewhere it is a character of
    // the name, carried in the form the reported paths give it.
    void placeSeparators(std::uint32_t index, std::wstring& name) {
        if (name.find(L'\\') == std::wstring::npos) {
            return;
        }
        const wchar_t backslash = origins_.madeOnWindows(index) ? L'/' : kBackslashInName;
        std::replace(name.begin(), name.end(), L'\\', backslash);
    }

    // A zip entry made on Unix keeps its bytes unless the host names an encoding, as tar's do.
    bool keepsBytes(std::uint32_t index) const {
        return origins_.legacyFormat() && hostEncoding_.empty() && origins_.madeOnUnix(index);
    }

    // The bytes of the name as stored; where the handler turned "\" into "/", those of its
    // characters that the engine could not read come back as their bytes, "/" as "/".
    std::string stored(std::wstring_view name) const { return storedBytes(name, origins_.localeMapped()); }

    // Chosen on the first name asked for.
    void chooseEncodingOnce() {
        if (encoding_) {
            return;
        }
        chooseEncoding(arcbridge::platform::toUtf8(hostEncoding_));
        if (*encoding_ != kUtf8) {
            decoder_.emplace(*encoding_);
        }
    }

    // The host's encoding wins; else, for the legacy formats, UTF-8 when every stored name that
    // detection may judge is, else the encoding detected over all of them; the other formats
    // keep their bytes.
    void chooseEncoding(const std::string& hostEncoding) {
        if (!hostEncoding.empty()) {
            encoding_ = hostEncoding;
            return;
        }
        encoding_ = kUtf8;
        if (!origins_.legacyFormat()) {
            return;
        }
        std::uint32_t count = 0;
        if (inner_->GetNumberOfItems(&count) != S_OK) {
            count = 0;
        }
        // A first pass over the paths alone settles the usual case, names that are all UTF-8,
        // without the flags: a name the engine read as UTF-8 without an escape is UTF-8 as stored.
        // The names' bytes are made only where they are needed: to judge a locale-mapped name,
        // and for detection once some name is not UTF-8.
        std::vector<std::uint32_t> indices;
        std::vector<std::wstring> read;
        std::vector<std::string> names;
        bool allUtf8 = true;
        for (std::uint32_t index = 0; index < count; ++index) {
            PropVariant path;
            if (inner_->GetProperty(index, kpidPath, path.get()) != S_OK || isPlain(path.toStringView())) {
                continue;
            }
            const std::wstring_view view = path.toStringView();
            indices.push_back(index);
            if (origins_.localeMapped()) {
                names.push_back(stored(view));
                allUtf8 = allUtf8 && isUtf8(names.back());
            } else {
                read.emplace_back(view);
                allUtf8 = allUtf8 && !heldAsBytes(view);
            }
        }
        if (allUtf8) {
            return;
        }
        if (!origins_.localeMapped()) {
            names.reserve(read.size());
            for (const std::wstring& name : read) {
                names.push_back(stored(name));
            }
        }
        // Names in a Unicode form, and those of entries made on Unix, are no evidence.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (origins_.storedAsBytes(indices[i], false) && !keepsBytes(indices[i])) {
                if (kept != i) {
                    names[kept] = std::move(names[i]);
                }
                ++kept;
            }
        }
        names.resize(kept);
        if (std::all_of(names.begin(), names.end(), [](const std::string& name) { return isUtf8(name); })) {
            return;
        }
        encoding_ = detectEncoding(names, kLegacyDefault, origins_.separatorsTurned() ? "/" : "/\\");
    }

    // The host's setting as it was when the archive opened (checked then).
    const std::wstring hostEncoding_;
    const EntryOrigins origins_;
    // A zip's comment as its end record stores it, read before any reader uses the stream.
    std::optional<std::string> zipComment_;
    // Names are asked for from the engine's worker threads during an extraction too.
    std::mutex mutex_;
    std::optional<std::string> encoding_;
    std::optional<NameDecoder> decoder_;
};

}  // namespace

void checkNameEncoding(const std::wstring& encoding) {
    if (!encoding.empty() && !isKnownEncoding(arcbridge::platform::toUtf8(encoding))) {
        throw BitException("Unknown name encoding: " + arcbridge::platform::toUtf8(encoding),
                           std::make_error_code(std::errc::invalid_argument));
    }
}

ComPtr<IInArchive> withDecodedNames(ComPtr<IInArchive> archive, std::uint8_t formatId, const std::wstring& hostEncoding,
                                    IInStream* openedFrom) {
    checkNameEncoding(hostEncoding);
    return makeComObject<DecodedNamesArchive>(std::move(archive), formatId, hostEncoding, openedFrom);
}

std::wstring usedNameEncoding(IInArchive& archive) {
    ComPtr<INameDecoding> decoding;
    if (archive.QueryInterface(INameDecoding::iid, decoding.putVoid()) != S_OK || !decoding) {
        return L"UTF-8";
    }
    return decoding->encoding();
}

std::string decodedLinkData(IInArchive& archive, std::uint32_t index, const std::string& bytes) {
    ComPtr<INameDecoding> decoding;
    if (archive.QueryInterface(INameDecoding::iid, decoding.putVoid()) != S_OK || !decoding) {
        return bytes;
    }
    return decoding->decodedData(index, bytes);
}

std::wstring storedPath(IInArchive& archive, std::uint32_t index) {
    ComPtr<INameDecoding> decoding;
    if (archive.QueryInterface(INameDecoding::iid, decoding.putVoid()) != S_OK || !decoding) {
        PropVariant path;
        return archive.GetProperty(index, kpidPath, path.get()) == S_OK ? path.toString() : std::wstring();
    }
    return decoding->enginePath(index);
}

}  // namespace bit7z::names
