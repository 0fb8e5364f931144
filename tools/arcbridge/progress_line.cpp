/*
 * Keeps one line of progress on standard error, redrawing it in place. The setters only store what
 * the next drawing will show; update takes the new fraction and decides whether a drawing is due,
 * and clear takes the line away again. Nothing is written when standard error is not a terminal.
 */
#include "progress_line.h"

#include "text.h"

#include <cstdio>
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
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// Cuts UTF-8 text to a number of characters, never inside a character.
std::string fitted(const std::string& text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted, so the cut falls on a first byte: "aéb"
        // cut to 2 stops at byte 3 and gives "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == characters) return text.substr(0, i);
    }
    return text;
}

} // namespace

ProgressLine::ProgressLine() : enabled_(isatty(STDERR_FILENO) == 1), started_(std::chrono::steady_clock::now()) {}

void ProgressLine::setTotal(std::uint64_t total) {
    total_ = total;
    // The rate is measured from here, not from construction.
    started_ = std::chrono::steady_clock::now();
}

void ProgressLine::setFile(const std::wstring& name) { file_ = printablePath(name); }

void ProgressLine::update(double fraction) {
    fraction_ = fraction;
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first drawing and a fraction of 1.0 pass at once, so the finished state is not lost to
    // the interval.
    if (drawn_ && now - lastDraw_ < redrawInterval && fraction < 1.0) return;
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
    if (!drawn_) return;
    std::fprintf(stderr, "%s", eraseLine);
    std::fflush(stderr);
    // Lets the next update draw without waiting for the interval.
    drawn_ = false;
}

} // namespace cli
