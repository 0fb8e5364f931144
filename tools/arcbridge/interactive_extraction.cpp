// extract --interactive: the library shows each entry through the FileNameEx callback; the
// answer read from standard input is the decision.
#include "extraction.h"
#include "file_kind.h"
#include "hostkit/callback_values.h"
#include "interrupt.h"
#include "text.h"

#include <cctype>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace cli {

namespace {

using hostkit::Batch;
using hostkit::Decision;

std::optional<Decision> parseAnswer(const std::string& answer) {
    if (answer == "s" || answer == "skip") {
        return Decision::Skip;
    }
    if (answer == "m" || answer == "main") {
        return Decision::MainFolder;
    }
    if (answer == "o" || answer == "other") {
        return Decision::OtherFolder;
    }
    if (answer == "l" || answer == "last") {
        return Decision::OtherFolderLast;
    }
    return std::nullopt;
}

class DecisionReader {
public:
    Decision ask(const ExtractItemData& item) {
        if (allDecision_) {
            return *allDecision_;
        }
        const std::string shown = printablePath(item.filePath) + (item.isDir ? "/" : "");
        for (;;) {
            std::printf("%s\n  [s]kip, [m]ain folder, [o]ther folder, other folder [l]ast (capital: all the rest)? ",
                        shown.c_str());
            std::fflush(stdout);
            std::string answer;
            if (!std::getline(std::cin, answer) || InterruptWatch::requested()) {
                // No more answers: nothing more is written without being asked for. After
                // Ctrl-C the Progress callback's answer ends the run at the next entry.
                std::fputs(InterruptWatch::requested() ? "\n" : "\nno answer: the remaining entries are skipped\n",
                           stdout);
                std::fflush(stdout);
                allDecision_ = Decision::Skip;
                return Decision::Skip;
            }
            // A terminal echoes the answer; answers from a pipe end the prompt's line here.
            if (!interactiveInput_) {
                std::printf("%s\n", printable(toWide(answer)).c_str());
            }
            if (!answer.empty() && answer.back() == '\r') {
                answer.pop_back();
            }
            const bool forAll = answer.size() == 1 && std::isupper(static_cast<unsigned char>(answer[0]));
            if (forAll) {
                answer[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(answer[0])));
            }
            if (const auto decision = parseAnswer(answer)) {
                if (forAll) {
                    allDecision_ = *decision;
                }
                return *decision;
            }
            std::printf("please answer s, m, o or l\n");
        }
    }

private:
    bool interactiveInput_ = isatty(STDIN_FILENO) == 1;
    std::optional<Decision> allDecision_;
};

// The folder that each "done" report of the library speaks of. The batch for "last" reports
// true; the batch for "other" reports false once every entry has been asked about, and so does
// an entry extracted on its own right after its answer (a .tgz), into the main folder when that
// answer was "m".
class DoneReports {
public:
    void answered(Decision decision) {
        // The entry before got no report of its own: with "o" it waits for the other batch.
        otherBatchWaiting_ = otherBatchWaiting_ || unreported_ == Decision::OtherFolder;
        unreported_ = decision;
    }

    const char* folder(Batch batch) {
        const bool main = batch == Batch::First && unreported_ == Decision::MainFolder && !otherBatchWaiting_;
        unreported_.reset();
        if (batch == Batch::Last) {
            return "the other folder (last)";
        }
        return main ? "the main folder" : "the other folder";
    }

private:
    std::optional<Decision> unreported_;
    bool otherBatchWaiting_ = false;
};

}  // namespace

int extractInteractively(HostSession& host, const std::wstring& archive, const std::wstring& outDir,
                         const std::wstring& altDir) {
    if (!checkArchiveToRead(archive)) {
        return 1;
    }
    DecisionReader reader;
    DoneReports reports;
    Bit7zDelegate& delegate = host.delegate();
    delegate.SetFileNameExCallback([&](ExtractItemData item) {
        host.progress().clear();
        const Decision decision = reader.ask(item);
        reports.answered(decision);
        return hostkit::toCallback(decision);
    });
    delegate.SetFileNameDoneExCallback([&](bool lastBatch) {
        host.progress().clear();
        const char* folder = reports.folder(hostkit::batchOf(lastBatch));
        if (host.quiet()) {
            return;
        }
        std::printf("extracted into %s\n", folder);
        std::fflush(stdout);
    });
    host.startAttempt();
    delegate.Extractex(archive, outDir, altDir);
    const int status = host.finish();
    // The callbacks refer to this frame's reader and reports.
    delegate.SetFileNameExCallback(nullptr);
    delegate.SetFileNameDoneExCallback(nullptr);
    return status;
}

}  // namespace cli
