#include "bit7z/engine/handlerregistry.hpp"

#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"

#include <cwctype>

namespace bit7z::engine {
namespace {

std::vector<std::wstring> splitWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    // The added space flushes the last word. "7z  ZIP" gives "7z" and "zip"; the double space adds
    // no empty word.
    for (const wchar_t c : text + L' ') {
        if (c != L' ') {
            word += static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    return words;
}

// Several signatures come as one byte string: each is preceded by its length.
std::vector<std::string> splitSignatures(const std::string& packed) {
    std::vector<std::string> signatures;
    std::size_t at = 0;
    while (at < packed.size()) {
        const auto length = static_cast<unsigned char>(packed[at++]);
        // A zero length, or one running past the end, stops parsing but keeps what was read. The
        // bytes 2 P K 3 a b give "PK", then stop because three bytes are announced and two remain.
        if (length == 0 || at + length > packed.size()) {
            break;
        }
        signatures.push_back(packed.substr(at, length));
        at += length;
    }
    return signatures;
}

}  // namespace

HandlerRegistry::HandlerRegistry(GetNumberOfFormatsFunc count, GetHandlerProperty2Func property, GetIsArcFunc isArc) {
    std::uint32_t total = 0;
    if (count == nullptr || property == nullptr || count(&total) != S_OK) {
        return;
    }
    handlers_.reserve(total);
    for (std::uint32_t index = 0; index < total; ++index) {
        const auto read = [&](PROPID id) {
            PropVariant value;
            if (property(index, id, value.get()) != S_OK) {
                // A failed read yields an empty value, so the conversions below use their
                // fallbacks.
                value.clear();
            }
            return value;
        };
        const PropVariant classIdValue = read(kHandlerClassId);
        const std::string classId = classIdValue.isString() ? bytesOf(classIdValue.get()->bstrVal) : std::string();
        // Skipping an entry means that positions in handlers_ can differ from the engine's format
        // indexes.
        if (classId.size() != sizeof(GUID)) {
            continue;
        }
        HandlerInfo info;
        // Byte 13 is data4[5], since data4 starts at offset 8; handlerClassId puts the format id
        // there.
        info.formatId = static_cast<std::uint8_t>(classId[13]);
        info.name = read(kHandlerName).toString();
        info.extensions = splitWords(read(kHandlerExtension).toString());
        if (const PropVariant signature = read(kHandlerSignature); signature.isString()) {
            if (std::string bytes = bytesOf(signature.get()->bstrVal); !bytes.empty()) {
                info.signatures.push_back(std::move(bytes));
            }
        }
        if (const PropVariant signatures = read(kHandlerMultiSignature); signatures.isString()) {
            for (std::string& bytes : splitSignatures(bytesOf(signatures.get()->bstrVal))) {
                info.signatures.push_back(std::move(bytes));
            }
        }
        info.signatureOffset = static_cast<std::uint32_t>(read(kHandlerSignatureOffset).toUInt64());
        info.flags = static_cast<std::uint32_t>(read(kHandlerFlags).toUInt64());
        info.canUpdate = read(kHandlerUpdate).toBool();
        if (isArc != nullptr && isArc(index, &info.isArc) != S_OK) {
            info.isArc = nullptr;
        }
        handlers_.push_back(std::move(info));
    }
}

const HandlerInfo* HandlerRegistry::find(std::uint8_t formatId) const noexcept {
    for (const HandlerInfo& info : handlers_) {
        if (info.formatId == formatId) {
            return &info;
        }
    }
    return nullptr;
}

}  // namespace bit7z::engine
