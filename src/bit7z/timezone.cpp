#include "bit7z/timezone.hpp"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace bit7z {

// The engine turns every zip entry's DOS time into UTC through localtime() and mktime(). With
// TZ unset, glibc stats /etc/localtime again on each of those calls: two system calls per
// entry, most of the time of listing a large zip. A set TZ is read once and kept until it
// changes. ":/etc/localtime" names the very zone that glibc uses when TZ is unset (the colon
// is dropped, /etc/localtime is the default file, and a missing or unreadable one gives UTC
// either way), so every converted time stays the same. What changes: a later change of
// /etc/localtime is no longer seen by this process's conversions, and child processes
// inherit the setting.
void pinLocalTimeZone() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (std::getenv("TZ") != nullptr) {
            return;
        }
        ::setenv("TZ", ":/etc/localtime", 0);
        ::tzset();
    });
}

}  // namespace bit7z
