// Extraction of archive files; each call opens the archive itself.
#pragma once

#include "bit7z/bitabstractarchivehandler.hpp"
#include "bit7z/bitdefines.hpp"
#include "bit7z/bitformat.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace bit7z {

// Extracts or tests archives named by path, into a folder, a buffer, a stream or a map. The format
// is fixed at construction, while the password and callbacks of the base class can be changed
// between calls and apply to the calls that follow.
class BitExtractor : public BitAbstractArchiveHandler {
public:
    BitExtractor(const Bit7zLibrary& library, const BitInFormat& format, const std::wstring& password = L"");

    const BitInFormat& format() const noexcept override { return format_; }

    void extract(const std::wstring& archive, const std::wstring& outDir) const;
    // The index counts from 0 in archive order, with folders included in the count.
    void extract(const std::wstring& archive, buffer_t& output, std::uint32_t index) const;
    void extract(const std::wstring& archive, std::ostream& output, std::uint32_t index) const;
    void extract(const std::wstring& archive, item_map& output) const;

    // Wildcard pattern ("*", "?") matched against the whole "\"-separated item path.
    void extractMatching(const std::wstring& archive, const std::wstring& pattern, const std::wstring& outDir,
                         FilterPolicy policy = FilterPolicy::Include) const;
    // The first selected item only.
    void extractMatching(const std::wstring& archive, const std::wstring& pattern, buffer_t& output,
                         FilterPolicy policy = FilterPolicy::Include) const;
    // Throws BitException when the list is empty.
    void extractItems(const std::wstring& archive, const std::vector<std::uint32_t>& indices,
                      const std::wstring& outDir) const;
    void test(const std::wstring& archive) const;

private:
    // Held by reference, so the format object must outlive the extractor; a temporary passed to
    // the constructor would leave it dangling.
    const BitInFormat& format_;
};

}  // namespace bit7z
