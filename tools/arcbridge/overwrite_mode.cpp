#include "overwrite_mode.h"

#include "interrupt.h"
#include "text.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace cli {

const std::vector<std::string> overwriteModes = {"ask", "replace", "skip", "rename"};

std::string defaultOverwriteMode() { return isatty(STDIN_FILENO) == 1 ? "ask" : "replace"; }

namespace {

std::optional<OverwriteAnswer> parseAnswer(const std::string& answer) {
    if (answer == "y" || answer == "yes") {
        return OverwriteAnswer::Replace;
    }
    if (answer == "n" || answer == "no") {
        return OverwriteAnswer::Skip;
    }
    if (answer == "r" || answer == "rename") {
        return OverwriteAnswer::Rename;
    }
    if (answer == "A") {
        return OverwriteAnswer::ReplaceAll;
    }
    if (answer == "N") {
        return OverwriteAnswer::SkipAll;
    }
    if (answer == "R") {
        return OverwriteAnswer::RenameAll;
    }
    if (answer == "q" || answer == "quit") {
        return OverwriteAnswer::Cancel;
    }
    return std::nullopt;
}

OverwriteAnswer askUser(HostSession& host, const std::wstring& entryPath, const std::wstring& existingPath) {
    host.progress().clear();
    for (;;) {
        std::printf("%s already exists.\n  Replace it with %s from the archive? [y]es, [n]o, [r]ename, "
                    "[A]ll, [N]one, [R]ename all, [q]uit: ",
                    printable(existingPath).c_str(), printable(entryPath).c_str());
        std::fflush(stdout);
        std::string answer;
        if (!std::getline(std::cin, answer) || InterruptWatch::requested()) {
            // No more answers: nothing more is replaced without being asked for.
            std::fputs(InterruptWatch::requested() ? "\n" : "\nno answer: existing files are kept\n", stdout);
            std::fflush(stdout);
            return InterruptWatch::requested() ? OverwriteAnswer::Cancel : OverwriteAnswer::SkipAll;
        }
        // A terminal echoes the answer; answers from a pipe end the prompt's line here.
        if (isatty(STDIN_FILENO) != 1) {
            std::printf("%s\n", printable(toWide(answer)).c_str());
        }
        if (!answer.empty() && answer.back() == '\r') {
            answer.pop_back();
        }
        if (const auto parsed = parseAnswer(answer)) {
            return *parsed;
        }
        std::printf("please answer y, n, r, A, N, R or q\n");
    }
}

}  // namespace

void installOverwriteMode(HostSession& host, const std::string& mode) {
    Bit7zDelegate& delegate = host.delegate();
    if (mode == "ask") {
        delegate.SetOverwriteCallback([&host](const std::wstring& entryPath, const std::wstring& existingPath) {
            return askUser(host, entryPath, existingPath);
        });
    } else if (mode == "skip") {
        delegate.SetOverwriteCallback(
            [](const std::wstring&, const std::wstring&) { return OverwriteAnswer::SkipAll; });
    } else if (mode == "rename") {
        delegate.SetOverwriteCallback(
            [](const std::wstring&, const std::wstring&) { return OverwriteAnswer::RenameAll; });
    } else {
        delegate.SetOverwriteCallback(nullptr);
    }
}

}  // namespace cli
