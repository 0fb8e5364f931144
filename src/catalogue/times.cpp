// The catalogue's time helpers.
#include "catalogue/CFileManger.h"
#include "platform/utf8.h"

#include <sys/stat.h>

#include <ctime>

std::int64_t CFileManger::TimetypeToTimet(bit7z::time_type time) {
    // Integer division truncates toward zero, as the seconds of an entry must.
    return time.time_since_epoch().count() / 10'000'000;
}

std::tm CFileManger::getLastWriteTimeToTM(std::int64_t seconds) {
    std::tm record{};
    const std::time_t time = seconds;
    if (localtime_r(&time, &record) == nullptr) {
        return std::tm{};
    }
    return record;
}

std::int64_t CFileManger::getFileMTime(std::wstring& path) {
    struct stat status {};
    if (::stat(arcbridge::platform::toUtf8(path).c_str(), &status) != 0) {
        return -1;
    }
    return status.st_mtime;
}
