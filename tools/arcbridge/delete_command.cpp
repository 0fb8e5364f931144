// delete ARCHIVE (--index N[,N...] | --only PATTERN): the archive written anew without the
// entries (a folder with everything below it).
#include "archive_command.h"
#include "catalogue_session.h"
#include "hostkit/callback_values.h"
#include "hostkit/failure_messages.h"
#include "text.h"
#include <arcbridge/interface/host_text.h>

namespace cli {

namespace {

class DeleteCommand final : public ArchiveCommand {
public:
    explicit DeleteCommand(CLI::App& app)
        : ArchiveCommand(app, "delete", "Delete entries (a folder with its contents) from an archive") {
        auto* index = command_
                          ->add_option("--index", indices_,
                                       "Delete the entries with these indices (see list --flat); "
                                       "comma-separated or repeated")
                          ->type_name("N[,N...]")
                          ->delimiter(',')
                          ->allow_extra_args(false);
        auto* only = command_
                         ->add_option("--only", pattern_,
                                      "Delete the entries whose path matches PATTERN (* and ?, \"/\" included)")
                         ->type_name("PATTERN");
        index->excludes(only);
    }

private:
    int act(HostSession& host, const std::wstring& archive) override {
        if (indices_.empty() && pattern_.empty()) {
            return usageError("delete needs --index or --only");
        }
        std::vector<std::uint32_t> indices = indices_;
        if (!pattern_.empty()) {
            if (const int status = matching(host, archive, indices)) {
                return status;
            }
        }
        host.delegate().DeleteItems(archive, indices);
        return 0;
    }

    // The archive's own items (not the folders the catalogue adds) whose path matches, as
    // extract's --only matches; the password that opened the listing is kept for the edit.
    int matching(HostSession& host, const std::wstring& archive, std::vector<std::uint32_t>& indices) {
        CatalogueSession session(host, archive);
        if (const int status = session.open()) {
            return status;
        }
        const std::wstring pattern = toArchivePath(toWide(pattern_));
        const ArchiveInfo info = session.catalogue().getArchiveInfo();
        for (const FileInfo* entry : session.allEntries()) {
            std::wstring_view path = entry->fullPath;
            if (!path.empty() && path.back() == L'\\') {
                path.remove_suffix(1);
            }
            if (hostkit::isArchiveItem(*entry, info) && arcbridge::matchesWildcard(pattern, path)) {
                indices.push_back(entry->index);
            }
        }
        if (indices.empty()) {
            printFailure(-1, hostkit::english(hostkit::noEntryMatches(toWide(printable(toWide(pattern_))))),
                         printable(archive));
            return 1;
        }
        host.delegate().setUnCompressPassword(session.password().copy());
        return 0;
    }

    std::vector<std::uint32_t> indices_;
    std::string pattern_;
};

}  // namespace

std::unique_ptr<Command> makeDeleteCommand(CLI::App& app) { return std::make_unique<DeleteCommand>(app); }

}  // namespace cli
