// compress ARCHIVE PATH...: files and folders into a new archive, or into an existing one by
// the update mode.
#include "command.h"
#include "command_session.h"
#include "file_kind.h"
#include "format_names.h"
#include "host_session.h"
#include "input_list.h"
#include "interrupt.h"
#include "output_options.h"
#include "password_options.h"
#include "standard_streams.h"
#include "tarball_option.h"
#include "text.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

// Keyed by the same words that the check on --update admits; a word added there but not here would
// make the lookup in run throw.
const std::map<std::string, bit7z::UpdateMode> updateModes{
    {"none", bit7z::UpdateMode::None}, {"append", bit7z::UpdateMode::Append}, {"update", bit7z::UpdateMode::Update}};

class CompressCommand final : public Command {
public:
    explicit CompressCommand(CLI::App& app) {
        command_ = app.add_subcommand("compress", "Compress files and folders into an archive");
        command_
            ->add_option("ARCHIVE", archive_, "The archive to write; - writes it to standard output (gz, bz2, xz, tar)")
            ->required();
        command_->add_option("PATH", paths_,
                             "Files and folders to add, a folder with all it holds; stored by the path given "
                             "(less ./ and ../), an absolute one relative to /");
        command_->add_option("-C,--directory", directory_, "Read the PATHs from DIR, as tar -C does")->type_name("DIR");
        command_
            ->add_option("-T,--files-from", filesFrom_,
                         "Add the paths listed in FILE, one a line (- for standard input)")
            ->type_name("FILE");
        command_->add_flag("--null", nullSeparated_, "The paths of --files-from are separated by NUL bytes");
        command_
            ->add_option("--exclude", exclusions_,
                         "Leave out what matches PATTERN (* and ?, against the path in the archive), a folder with "
                         "all it holds; repeatable")
            ->type_name("PATTERN")
            ->allow_extra_args(false);
        command_->add_option("-f,--format", format_, "Archive format; by default from the archive's extension")
            ->check(CLI::IsMember(outFormatNames()));
        command_->add_option("-l,--level", level_, "Compression level, 0 (store) to 9 (ultra)")
            ->capture_default_str()
            ->check(CLI::Range(0, 9));
        const std::string solidHelp =
            "Solid compression (7z), the default: one stream for many files, smaller but slower to reach one of them";
        auto* solid = command_->add_flag("--solid", solidHelp);
        command_->add_flag("--no-solid", noSolid_, "Each file compressed on its own (7z)")->excludes(solid);
        command_
            ->add_option("--update", update_,
                         "With an existing archive: none (refuse), append, or update (the default)")
            ->check(CLI::IsMember({"none", "append", "update"}));
        command_->add_option("--volume-size", volumeSize_, "Split into volumes of SIZE bytes (k, m, g suffixes)")
            ->type_name("SIZE");
        auto* password =
            command_->add_flag("-p,--password", askPassword_, "Encrypt; the password is asked on the terminal");
        passwords_.addTo(*command_);
        command_->add_flag("--encrypt-headers", encryptHeaders_, "Encrypt the listing too (7z; needs a password)");
        command_->add_flag("--store-ctime", storeCtime_, "Store creation times (7z, zip)");
        command_->add_flag("-k,--keep-going", keepGoing_,
                           "Leave out the files that cannot be read, store the rest and list each one left out");
        password->excludes("--password-file");
        tarball_.addTo(*command_);
        output_.addTo(*command_);
    }

    int run() override {
        if (!filesFrom_.empty()) {
            if (isStandardStream(filesFrom_) && passwords_.fromStandardInput()) {
                return usageError("the list of files and the password cannot both come from standard input");
            }
            const std::vector<std::string> listed = readInputList(filesFrom_, nullSeparated_);
            paths_.insert(paths_.end(), listed.begin(), listed.end());
        } else if (nullSeparated_) {
            return usageError("--null goes with --files-from");
        }
        if (paths_.empty()) {
            return usageError("nothing to compress: give a PATH or --files-from");
        }
        const bool toOutput = isStandardStream(archive_);
        if (toOutput && format_.empty()) {
            return usageError("writing to standard output needs --format gz, bz2, xz or tar");
        }
        const auto format = format_.empty() ? outFormatForArchive(archive_) : outFormatByName(format_);
        if (!format && (archive_.ends_with(".zst") || archive_.ends_with(".tzst"))) {
            return usageError("the engine reads zstd but cannot write it; use .tar.gz, .tar.xz or .tar.bz2");
        }
        if (!format) {
            return usageError("cannot tell the format from the name " + archive_ + "; use --format");
        }
        if (toOutput && !writesInOnePass(*format)) {
            return usageError(format_ + " archives cannot be written to standard output (the engine goes back to "
                                        "finish them); use gz, bz2, xz or tar");
        }
        if (toOutput && !volumeSize_.empty()) {
            return usageError("--volume-size cannot go with standard output");
        }
        if (toOutput && isatty(STDOUT_FILENO) == 1) {
            return usageError("will not write an archive to a terminal");
        }
        const bool encrypt = askPassword_ || passwords_.fromFile();
        if (encrypt && !takesPassword(*format)) {
            return usageError("this format cannot be encrypted; use 7z or zip");
        }
        if (encryptHeaders_ && !encrypt) {
            return usageError("--encrypt-headers needs a password");
        }
        if (encryptHeaders_ && !encryptsHeaders(*format)) {
            return usageError("only 7z archives can encrypt their listing");
        }
        std::optional<std::uint64_t> volume;
        if (!volumeSize_.empty()) {
            volume = parseSize(volumeSize_);
            if (!volume || *volume == 0) {
                return usageError("--volume-size takes a size such as 500k, 10m or 1g");
            }
        }
        if (!toOutput && !checkArchiveToWrite(toWide(archive_))) {
            return 1;
        }

        CommandSession session(passwords_, tarball_, archive_);
        HostSession& host = session.host();
        PasswordSource& source = session.source();
        // The names go where the archive does not.
        host.setVerbosity(output_.verbosity(), toOutput ? stderr : stdout);
        Bit7zDelegate& delegate = host.delegate();
        delegate.setCompressionLevel(static_cast<bit7z::BitCompressionLevel>(level_));
        delegate.setSolidMode(!noSolid_);
        if (!update_.empty()) {
            delegate.setUpdateMode(updateModes.at(update_));
        }
        if (volume) {
            delegate.setVolumeSize(*volume);
        }
        delegate.saveCreateTime(storeCtime_);
        delegate.setSkipUnreadable(keepGoing_);
        if (encrypt) {
            const SecretText password = source.forWriting(printable(toWide(archive_)));
            delegate.setCompressPassword(password.copy(), encryptHeaders_);
        }
        // One-stream formats hold one file under its own name, whatever folders lead to it; a
        // tarball holds paths as a tar does.
        const bool oneFile = holdsOneFile(*format) && !(tarball_.on() && namesTarball(archive_));
        delegate.keepInputPaths(!oneFile, toWide(directory_));
        std::vector<std::wstring> exclusions;
        for (const auto& pattern : exclusions_) {
            exclusions.push_back(toWide(pattern));
        }
        delegate.setCompressExclusions(exclusions);
        std::vector<std::wstring> paths;
        bool absolute = false;
        for (const auto& path : paths_) {
            paths.push_back(toWide(path));
            absolute = absolute || (!path.empty() && path.front() == '/');
        }
        if (absolute && !oneFile && output_.verbosity() != Verbosity::Quiet) {
            std::fputs("arcbridge: note: the leading \"/\" is left out of the entries' paths\n", stderr);
        }
        host.startAttempt();
        if (toOutput) {
            return compressToOutput(host, paths, *format);
        }
        delegate.Compress(paths, toWide(archive_), *format);
        return host.finish();
    }

private:
    static int compressToOutput(HostSession& host, const std::vector<std::wstring>& paths, BitOutFormat format) {
        StandardOutputBuffer buffer;
        std::ostream output(&buffer);
        host.delegate().Compress(paths, output, format);
        const bool written = buffer.flush();
        const int status = host.finish();
        if (written || InterruptWatch::requested()) {
            return status;
        }
        // The library's report says only that the compression failed; this says why.
        std::fprintf(stderr, "arcbridge: cannot write to standard output: %s\n", std::strerror(buffer.failure()));
        return 1;
    }

    std::vector<std::string> paths_;
    std::string directory_;
    std::string filesFrom_;
    bool nullSeparated_ = false;
    std::vector<std::string> exclusions_;
    std::string format_;
    int level_ = 5;
    bool noSolid_ = false;  // solid by default, as the engine's own tool compresses 7z
    std::string update_;
    std::string volumeSize_;
    bool askPassword_ = false;
    PasswordOptions passwords_;
    bool encryptHeaders_ = false;
    bool storeCtime_ = false;
    TarballOption tarball_;
    bool keepGoing_ = false;
    OutputOptions output_;
};

}  // namespace

std::unique_ptr<Command> makeCompressCommand(CLI::App& app) { return std::make_unique<CompressCommand>(app); }

}  // namespace cli
