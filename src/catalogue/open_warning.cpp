// What the engine says of an opened archive as a whole (cut short, damaged headers, data after
// its end), in words, for archiveWarning and archiveDamaged.
#include "bit7z/bitarchivereader.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "catalogue/CFileManger.h"

#include <cstdint>
#include <string>

namespace {

struct FlagWords {
    std::uint64_t flag;
    const wchar_t* words;
};

// The engine's archive-level flags, one bit each; the same bits serve as errors and warnings.
constexpr FlagWords kFlagWords[] = {
    {1U << 0, L"the engine does not read it as an archive of this format"},
    {1U << 1, L"its headers are damaged"},
    {1U << 2, L"its encrypted headers are damaged, or the password is wrong"},
    {1U << 3, L"its start is missing"},
    {1U << 4, L"its start could not be confirmed"},
    {1U << 5, L"the archive is cut short (unexpected end of data)"},
    {1U << 6, L"there are data after the end of the archive"},
    {1U << 7, L"it uses a method the engine does not support"},
    {1U << 8, L"it uses a feature the engine does not support"},
    {1U << 9, L"its data are damaged"},
    {1U << 10, L"a checksum does not match"},
};

void append(std::wstring& text, const std::wstring& part) {
    if (part.empty() || text.find(part) != std::wstring::npos) {
        return;
    }
    text += (text.empty() ? L"" : L"; ") + part;
}

// A property the handler does not give reads as none.
bit7z::engine::PropVariant propertyOf(const bit7z::BitArchiveReader& reader, std::uint32_t id) {
    try {
        return reader.archive().archiveProperty(id);
    } catch (const bit7z::BitException&) {
        return {};
    }
}

// The words of flags and of the engine's own message, if any.
std::wstring wordsOf(std::uint64_t flags, const std::wstring& message) {
    std::wstring text;
    for (const FlagWords& known : kFlagWords) {
        if ((flags & known.flag) != 0) {
            append(text, known.words);
        }
    }
    if ((flags & ~std::uint64_t{(1U << 11) - 1}) != 0) {
        append(text, L"the engine reports a fault it does not name");
    }
    append(text, message);
    return text;
}

}  // namespace

void CFileManger::noteArchiveWarning(const bit7z::BitArchiveReader& reader) {
    using namespace bit7z::engine;
    const PropVariant errorMessage = propertyOf(reader, kpidError);
    const PropVariant warningMessage = propertyOf(reader, kpidWarning);
    const std::wstring errors = wordsOf(propertyOf(reader, kpidErrorFlags).toUInt64(),
                                        errorMessage.isString() ? errorMessage.toString() : std::wstring());
    const std::wstring warnings = wordsOf(propertyOf(reader, kpidWarningFlags).toUInt64(),
                                          warningMessage.isString() ? warningMessage.toString() : std::wstring());
    openDamaged = !errors.empty();
    openWarning = errors;
    append(openWarning, warnings);
}

std::wstring CFileManger::archiveWarning() const { return openWarning; }

bool CFileManger::archiveDamaged() const { return openDamaged; }
