// find ARCHIVE TEXT --by name|ext|folder|path [--folders-only]: whole-text matches, or matches
// of a pattern with "*" and "?", letter case ignored, one full path per line. Nothing found
// exits with 1, as grep does.
#include "catalogue_command.h"
#include "platform/wildcard.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>

namespace cli {

namespace {

const std::map<std::string, CFileManger::TypeFind> searchModes{{"name", CFileManger::FindByName},
                                                               {"ext", CFileManger::FindByExtension},
                                                               {"folder", CFileManger::FindByFolder},
                                                               {"path", CFileManger::FindByPath}};

// Letter case dropped code unit by code unit, as the catalogue's own search drops it.
std::wstring lowered(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

bool endsWithSeparator(const std::wstring& text) { return !text.empty() && text.back() == L'\\'; }

// The catalogue's search, with the pattern matched as --only matches: the same field and the
// same adjustment of the text for each mode.
std::vector<FileInfo*> findMatching(CatalogueSession& session, std::wstring pattern, CFileManger::TypeFind mode,
                                    bool foldersOnly) {
    if (mode == CFileManger::FindByExtension && !pattern.empty() && pattern.front() == L'.') {
        pattern.erase(0, 1);
    }
    if ((mode == CFileManger::FindByFolder || (mode == CFileManger::FindByPath && foldersOnly)) &&
        !endsWithSeparator(pattern)) {
        pattern += L'\\';
    }
    pattern = lowered(std::move(pattern));
    std::vector<FileInfo*> found;
    for (FileInfo* entry : session.allEntries()) {
        if (foldersOnly && !entry->isDir) {
            continue;
        }
        const std::wstring& field = mode == CFileManger::FindByName        ? entry->name
                                    : mode == CFileManger::FindByExtension ? entry->extension
                                    : mode == CFileManger::FindByFolder    ? entry->folderPath
                                                                           : entry->fullPath;
        if (arcbridge::platform::matchesWildcard(pattern, lowered(field))) {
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
        }
        std::vector<FileInfo*> found;
        if (text.find_first_of(L"*?") != std::wstring::npos) {
            found = findMatching(session, text, mode, foldersOnly_);
        } else {
            session.catalogue().find(text, mode, foldersOnly_, &found);
        }
        for (const FileInfo* entry : found) {
            std::printf("%s\n", printablePath(entry->fullPath).c_str());
        }
        return found.empty() ? 1 : 0;
    }

    std::string text_;
    std::string by_ = "name";
    bool foldersOnly_ = false;
};

}  // namespace

std::unique_ptr<Command> makeFindCommand(CLI::App& app) { return std::make_unique<FindCommand>(app); }

}  // namespace cli
