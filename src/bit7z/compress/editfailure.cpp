#include "bit7z/compress/editfailure.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/compress/compressionerror.hpp"

namespace bit7z::compress {

namespace {

// The engine's own result for a checksum that does not match what it decoded.
constexpr engine::HRESULT kCrcError = static_cast<engine::HRESULT>(0x20000002);

BitException refusal(const std::string& reason, BitError error = BitError::Fail) {
    return BitException("Cannot edit the archive: " + reason, make_error_code(error));
}

}  // namespace

BitException editFailure(engine::HRESULT result, bool repacksEncrypted) {
    if (result == engine::E_NOTIMPL) {
        return refusal("it is damaged or follows other data (a stub), and the engine writes such an archive "
                       "only anew",
                       BitError::UnsupportedOperation);
    }
    if (result == kCrcError || result == engine::E_FAIL) {
        return refusal(repacksEncrypted ? "the password is wrong, or the data that must be packed anew is damaged"
                                        : "the data that must be packed anew is damaged");
    }
    return compressionError(result);
}

}  // namespace bit7z::compress
