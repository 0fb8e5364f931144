#include "failure_text.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace cli {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> chineseTexts{{
    {"没有支持的解压的格式", "not an archive of any format the engine reads"},
    {"解压失败", "the extraction failed"},
}};

// The library reports the condition of its failures by their standard error numbers, those of
// damaged data and unsupported methods included; only these speak of the file system.
bool fileSystemReason(std::int32_t code) {
    switch (code) {
    case ENOENT:
    case EACCES:
    case EPERM:
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EEXIST:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EMFILE:
    case ENFILE:
    case EFBIG:
    case EXDEV:
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY: return true;
    default: return false;
    }
}

// The system's reason for a file-system failure whose text does not say it; empty otherwise.
// A message that gives its own reason after a colon ("Cannot rename the item: the new path is
// empty") is a refusal of the library, whose code only classifies it.
std::string systemReason(std::int32_t code, const std::string& message) {
    if (code <= 0 || !fileSystemReason(code) || message.find(": ") != std::string::npos) {
        return {};
    }
    const std::string reason = std::strerror(code);
    return message.find(reason) == std::string::npos ? reason : std::string();
}

}  // namespace

// The engine refuses a wrong password as an operation not permitted. The selective forms
// report with -1, and their bare text then means the same: the library takes damage in an
// encrypted entry for a wrong password, and names the entry of any other damage.
bool refusedPassword(std::int32_t code, const std::string& message, bool passwordGiven) {
    return passwordGiven && (code == EPERM || (code == -1 && (message == "Failed to extract the archive" ||
                                                              message == "Failed to test the archive")));
}

bool reportsDamage(const std::string& message) {
    for (const std::string_view damage : {": data error in ", ": CRC error in ", ": unexpected end of data in "}) {
        if (message.find(damage) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string explainedFailure(std::int32_t code, const std::string& message, bool passwordGiven) {
    for (const auto& [chinese, english] : chineseTexts) {
        if (message == chinese) {
            return std::string(english);
        }
    }
    // "no handle": the listing's password check found no password that opens it.
    if (message == "no handle") {
        return passwordGiven ? "wrong password" : "the listing is encrypted, and no password was given";
    }
    // What the library says of the step that met it ("Failed to test the archive") would
    // only puzzle the user of an extraction.
    if (refusedPassword(code, message, passwordGiven)) {
        return "wrong password";
    }
    const std::string reason = systemReason(code, message);
    return reason.empty() ? message : message + ": " + reason;
}

}  // namespace cli
