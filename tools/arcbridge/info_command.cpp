// info ARCHIVE: counts, sizes and the largest file.
#include "catalogue_command.h"
#include "format_names.h"
#include "listing.h"
#include "listing_counts.h"
#include "standard_streams.h"
#include "text.h"

#include <cstdio>

namespace cli {

namespace {

class InfoCommand final : public CatalogueCommand {
public:
    explicit InfoCommand(CLI::App& app)
        : CatalogueCommand(app, "info", "Show item, file and folder counts, sizes and the largest file") {
        command_->add_flag("--json", json_, "The same as JSON, for scripts");
    }

private:
    int show(CatalogueSession& session) override {
        // The first of equally large files, as the library's own largest-file query picks it.
        const FileInfo* largest = nullptr;
        for (const FileInfo* entry : session.allEntries()) {
            if (!entry->isDir && entry->size > 0 && (largest == nullptr || entry->size > largest->size)) {
                largest = entry;
            }
        }
        const ListingCounts counts = countEntries(session);
        if (json_) {
            printInfoJson(session, counts, largest);
            return 0;
        }
        // The labels are one column wide, so the values line up.
        const auto line = [](const char* label, const std::string& value) {
            std::printf("%-15s%s\n", label, value.c_str());
        };
        line("Archive:", printable(shownArchive(session.archive())));
        line("Format:", formatName(session.format()));
        line("Items:", std::to_string(counts.items));
        line("Files:", std::to_string(counts.files));
        line("Folders:",
             std::to_string(counts.folders) +
                 (counts.implicitFolders > 0 ? " (" + std::to_string(counts.implicitFolders) + " implied by the paths)"
                                             : std::string()));
        line("Links:",
             std::to_string(counts.symbolicLinks) + " symbolic, " + std::to_string(counts.hardLinks) + " hard");
        line("Total size:", std::to_string(counts.size));
        line("Packed size:", std::to_string(counts.packedSize));
        line("Name encoding:", printable(session.catalogue().nameEncoding()));
        line("Largest file:", largest != nullptr
                                  ? printablePath(largest->fullPath) + " (" + std::to_string(largest->size) + ")"
                                  : std::string("none"));
        printComment(session.catalogue().archiveComment());
        return 0;
    }

    bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> makeInfoCommand(CLI::App& app) { return std::make_unique<InfoCommand>(app); }

}  // namespace cli
