#include "listing_rows.h"

#include "text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <deque>
#include <future>
#include <thread>

namespace cli {

namespace {

// The number right-aligned in width columns, as printf's "%*u" gives it.
void appendNumber(std::string& out, std::uint64_t value, std::size_t width) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < width) {
        out.append(width - length, ' ');
    }
    out.append(digits, length);
}

void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

bool twoDigits(int value) { return value >= 0 && value <= 99; }

// "%Y-%m-%d %H:%M:%S" of the local time, or "-" when the time has no such text; padded to 19
// columns, as "%-19s" pads it.
void appendLocalTime(std::string& out, const std::tm& time) {
    const int year = time.tm_year + 1900;
    if (year >= 1000 && year <= 9999 && twoDigits(time.tm_mon + 1) && twoDigits(time.tm_mday) &&
        twoDigits(time.tm_hour) && twoDigits(time.tm_min) && twoDigits(time.tm_sec)) {
        appendNumber(out, static_cast<std::uint64_t>(year), 4);
        out += '-';
        appendTwoDigits(out, time.tm_mon + 1);
        out += '-';
        appendTwoDigits(out, time.tm_mday);
        out += ' ';
        appendTwoDigits(out, time.tm_hour);
        out += ':';
        appendTwoDigits(out, time.tm_min);
        out += ':';
        appendTwoDigits(out, time.tm_sec);
        return;
    }
    // Years of other lengths: as strftime writes them.
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &time);
    const std::string_view shown = length == 0 ? std::string_view("-") : std::string_view(text, length);
    out += shown;
    if (shown.size() < 19) {
        out.append(19 - shown.size(), ' ');
    }
}

// The CRC in eight upper-case hex digits; eight blanks for folders and entries without one.
void appendCrc(std::string& out, const FileInfo& entry) {
    if (entry.isDir || entry.crc == 0) {
        out.append(8, ' ');
        return;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += kHex[(entry.crc >> shift) & 0xF];
    }
}

}  // namespace

std::string withLink(CFileManger& catalogue, const FileInfo& entry, std::string name) {
    std::wstring target;
    const int kind = entry.isDir ? 0 : catalogue.getLinkKind(entry.index, &target);
    if (kind != 0) {
        name += (kind == 1 ? " -> " : " => ") + printable(target);
    }
    return name;
}

void appendRow(std::string& out, const FileInfo& entry, const std::tm& modified, std::string_view name) {
    appendNumber(out, entry.size, 12);
    out += ' ';
    appendNumber(out, entry.packedSize, 12);
    out += "  ";
    if (entry.hasLastWriteTime) {
        appendLocalTime(out, modified);
    } else {
        out.append(19, ' ');  // the archive stores no time
    }
    out += "  ";
    appendCrc(out, entry);
    out += ' ';
    out += entry.isEncrypted ? '*' : ' ';
    out += ' ';
    out += name;
    if (entry.isDir) {
        out += '/';
    }
    out += '\n';
}

void appendIndex(std::string& out, std::uint32_t index) {
    appendNumber(out, index, 6);
    out += ' ';
}

void writeRows(CFileManger& catalogue, const std::vector<FileInfo*>& entries, const MakeRow& make) {
    constexpr std::size_t kPart = 16384;
    const std::size_t count = entries.size();
    // The times are converted here, part by part: the C library's conversion takes a lock of
    // its own, so threads that convert at once mostly wait for each other.
    const auto made = [&entries, &make, count](std::size_t begin, std::vector<std::tm> times) {
        std::string out;
        for (std::size_t i = begin; i < std::min(count, begin + kPart); ++i) {
            make(out, *entries[i], times[i - begin]);
        }
        return out;
    };
    const auto timesOf = [&entries, &catalogue, count](std::size_t begin) {
        std::vector<std::tm> times;
        times.reserve(kPart);
        for (std::size_t i = begin; i < std::min(count, begin + kPart); ++i) {
            times.push_back(catalogue.getLastWriteTimeToTM(entries[i]->lastWriteTime));
        }
        return times;
    };
    const auto write = [](const std::string& rows) { std::fwrite(rows.data(), 1, rows.size(), stdout); };
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    if (count <= kPart || threads == 1) {
        for (std::size_t begin = 0; begin < count; begin += kPart) {
            write(made(begin, timesOf(begin)));
        }
        return;
    }
    // A window of parts in the making, each on its own thread (or made when asked for, should
    // no thread be had); the oldest is written first.
    std::deque<std::future<std::string>> making;
    std::size_t next = 0;
    const auto startNext = [&] {
        making.push_back(std::async(std::launch::async | std::launch::deferred, made, next, timesOf(next)));
        next += kPart;
    };
    while (next < count && making.size() < threads) {
        startNext();
    }
    while (!making.empty()) {
        const std::string rows = making.front().get();
        making.pop_front();
        if (next < count) {
            startNext();
        }
        write(rows);
    }
}

}  // namespace cli
