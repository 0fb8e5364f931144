#include "bit7z/archive/formatcandidates.hpp"

#include "bit7z/bitformattable.hpp"
#include "bit7z/engine/propids.hpp"

#include <algorithm>
#include <cstring>

namespace bit7z::archive {

using engine::HandlerInfo;

namespace {

// Strongest first: the sort compares these values, so their order is the order of trial.
enum class Evidence { Recognised, Signature, Extension, Unknown, Refused };

bool signatureMatches(const HandlerInfo& handler, const std::uint8_t* head, std::size_t size) {
    return std::any_of(handler.signatures.begin(), handler.signatures.end(), [&](const std::string& signature) {
        // A signature running past the bytes at hand does not match: 5 bytes at offset 257 need a
        // size of at least 262.
        return handler.signatureOffset + signature.size() <= size &&
               std::memcmp(head + handler.signatureOffset, signature.data(), signature.size()) == 0;
    });
}

Evidence evidenceFor(const HandlerInfo& handler, const std::uint8_t* head, std::size_t size,
                     std::wstring_view extension) {
    const bool extensionMatches = !extension.empty() && std::find(handler.extensions.begin(), handler.extensions.end(),
                                                                  extension) != handler.extensions.end();
    if ((handler.flags & engine::kHandlerFlagByExtensionOnly) != 0) {
        return extensionMatches ? Evidence::Extension : Evidence::Refused;
    }
    const std::uint32_t recognised = handler.isArc != nullptr ? handler.isArc(head, size) : engine::kIsArcNeedMore;
    if (handler.isArc != nullptr && recognised == engine::kIsArcYes) {
        return Evidence::Recognised;
    }
    const bool refused =
        (handler.isArc != nullptr && recognised == engine::kIsArcNo) ||
        (handler.isArc == nullptr && !handler.signatures.empty() && !signatureMatches(handler, head, size));
    if (!refused && signatureMatches(handler, head, size)) {
        return Evidence::Signature;
    }
    if (extensionMatches) {
        return Evidence::Extension;
    }
    return refused ? Evidence::Refused : Evidence::Unknown;
}

}  // namespace

std::vector<std::uint8_t> formatCandidates(const engine::HandlerRegistry& registry, const std::uint8_t* head,
                                           std::size_t size, std::wstring_view extension, bool joinedVolumes) {
    std::vector<std::pair<Evidence, std::uint8_t>> ranked;
    for (const HandlerInfo& handler : registry.handlers()) {
        if (joinedVolumes && handler.formatId == BitFormatId::Split) {
            continue;
        }
        const Evidence evidence = evidenceFor(handler, head, size, extension);
        if (evidence != Evidence::Refused) {
            ranked.emplace_back(evidence, handler.formatId);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint8_t> order;
    order.reserve(ranked.size());
    for (const auto& entry : ranked) {
        order.push_back(entry.second);
    }
    return order;
}

}  // namespace bit7z::archive
