#include "platform/numbered_name.h"

namespace arcbridge::platform {

std::size_t numberPlace(std::string_view name) noexcept {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name.size() : dot;
}

std::string numberMark(unsigned number) { return " (" + std::to_string(number) + ")"; }

std::string numberedName(std::string_view name, unsigned number) {
    const std::size_t place = numberPlace(name);
    return std::string(name.substr(0, place)) + numberMark(number) + std::string(name.substr(place));
}

}  // namespace arcbridge::platform
