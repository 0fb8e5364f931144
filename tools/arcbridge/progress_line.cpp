#include "progress_line.h"

#include "text.h"

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr auto redrawInterval = std::chrono::milliseconds(100);
// Returns to the first column and erases to the end of the line, so a shorter text leaves nothing
// of a longer one.
constexpr const char* eraseLine = "\r\033[K";

std::size_t terminalWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

// Character widths as a UTF-8 terminal shows them, whatever the user's locale, which the
// process leaves as it is (the library's case rules depend on it).
locale_t utf8Locale() {
    static const locale_t locale = [] {
        locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return found != static_cast<locale_t>(nullptr) ? found
                                                       : newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    }();
    return locale;
}

// Cuts UTF-8 text to a number of terminal columns, never inside a character: characters of CJK
// scripts take two columns, combining marks none.
std::string fitted(const std::string& text, std::size_t columns) {
    const locale_t locale = utf8Locale();
    const locale_t previous =
        locale != static_cast<locale_t>(nullptr) ? uselocale(locale) : static_cast<locale_t>(nullptr);
    const std::wstring wide = toWide(text);
    std::size_t used = 0;
    std::size_t kept = 0;
    for (; kept < wide.size(); ++kept) {
        // Without a UTF-8 locale, or for a character it does not know: one column.
        const int width = locale != static_cast<locale_t>(nullptr) ? wcwidth(wide[kept]) : 1;
        const std::size_t needed = width < 0 ? 1 : static_cast<std::size_t>(width);
        if (used + needed > columns) {
            break;
        }
        used += needed;
    }
    if (previous != static_cast<locale_t>(nullptr)) {
        uselocale(previous);
    }
    return kept == wide.size() ? text : toUtf8(std::wstring_view(wide).substr(0, kept));
}

}  // namespace

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1), started_(std::chrono::steady_clock::now()) {}

void ProgressLine::setTotal(std::uint64_t total) {
    total_ = total;
    // The rate is measured from here, not from construction.
    started_ = std::chrono::steady_clock::now();
}

void ProgressLine::setFile(const std::wstring& name) { file_ = printablePath(name); }

void ProgressLine::update(double fraction) {
    fraction_ = fraction;
    if (!enabled_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - lastDraw_ < redrawInterval && fraction < 1.0) {
        return;
    }
    lastDraw_ = now;
    draw();
}

void ProgressLine::draw() {
    const double done = fraction_ * static_cast<double>(total_);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char head[96];
    const int percent = static_cast<int>(fraction_ * 100.0);
    if (total_ == 0) {
        // No total announced (an interactive extraction announces none): no bytes or rate to show.
        std::snprintf(head, sizeof head, "%3d%%  ", percent);
    } else {
        // Half of 2 MiB after 2 seconds shows " 50%  1.0 MiB / 2.0 MiB  512.0 KiB/s".
        std::snprintf(head, sizeof head, "%3d%%  %s / %s  %s/s  ", percent, humanBytes(done).c_str(),
                      humanBytes(static_cast<double>(total_)).c_str(),
                      humanBytes(seconds > 0 ? done / seconds : 0).c_str());
    }
    // One column stays free: a full line might wrap, and the carriage return would then reach only
    // its last row.
    const std::string line = fitted(head + file_, terminalWidth() - 1);
    std::fprintf(stderr, "%s%s", eraseLine, line.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::clear() {
    if (!drawn_) {
        return;
    }
    std::fprintf(stderr, "%s", eraseLine);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace cli
