// list ARCHIVE [--flat | --json]
#include "catalogue_command.h"
#include "listing.h"

namespace cli {

namespace {

class ListCommand final : public CatalogueCommand {
public:
    explicit ListCommand(CLI::App& app)
        : CatalogueCommand(app, "list", "List an archive as a folder tree, flat, or as JSON") {
        auto* flat = command_->add_flag("--flat", flat_, "One line per entry with its full path and index");
        auto* json = command_->add_flag("--json", json_, "The catalogue as JSON, for scripts");
        auto* lines = command_->add_flag("--json-lines", jsonLines_,
                                         "As JSON, one object a line: the archive's, then one per entry");
        flat->excludes(json)->excludes(lines);
        json->excludes(lines);
    }

private:
    int show(CatalogueSession& session) override {
        if (json_ || jsonLines_) {
            printJson(session, jsonLines_);
        } else if (flat_) {
            printFlat(session);
        } else {
            printTree(session);
        }
        return 0;
    }

    bool flat_ = false;
    bool json_ = false;
    bool jsonLines_ = false;
};

}  // namespace

std::unique_ptr<Command> makeListCommand(CLI::App& app) { return std::make_unique<ListCommand>(app); }

}  // namespace cli
