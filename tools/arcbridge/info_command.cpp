// info ARCHIVE: counts, sizes and the largest file.
#include "catalogue_command.h"
#include "format_names.h"
#include "listing.h"
#include "standard_streams.h"
#include "text.h"

#include <cinttypes>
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
        const ArchiveInfo info = session.catalogue().getArchiveInfo();
        // The first of equally large files, as the library's own largest-file query picks it.
        const FileInfo* largest = nullptr;
        std::uint32_t links[3] = {0, 0, 0};
        for (const FileInfo* entry : session.allEntries()) {
            if (!entry->isDir) {
                ++links[session.catalogue().getLinkKind(entry->index, nullptr)];
            }
            if (!entry->isDir && entry->size > 0 && (largest == nullptr || entry->size > largest->size)) {
                largest = entry;
            }
        }
        if (json_) {
            printInfoJson(session, largest);
            return 0;
        }
        std::printf("Archive:      %s\n", printable(shownArchive(session.archive())).c_str());
        std::printf("Format:       %s\n", formatName(session.format()).c_str());
        std::printf("Items:        %" PRIu32 "\n", info.itemCount);
        std::printf("Files:        %" PRIu32 "\n", info.fileCount);
        std::printf("Folders:      %" PRIu32 "\n", info.folderCount);
        std::printf("Links:        %" PRIu32 " symbolic, %" PRIu32 " hard\n", links[1], links[2]);
        std::printf("Total size:   %" PRIu64 "\n", info.totalSize);
        std::printf("Packed size:  %" PRIu64 "\n", info.totalPackedSize);
        std::printf("Name encoding: %s\n", printable(session.catalogue().nameEncoding()).c_str());
        if (largest != nullptr) {
            std::printf("Largest file: %s (%" PRIu64 ")\n", printablePath(largest->fullPath).c_str(), largest->size);
        } else {
            std::printf("Largest file: none\n");
        }
        printComment(session.catalogue().archiveComment());
        return 0;
    }

    bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> makeInfoCommand(CLI::App& app) { return std::make_unique<InfoCommand>(app); }

}  // namespace cli
