#include "platform/utf8.h"

namespace arcbridge::platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEscapeBase = 0xEF00;

// The lead byte carries the length and the top bits, each later byte six more: U+20AC gives E2 82
// AC. Surrogates and values past U+10FFFF are not caught here, so the caller must filter them.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool keptByUtf8(wchar_t wc) noexcept {
    const auto c = static_cast<char32_t>(wc);
    return c != 0 && c < 0x110000 && !(c >= 0xD800 && c <= 0xDFFF);
}

bool isEscapedByte(wchar_t c) noexcept {
    const auto code = static_cast<char32_t>(c);
    return code >= kEscapeBase + 0x80 && code <= kEscapeBase + 0xFF;
}

std::string toUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        if (isEscapedByte(wc)) {
            out.push_back(static_cast<char>(static_cast<char32_t>(wc) - kEscapeBase));
        } else {
            appendUtf8(out, keptByUtf8(wc) ? static_cast<char32_t>(wc) : kReplacement);
        }
    }
    return out;
}

std::wstring fromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        // Bounds of the second byte follow the Unicode table of well-formed sequences, so
        // overlong forms and surrogates are rejected at the byte where they go wrong.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0) {
                low = 0xA0;
            }
            if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0) {
                low = 0x90;
            }
            if (lead == 0xF4) {
                high = 0x8F;
            }
        } else {
            out.push_back(static_cast<wchar_t>(kEscapeBase + lead));
            ++i;
            continue;
        }
        std::size_t consumed = 1;
        bool complete = true;
        for (; consumed < length; ++consumed) {
            if (i + consumed >= text.size()) {
                complete = false;
                break;
            }
            auto byte = static_cast<unsigned char>(text[i + consumed]);
            bool inRange = consumed == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
            if (!inRange) {
                complete = false;
                break;
            }
            code = (code << 6) | (byte & 0x3F);
        }
        // As the engine does: only the lead byte is escaped and reading goes on at the next
        // byte, so every byte of a broken sequence gets an escape of its own.
        if (!complete || isEscapedByte(static_cast<wchar_t>(code))) {
            out.push_back(static_cast<wchar_t>(kEscapeBase + lead));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i += consumed;
    }
    return out;
}

}  // namespace arcbridge::platform
