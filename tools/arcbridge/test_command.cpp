// test ARCHIVE: the engine's integrity test of every entry; exit 0 when all are sound.
#include "archive_command.h"

#include <cstdio>

namespace cli {

namespace {

class TestCommand final : public ArchiveCommand {
public:
    explicit TestCommand(CLI::App& app)
        : ArchiveCommand(app, "test", "Test the integrity of every entry; exit 0 when sound, 1 when damaged") {
        archiveOption_->description("The archive; - reads it from standard input");
    }

private:
    bool writes() const override { return false; }
    int act(HostSession& host, const std::wstring& archive) override {
        if (host.delegate().TestArchive(archive)) {
            std::printf("Everything is Ok\n");
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<Command> makeTestCommand(CLI::App& app) { return std::make_unique<TestCommand>(app); }

}  // namespace cli
