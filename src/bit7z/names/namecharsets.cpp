#include "bit7z/names/namecharsets.hpp"

#include "bit7z/engine/utf16.hpp"
#include "bit7z/names/carriedpages.hpp"

#include "platform/utf8.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

namespace bit7z::names {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

enum class Ending { Complete, Refused, Incomplete };

}  // namespace

struct NameDecoder::State {
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    const CarriedPage* page = nullptr;
    // iconv's own mapping of every byte, for a converter that maps each byte alone: far cheaper
    // to apply than a call into iconv for each name.
    bool byteTable = false;
    std::array<wchar_t, 256> byteChars{};
    std::array<bool, 256> byteRefused{};

    bool known() const noexcept { return page != nullptr || handle != reinterpret_cast<iconv_t>(-1); }
    // Whether the names' bytes are decoded one by one, so that a separator ends no character.
    bool singleBytes() const noexcept { return page != nullptr || byteTable; }

    // The single-byte pages that detection weighs, but for those whose converters join a letter
    // to the combining mark after it (CP1255, CP1258): glibc maps each byte of them alone. Their
    // mapping is read from iconv in one call; it is kept only if it gives one character for each
    // byte taken and keeps the separators.
    void readByteTable(const std::string& encoding) {
        if (detectedPage(encoding) == nullptr || encoding == "WINDOWS-1255" || encoding == "WINDOWS-1258") {
            return;
        }
        std::array<char, 256> input{};
        for (std::size_t i = 0; i < input.size(); ++i) {
            input[i] = static_cast<char>(i);
        }
        std::array<wchar_t, 256> output{};
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* outPtr = reinterpret_cast<char*>(output.data());
        std::size_t outLeft = sizeof output;
        std::size_t refused = 0;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
            const auto taken = static_cast<std::size_t>(in - input.data());
            const auto given = static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - output.data());
            if (given + refused != taken || (result == static_cast<std::size_t>(-1) && errno != EILSEQ)) {
                return;
            }
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            byteRefused[taken] = true;
            ++refused;
            ++in;
            --inLeft;
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
        }
        const char* flushed = outPtr;
        iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
        if (outPtr != flushed) {
            return;
        }
        for (std::size_t byte = 0, next = 0; byte < byteChars.size(); ++byte) {
            byteChars[byte] = byteRefused[byte] ? 0 : output[next++];
        }
        byteTable = byteChars['/'] == L'/' && byteChars['\\'] == L'\\';
    }

    // A byte the encoding refuses becomes U+FFFD, or with strict set ends it as Refused; bytes
    // that end inside a character give Incomplete (and, unless strict, a U+FFFD each).
    Ending convert(std::string_view bytes, std::wstring& out, bool strict) {
        const std::size_t start = out.size();
        const Ending ending = page != nullptr ? fromTable(bytes, out, strict)
                              : byteTable     ? fromBytes(bytes, out, strict)
                                              : fromIconv(bytes, out, strict);
        // The escape range carries raw bytes: a character decoded into it would write bytes
        // that no check has seen.
        std::replace_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), arcbridge::platform::isEscapedByte,
                        kReplacement);
        return ending;
    }

private:
    Ending fromTable(std::string_view bytes, std::wstring& out, bool strict) const {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            const wchar_t code =
                byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(page->upperHalf[byte - 0x80]);
            if (code == 0 && byte != 0) {
                if (strict) {
                    return Ending::Refused;
                }
                out.push_back(kReplacement);
                continue;
            }
            out.push_back(code);
        }
        return Ending::Complete;
    }

    Ending fromBytes(std::string_view bytes, std::wstring& out, bool strict) const {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byteRefused[byte]) {
                if (strict) {
                    return Ending::Refused;
                }
                out.push_back(kReplacement);
                continue;
            }
            out.push_back(byteChars[byte]);
        }
        return Ending::Complete;
    }

    Ending fromIconv(std::string_view bytes, std::wstring& out, bool strict) {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> input(bytes.begin(), bytes.end());
        char* in = input.data();
        std::size_t inLeft = input.size();
        wchar_t buffer[256];
        Ending ending = Ending::Complete;
        auto take = [&](char* outPtr) {
            out.append(buffer, static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer));
        };
        while (inLeft > 0) {
            char* outPtr = reinterpret_cast<char*>(buffer);
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
            take(outPtr);
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG) {
                continue;
            }
            // EILSEQ, or EINVAL for a sequence cut short at the end: one byte is given up.
            const Ending problem = errno == EINVAL ? Ending::Incomplete : Ending::Refused;
            if (strict) {
                return problem;
            }
            ending = problem == Ending::Incomplete ? problem : ending;
            // A letter held back for a mark that might follow comes before the byte refused.
            outPtr = reinterpret_cast<char*>(buffer);
            outLeft = sizeof buffer;
            iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
            take(outPtr);
            out.push_back(kReplacement);
            ++in;
            --inLeft;
        }
        // Converters that wait for a combining mark (CP1255, CP1258) give the last character
        // only when told that the input has ended.
        char* outPtr = reinterpret_cast<char*>(buffer);
        std::size_t outLeft = sizeof buffer;
        iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
        take(outPtr);
        return ending;
    }
};

std::string storedBytes(std::wstring_view engineName, bool localeMapped) {
    if (localeMapped &&
        std::all_of(engineName.begin(), engineName.end(), [](wchar_t c) { return static_cast<char32_t>(c) < 0x100; })) {
        std::string bytes(engineName.begin(), engineName.end());
        if (std::mbstowcs(nullptr, bytes.c_str(), 0) == static_cast<std::size_t>(-1)) {
            return bytes;
        }
    }
    if (engine::holdsOnlyScalars(engineName)) {
        return arcbridge::platform::toUtf8(engineName);
    }
    return arcbridge::platform::toUtf8(engine::fromUtf16(engineName));
}

bool isUtf8(std::string_view bytes) noexcept {
    try {
        const std::wstring decoded = arcbridge::platform::fromUtf8(bytes);
        return std::none_of(decoded.begin(), decoded.end(), arcbridge::platform::isEscapedByte);
    } catch (...) {
        return false;
    }
}

bool isKnownEncoding(const std::string& encoding) { return !encoding.empty() && NameDecoder(encoding).known(); }

NameDecoder::NameDecoder(const std::string& encoding) : state_(new State) {
    state_->page = carriedPage(encoding);
    if (state_->page == nullptr && !encoding.empty()) {
        // iconv's wchar_t form is UTF-32 in the machine's byte order, the form of std::wstring here.
        state_->handle = iconv_open("WCHAR_T", encoding.c_str());
        if (state_->handle != reinterpret_cast<iconv_t>(-1)) {
            state_->readByteTable(encoding);
        }
    }
}

NameDecoder::~NameDecoder() {
    if (state_->handle != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(state_->handle);
    }
    delete state_;
}

bool NameDecoder::known() const noexcept { return state_->known(); }

bool NameDecoder::decode(std::string_view bytes, std::wstring& out, bool strict) {
    return state_->convert(bytes, out, strict) == Ending::Complete || !strict;
}

bool NameDecoder::decodePath(std::string_view bytes, std::string_view separators, std::wstring& out, bool strict) {
    auto complete = [strict](Ending ending) { return ending == Ending::Complete || !strict; };
    // A single-byte page has no character for a separator to end.
    if (state_->singleBytes() || bytes.find_first_of(separators) == std::string_view::npos) {
        return complete(state_->convert(bytes, out, strict));
    }
    std::string segment;
    std::wstring decoded;
    for (const char c : bytes) {
        if (separators.find(c) == std::string_view::npos) {
            segment.push_back(c);
            continue;
        }
        decoded.clear();
        const Ending ending = segment.empty() ? Ending::Complete : state_->convert(segment, decoded, true);
        if (ending == Ending::Incomplete) {
            segment.push_back('\\');
            continue;
        }
        if (ending == Ending::Refused) {
            if (strict) {
                return false;
            }
            decoded.clear();
            state_->convert(segment, decoded, false);
        }
        out += decoded;
        out.push_back(static_cast<wchar_t>(c));
        segment.clear();
    }
    return complete(state_->convert(segment, out, strict));
}

std::wstring NameDecoder::decodePath(std::string_view bytes, std::string_view separators) {
    std::wstring out;
    decodePath(bytes, separators, out, false);
    return out;
}

}  // namespace bit7z::names
