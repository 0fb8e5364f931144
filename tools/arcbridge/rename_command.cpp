// rename ARCHIVE INDEX NEWPATH: the entry (a folder with everything below it) under a new path.
#include "archive_command.h"
#include "text.h"

namespace cli {

namespace {

class RenameCommand final : public ArchiveCommand {
public:
    explicit RenameCommand(CLI::App& app)
        : ArchiveCommand(app, "rename", "Give an entry (a folder with its contents) a new path in the archive") {
        command_->add_option("INDEX", index_, "The entry's index (see list --flat)")->required();
        command_->add_option("NEWPATH", newPath_, "Its new path, \"/\"-separated")->required();
    }

private:
    int act(HostSession& host, const std::wstring& archive) override {
        host.delegate().RenameItem(archive, index_, toWide(newPath_));
        return 0;
    }

    std::uint32_t index_ = 0;
    std::string newPath_;
};

}  // namespace

std::unique_ptr<Command> makeRenameCommand(CLI::App& app) { return std::make_unique<RenameCommand>(app); }

}  // namespace cli
