// Starts an archive manager under the X server of $DISPLAY and watches the screen until the
// manager's picture settles, so that windows of different toolkits are timed the same way,
// from outside: no hook in the program, only what a user would see.
//
//   bench_screen_first_rows [--timeout S] [--settle S] [--shot FILE.ppm] -- PROGRAM ARGS...
//
// The root window is read every few milliseconds and cut into 16x16 blocks, each kept as a
// hash. When nothing has changed for the settle time (or the time is out) the last picture is
// the settled one: the archive's rows on screen. The time of the first rows is that of the
// earliest picture from which on every picture differs from the settled one in at most 1 %
// of its blocks (a blinking caret or a status line's last words do not hold it back; rows
// that have not appeared, a progress dialog or an empty list do). Prints
//   first_rows_s S settled_s S frames N
// and ends the program (its process group) before it returns.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlock = 16;
constexpr double kTolerance = 0.01;

struct Frame {
    double seconds = 0;
    std::vector<std::uint32_t> blocks;
};

std::vector<std::uint32_t> blocksOf(XImage& image) {
    const int across = (image.width + kBlock - 1) / kBlock;
    const int down = (image.height + kBlock - 1) / kBlock;
    std::vector<std::uint32_t> blocks(static_cast<std::size_t>(across) * down, 2166136261U);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image.data + static_cast<long>(y) * image.bytes_per_line);
        std::uint32_t* line = &blocks[static_cast<std::size_t>(y / kBlock) * across];
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t& hash = line[x / kBlock];
            hash = (hash ^ (row[x] & 0xFFFFFFU)) * 16777619U;
        }
    }
    return blocks;
}

double differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return static_cast<double>(count) / static_cast<double>(a.size());
}

void saveShot(XImage& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", image.width, image.height);
    std::vector<unsigned char> line(static_cast<std::size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image.data + static_cast<long>(y) * image.bytes_per_line);
        for (int x = 0; x < image.width; ++x) {
            line[x * 3] = static_cast<unsigned char>(row[x] >> 16);
            line[x * 3 + 1] = static_cast<unsigned char>(row[x] >> 8);
            line[x * 3 + 2] = static_cast<unsigned char>(row[x]);
        }
        std::fwrite(line.data(), 1, line.size(), file);
    }
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    double timeout = 120;
    double settle = 3;
    std::string shot;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (first + 1 >= argc) {
            break;
        }
        if (std::strcmp(argv[first], "--timeout") == 0) {
            timeout = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "--settle") == 0) {
            settle = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "--shot") == 0) {
            shot = argv[++first];
        }
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: bench_screen_first_rows [--timeout S] [--settle S] [--shot FILE] -- PROGRAM ARGS...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "bench_screen_first_rows: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    if (attributes.depth != 24) {
        std::fprintf(stderr, "bench_screen_first_rows: the screen must have 24-bit colour\n");
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    setpgid(child, child);

    std::vector<Frame> frames;
    XImage* last = nullptr;
    double changed = 0;
    bool timedOut = false;
    for (;;) {
        XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        Frame frame{now, blocksOf(*image)};
        if (frames.empty() || frame.blocks != frames.back().blocks) {
            changed = now;
            frames.push_back(std::move(frame));
        }
        if (last != nullptr) {
            XDestroyImage(last);
        }
        last = image;
        timedOut = now >= timeout;
        if ((now - changed >= settle && frames.size() > 1) || timedOut) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    const std::vector<std::uint32_t>& settled = frames.back().blocks;
    std::size_t earliest = frames.size() - 1;
    while (earliest > 0 && differing(frames[earliest - 1].blocks, settled) <= kTolerance) {
        --earliest;
    }
    std::printf("first_rows_s %.3f settled_s %.3f frames %zu\n", frames[earliest].seconds, changed, frames.size());
    if (!shot.empty()) {
        saveShot(*last, shot);
    }
    XDestroyImage(last);
    XCloseDisplay(display);
    kill(-child, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    return timedOut ? 1 : 0;
}
