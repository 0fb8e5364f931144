// find ARCHIVE TEXT --by name|ext|folder|path [--folders-only]: whole-text matches, or matches
// of a pattern with "*" and "?", letter case ignored, one full path per line. Nothing found
// exits with 1, as grep does.
#include "catalogue_command.h"
#include "text.h"
#include <arcbridge/interface/host_text.h>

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

bool endsWithSeparator(const std::wstring& text) { return !text.empty() && text.back() == L'\\'; }

// The catalogue's search (the same field and the same adjustment of the text for each mode),
// with letter case folded for every letter rather than for ASCII only, and a text holding "*"
// or "?" matched as a pattern as --only matches.
std::vector<FileInfo*> findMatching(CatalogueSession& session, std::wstring pattern, CFileManger::TypeFind mode,
                                    bool foldersOnly) {
    if (mode == CFileManger::FindByExtension && !pattern.empty() && pattern.front() == L'.') {
        pattern.erase(0, 1);
    }
    if ((mode == CFileManger::FindByFolder || (mode == CFileManger::FindByPath && foldersOnly)) &&
        !endsWithSeparator(pattern)) {
        pattern += L'\\';
    }
    pattern = foldedCase(std::move(pattern));
    const bool wildcard = pattern.find_first_of(L"*?") != std::wstring::npos;
    std::vector<FileInfo*> found;
    for (FileInfo* entry : session.allEntries()) {
        if (foldersOnly && !entry->isDir) {
            continue;
        }
        const std::wstring& field = mode == CFileManger::FindByName        ? entry->name
                                    : mode == CFileManger::FindByExtension ? entry->extension
                                    : mode == CFileManger::FindByFolder    ? entry->folderPath
                                                                           : entry->fullPath;
        const std::wstring folded = foldedCase(field);
        if (wildcard ? arcbridge::matchesWildcard(pattern, folded) : pattern == folded) {
            found.push_back(entry);
        }
    }
    return found;
}

class FindCommand final : public CatalogueCommand {
public:
    explicit FindCommand(CLI::App& app)
        : CatalogueCommand(app, "find",
                           "Find entries by name, extension, containing folder or full path; exits "
                           "with 1 when nothing matches") {
        command_
            ->add_option("TEXT", text_,
                         "What to look for: the whole name, extension or path, or a pattern with * and ? "
                         "(as --only of extract takes them); case is ignored")
            ->required();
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
        if (mode == CFileManger::FindByFolder || mode == CFileManger::FindByPath) {
            text = toArchivePath(text);
        } else {
            text = toArchiveName(text);
        }
        if (text.empty()) {
            return 1;
        }
        const std::vector<FileInfo*> found = findMatching(session, text, mode, foldersOnly_);
        for (const FileInfo* entry : found) {
            std::printf("%s\n", printablePath(entry->fullPath).c_str());
        }
        return found.empty() ? 1 : 0;
    }

    // Its status says whether anything matched; the warning says the search may have missed
    // entries of the damaged part.
    bool failsOnDamage() const override { return false; }

    std::string text_;
    std::string by_ = "name";
    bool foldersOnly_ = false;
};

}  // namespace

std::unique_ptr<Command> makeFindCommand(CLI::App& app) { return std::make_unique<FindCommand>(app); }

}  // namespace cli
