// extract ARCHIVE [OUTDIR] and extract --interactive ARCHIVE OUTDIR ALTDIR.
#include "command.h"
#include "extraction.h"
#include "name_encoding_option.h"
#include "output_options.h"
#include "overwrite_mode.h"
#include "standard_streams.h"
#include "tarball_option.h"
#include "text.h"

#include <optional>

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
        command_->add_option("ALTDIR", altDir_, "With --interactive: the other folder");
        auto* only =
            command_->add_option("--only", selection_.only, "Extract the entries whose path matches PATTERN (* and ?)")
                ->type_name("PATTERN");
        auto* exclude =
            command_->add_option("--exclude", selection_.exclude, "Extract all but the entries matching PATTERN")
                ->type_name("PATTERN");
        // One value per occurrence, so that the positionals may follow: --index 3,7 or
        // --index 3 --index 7.
        auto* index = command_
                          ->add_option("--index", selection_.indices,
                                       "Extract the entries with these indices (see list --flat); "
                                       "comma-separated or repeated")
                          ->type_name("N[,N...]")
                          ->delimiter(',')
                          ->allow_extra_args(false);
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
        keepGoing->excludes(only)->excludes(exclude)->excludes(index)->excludes(interactive);
        command_->add_flag("--no-links", noLinks_,
                           "Write symbolic links as files holding their target, and hard links as copies");
        only->excludes(exclude)->excludes(index);
        exclude->excludes(index);
        interactive->excludes(only)->excludes(exclude)->excludes(index);
        passwords_.addTo(*command_);
        nameEncoding_.addTo(*command_);
        tarball_.addTo(*command_);
        output_.addTo(*command_);
    }

    CLI::App* parsed() const override { return command_->parsed() ? command_ : nullptr; }
    std::string subject() const override { return archive_; }

    int run() override {
        if (interactive_ && (outDir_.empty() || altDir_.empty())) {
            return usageError("--interactive needs OUTDIR and ALTDIR");
        }
        if (!interactive_ && !altDir_.empty()) {
            return usageError("ALTDIR goes with --interactive only");
        }
        // The library names no entry as it writes in that flow; its questions name each one.
        if (interactive_ && output_.verbose) {
            return usageError("--verbose does not go with --interactive");
        }
        // Standard input serves one of them only.
        const bool archiveFromInput = isStandardStream(archive_);
        if (interactive_ && (archiveFromInput || passwords_.fromStandardInput())) {
            return usageError("--interactive reads its answers from standard input; the archive and the password "
                              "cannot come from there");
        }
        if (archiveFromInput && passwords_.fromStandardInput()) {
            return usageError("the archive and the password cannot both come from standard input");
        }
        if (archiveFromInput && overwrite_ == "ask") {
            return usageError("--overwrite ask reads its answers from standard input; the archive cannot come "
                              "from there");
        }
        std::optional<SpooledInput> spooled;
        std::wstring archive = toWide(archive_);
        if (archiveFromInput) {
            archive = spooled.emplace().path();
        }
        PasswordSource source = passwords_.source();
        HostSession host(source, archive_);
        host.setVerbosity(output_.verbosity());
        host.delegate().setRestoreLinks(!noLinks_);
        installOverwriteMode(host, overwrite_);
        host.delegate().setNameEncoding(toWide(nameEncoding_.name));
        host.setTarballs(tarball_.on());
        const std::wstring outDir = toWide(outDir_.empty() ? "." : outDir_);
        if (interactive_) {
            return extractInteractively(host, archive, outDir, toWide(altDir_));
        }
        if (selection_.any()) {
            return extractSelected(host, source, archive, outDir, selection_);
        }
        if (keepGoing_) {
            return extractKeepingGoing(host, source, archive, outDir);
        }
        return extractWhole(host, source, archive, outDir);
    }

private:
    CLI::App* command_ = nullptr;
    std::string archive_;
    std::string outDir_;
    std::string altDir_;
    Selection selection_;
    bool interactive_ = false;
    std::string overwrite_ = defaultOverwriteMode();
    bool keepGoing_ = false;
    bool noLinks_ = false;
    PasswordOptions passwords_;
    NameEncodingOption nameEncoding_;
    TarballOption tarball_;
    OutputOptions output_;
};

}  // namespace

std::unique_ptr<Command> makeExtractCommand(CLI::App& app) { return std::make_unique<ExtractCommand>(app); }

}  // namespace cli
