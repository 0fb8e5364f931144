// extract ARCHIVE [OUTDIR] and extract --interactive ARCHIVE OUTDIR ALTDIR.
#include "archive_input.h"
#include "auto_folder.h"
#include "command.h"
#include "command_session.h"
#include "extraction.h"
#include "name_encoding_option.h"
#include "output_options.h"
#include "overwrite_mode.h"
#include "tarball_option.h"
#include "text.h"

namespace cli {

namespace {

class ExtractCommand final : public Command {
public:
    explicit ExtractCommand(CLI::App& app) {
        command_ = app.add_subcommand("extract", "Extract an archive, all of it, chosen entries, or interactively");
        command_
            ->add_option("ARCHIVE", archive_, "The archive (any volume of a split set); - reads it from standard input")
            ->required();
        command_->add_option("OUTDIR", outDir_, "Output folder; the current folder by default");
        command_->add_option("MEMBER", members_,
                             "Entries to extract by their path in the archive, a folder with all it holds; with "
                             "--interactive the other folder (ALTDIR); with --to-stdout OUTDIR is a MEMBER too");
        // One value per occurrence, so that the positionals may follow.
        auto* only = command_
                         ->add_option("--only", selection_.only,
                                      "Extract the entries whose path matches PATTERN (* and ?), a folder with all "
                                      "it holds; repeatable")
                         ->type_name("PATTERN")
                         ->allow_extra_args(false);
        auto* exclude = command_
                            ->add_option("--exclude", selection_.exclude,
                                         "Leave out the entries matching PATTERN, a folder with all it holds; "
                                         "repeatable, and taken after --only, --index and MEMBER")
                            ->type_name("PATTERN")
                            ->allow_extra_args(false);
        auto* index = command_
                          ->add_option("--index", selection_.indices,
                                       "Extract the entries with these indices (see list --flat); "
                                       "comma-separated or repeated")
                          ->type_name("N[,N...]")
                          ->delimiter(',')
                          ->allow_extra_args(false);
        auto* toOutput = command_->add_flag("-O,--to-stdout", toOutput_,
                                            "Write the data of the chosen files to standard output, one after "
                                            "the other, and nothing to disk");
        auto* autoFolder = command_->add_flag("--auto-folder", autoFolder_,
                                              "Extract into a new folder named after the archive, unless it holds "
                                              "one top folder or one file (\"name (1)\" when the name is taken)");
        auto* interactive = command_->add_flag("-i,--interactive", interactive_,
                                               "Ask for each entry: skip, main folder (OUTDIR), other folder (ALTDIR) "
                                               "or other folder last; answers are read from standard input");
        command_
            ->add_option("--overwrite", overwrite_,
                         "When an entry's place holds a file: ask, replace, skip or rename (\"name (1).ext\"); "
                         "ask on a terminal, replace otherwise")
            ->check(CLI::IsMember(overwriteModes))
            ->type_name("MODE");
        auto* keepGoing = command_->add_flag("-k,--keep-going", keepGoing_,
                                             "When the archive is damaged, extract every sound entry after all and "
                                             "list the damaged ones (exit status 1); without it a damaged archive "
                                             "writes nothing");
        keepGoing->excludes(only)->excludes(exclude)->excludes(index)->excludes(interactive)->excludes(toOutput);
        command_->add_flag("--no-links", noLinks_,
                           "Write symbolic links as files holding their target, and hard links as copies");
        auto* strip = command_
                          ->add_option("--strip-components", stripComponents_,
                                       "Leave out the first N components of every entry's path, as tar does; an "
                                       "entry with N components or fewer is not written")
                          ->type_name("N")
                          ->check(CLI::Range(0U, 1000000U));
        strip->excludes(interactive)->excludes(toOutput)->excludes(autoFolder);
        interactive->excludes(only)->excludes(exclude)->excludes(index)->excludes(toOutput)->excludes(autoFolder);
        toOutput->excludes(autoFolder);
        passwords_.addTo(*command_);
        nameEncoding_.addTo(*command_);
        tarball_.addTo(*command_);
        output_.addTo(*command_);
    }

    int run() override {
        if (toOutput_ && !outDir_.empty()) {
            selection_.members.insert(selection_.members.begin(), outDir_);
            outDir_.clear();
        }
        if (interactive_ && (outDir_.empty() || members_.size() != 1)) {
            return usageError("--interactive needs OUTDIR and ALTDIR, and takes no entry names");
        }
        if (!interactive_) {
            selection_.members.insert(selection_.members.end(), members_.begin(), members_.end());
        }
        if (toOutput_ && output_.verbose) {
            return usageError("--verbose does not go with --to-stdout, whose output is the data");
        }
        // The library names no entry as it writes in that flow; its questions name each one.
        if (interactive_ && output_.verbose) {
            return usageError("--verbose does not go with --interactive");
        }
        // Standard input serves one of them only.
        ArchiveInput input(archive_, passwords_);
        const bool archiveFromInput = input.fromStandardInput();
        if (interactive_ && (archiveFromInput || passwords_.fromStandardInput())) {
            return usageError("--interactive reads its answers from standard input; the archive and the password "
                              "cannot come from there");
        }
        if (const int status = input.check()) {
            return status;
        }
        if (archiveFromInput && overwrite_ == "ask") {
            return usageError("--overwrite ask reads its answers from standard input; the archive cannot come "
                              "from there");
        }
        const std::wstring archive = input.open();
        CommandSession session(passwords_, tarball_, archive_);
        HostSession& host = session.host();
        PasswordSource& source = session.source();
        host.setVerbosity(output_.verbosity());
        host.delegate().setRestoreLinks(!noLinks_);
        host.delegate().setStripComponents(stripComponents_);
        installOverwriteMode(host, overwrite_);
        host.delegate().setNameEncoding(toWide(nameEncoding_.name));
        std::wstring outDir = toWide(outDir_.empty() ? "." : outDir_);
        if (interactive_) {
            return extractInteractively(host, archive, outDir, toWide(members_.front()));
        }
        if (autoFolder_) {
            const std::wstring named = archiveFromInput ? L"stdin" : toWide(archive_);
            if (const int status = chooseAutoFolder(host, archive, named, outDir)) {
                return status;
            }
        }
        if (selection_.any() || toOutput_) {
            return extractSelected(host, source, archive, outDir, selection_, toOutput_);
        }
        if (keepGoing_) {
            return extractKeepingGoing(host, source, archive, outDir);
        }
        return extractWhole(host, source, archive, outDir);
    }

private:
    std::string outDir_;
    std::vector<std::string> members_;
    Selection selection_;
    bool toOutput_ = false;
    bool autoFolder_ = false;
    bool interactive_ = false;
    std::string overwrite_ = defaultOverwriteMode();
    bool keepGoing_ = false;
    bool noLinks_ = false;
    std::uint32_t stripComponents_ = 0;
    PasswordOptions passwords_;
    NameEncodingOption nameEncoding_;
    TarballOption tarball_;
    OutputOptions output_;
};

}  // namespace

std::unique_ptr<Command> makeExtractCommand(CLI::App& app) { return std::make_unique<ExtractCommand>(app); }

}  // namespace cli
