// compress ARCHIVE PATH...: files and folders into a new archive, or into an existing one by
// the update mode.
#include "command.h"
#include "file_kind.h"
#include "format_names.h"
#include "host_session.h"
#include "interrupt.h"
#include "output_options.h"
#include "password_options.h"
#include "standard_streams.h"
#include "text.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <stdexcept>
#include <unistd.h>

namespace cli {

namespace {

const std::map<std::string, bit7z::UpdateMode> updateModes{
    {"none", bit7z::UpdateMode::None}, {"append", bit7z::UpdateMode::Append}, {"update", bit7z::UpdateMode::Update}};

class CompressCommand final : public Command {
public:
    explicit CompressCommand(CLI::App& app) {
        command_ = app.add_subcommand("compress", "Compress files and folders into an archive");
        command_
            ->add_option("ARCHIVE", archive_, "The archive to write; - writes it to standard output (gz, bz2, xz, tar)")
            ->required();
        command_->add_option("PATH", paths_, "Files and folders to add; a folder with all it holds")->required();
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
        output_.addTo(*command_);
    }

    CLI::App* parsed() const override { return command_->parsed() ? command_ : nullptr; }
    std::string subject() const override { return archive_; }

    int run() override {
        const bool toOutput = isStandardStream(archive_);
        if (toOutput && format_.empty()) {
            return usageError("writing to standard output needs --format gz, bz2, xz or tar");
        }
        const auto format = format_.empty() ? outFormatForArchive(archive_) : outFormatByName(format_);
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

        PasswordSource source = passwords_.source();
        HostSession host(source, archive_);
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
        std::vector<std::wstring> paths;
        for (const auto& path : paths_) {
            paths.push_back(toWide(path));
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
        if (written || status == interruptedStatus) {
            return status;
        }
        // The library's report says only that the compression failed; this says why.
        std::fprintf(stderr, "arcbridge: cannot write to standard output: %s\n", std::strerror(buffer.failure()));
        return 1;
    }

    CLI::App* command_ = nullptr;
    std::string archive_;
    std::vector<std::string> paths_;
    std::string format_;
    int level_ = 5;
    bool noSolid_ = false;  // solid by default, as the engine's own tool compresses 7z
    std::string update_;
    std::string volumeSize_;
    bool askPassword_ = false;
    PasswordOptions passwords_;
    bool encryptHeaders_ = false;
    bool storeCtime_ = false;
    bool keepGoing_ = false;
    OutputOptions output_;
};

}  // namespace

std::unique_ptr<Command> makeCompressCommand(CLI::App& app) { return std::make_unique<CompressCommand>(app); }

}  // namespace cli
