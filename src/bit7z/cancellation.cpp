#include "bit7z/cancellation.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/engine/com.hpp"

namespace bit7z {

BitException cancelled(const std::string& failureText) {
    return BitException(failureText, makeHresultCode(engine::E_ABORT));
}

bool isCancellation(const BitException& failure) noexcept { return failure.code() == makeHresultCode(engine::E_ABORT); }

}  // namespace bit7z
