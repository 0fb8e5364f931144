// find ARCHIVE TEXT --by name|ext|folder|path [--folders-only]: whole-text matches, letter case
// ignored, one full path per line.
#include "catalogue_command.h"
#include "text.h"

#include <cstdio>
#include <map>

namespace cli {

namespace {

// The keys must match the IsMember list in the constructor: a name accepted there but absent here
// would make at() in show throw std::out_of_range.
const std::map<std::string, CFileManger::TypeFind> searchModes{{"name", CFileManger::FindByName},
                                                               {"ext", CFileManger::FindByExtension},
                                                               {"folder", CFileManger::FindByFolder},
                                                               {"path", CFileManger::FindByPath}};

// Turns the parsed options into one catalogue query. The option members are bound by reference in
// the constructor, so they hold the user's values by the time show reads them.
class FindCommand final : public CatalogueCommand {
public:
    explicit FindCommand(CLI::App& app)
        : CatalogueCommand(app, "find", "Find entries by name, extension, containing folder or full path") {
        command_->add_option("TEXT", text_, "What to look for: the whole name, extension or path; case is ignored")
            ->required();
        // capture_default_str reads by_ at this point; its initializer has already run, so the
        // help shows "name" as the default.
        command_->add_option("--by", by_, "What TEXT is compared with (name, ext, folder, path)")
            ->capture_default_str()
            ->check(CLI::IsMember({"name", "ext", "folder", "path"}));
        command_->add_flag("--folders-only", foldersOnly_, "Report folders only");
    }

private:
    int show(CatalogueSession& session) override {
        std::wstring text = toWide(text_);
        const auto mode = searchModes.at(by_);
        // Paths are typed with "/"; the catalogue keeps them with "\"; "/" alone is the top.
        if (mode == CFileManger::FindByFolder || mode == CFileManger::FindByPath) text = toArchivePath(text);
        // The vector holds plain pointers to catalogue entries, which are read here and not freed.
        std::vector<FileInfo*> found;
        session.catalogue().find(text, mode, foldersOnly_, &found);
        for (const FileInfo* entry : found)
            std::printf("%s\n", printablePath(entry->fullPath).c_str());
        // A search without a match prints nothing and still returns 0, so a script has to look at
        // the output to tell.
        return 0;
    }

    std::string text_;
    std::string by_ = "name";
    bool foldersOnly_ = false;
};

} // namespace

std::unique_ptr<Command> makeFindCommand(CLI::App& app) { return std::make_unique<FindCommand>(app); }

} // namespace cli
