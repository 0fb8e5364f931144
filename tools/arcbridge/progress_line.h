// One line of progress on standard error (percentage, bytes, rate, current file), drawn only
// when standard error is a terminal and cleared when the operation ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace cli {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // No line is drawn from now on.
    void disable() {
        clear();
        enabled_ = false;
    }
    void setTotal(std::uint64_t total);
    void setFile(const std::wstring& name);
    void update(double fraction);
    // Removes the line, before other output or at the end.
    void clear();

private:
    void draw();

    bool enabled_;
    bool drawn_ = false;
    std::uint64_t total_ = 0;
    double fraction_ = 0;
    std::string file_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace cli
