#include "bit7z/names/namecharsets.hpp"

#include "bit7z/engine/utf16.hpp"
#include "bit7z/names/carriedpages.hpp"

#include "platform/utf8.h"

#include <iconv.h>

#include <algorithm>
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

    bool known() const noexcept { return page != nullptr || handle != reinterpret_cast<iconv_t>(-1); }

    // A byte the encoding refuses becomes U+FFFD, or with strict set ends it as Refused; bytes
    // that end inside a character give Incomplete (and, unless strict, a U+FFFD each).
    Ending convert(std::string_view bytes, std::wstring& out, bool strict) {
        const std::size_t start = out.size();
        const Ending ending = page != nullptr ? fromTable(bytes, out, strict) : fromIconv(bytes, out, strict);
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
            out.push_back(kReplacement);
            ++in;
            --inLeft;
            iconv(handle, nullptr, nullptr, nullptr, nullptr);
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
    if (state_->page != nullptr || bytes.find_first_of(separators) == std::string_view::npos) {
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
