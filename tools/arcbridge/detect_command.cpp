// detect FILE...: the format of each file under every detection mode.
#include "command.h"
#include "file_kind.h"
#include "format_names.h"
#include "host_session.h"
#include "standard_streams.h"
#include "text.h"
#include <arcbridge/catalogue/CFileManger.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace cli {

namespace {

class DetectCommand final : public Command {
public:
    explicit DetectCommand(CLI::App& app) {
        command_ = app.add_subcommand("detect", "Show the format of files by signature, by extension, and both");
        command_->add_option("FILE", files_, "Files to look at; - reads one from standard input")->required();
    }

    int run() override {
        if (std::count_if(files_.begin(), files_.end(), isStandardStream) > 1) {
            return usageError("standard input can be read once only");
        }
        int status = 0;
        for (const auto& file : files_) {
            // Standard input is read into a copy, which has the content but no name.
            std::optional<SpooledInput> spooled;
            const std::wstring path = isStandardStream(file) ? spooled.emplace().path() : toWide(file);
            const std::string shown = printable(isStandardStream(file) ? L"-" : path);
            if (const FileKind kind = fileKind(path); kind != FileKind::Regular) {
                printFailure(-1, fileProblem(kind, "file"), shown);
                status = 1;
                continue;
            }
            std::printf("%s\n", shown.c_str());
            std::printf("  signature-first: %s\n",
                        formatName(CFileManger::getFileType_s(path, SignatureFirst, false)).c_str());
            std::printf("  signature-only:  %s\n",
                        formatName(CFileManger::getFileType_s(path, SignatureOnly, false)).c_str());
            std::printf("  extension-only:  %s\n",
                        formatName(CFileManger::getFileType_s(path, ExtensionOnly, false)).c_str());
        }
        return status;
    }

private:
    std::vector<std::string> files_;
};

}  // namespace

std::unique_ptr<Command> makeDetectCommand(CLI::App& app) { return std::make_unique<DetectCommand>(app); }

}  // namespace cli
