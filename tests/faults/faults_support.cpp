#include "faults/faults_support.h"

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace faults {

Host::Host() : facade(L"ArcBridgeFaults", Bit7ZHandleType::HandleBit7z) {
    facade.SetProgressCallback([this](double fraction) { return onProgress(fraction); });
    facade.SetExceptionCallback([this](std::int32_t code, const std::wstring& message, std::wstring) {
        reports.push_back(std::to_string(code) + ":" + fixtures::narrow(message));
    });
}

std::string Host::summary() const {
    return std::to_string(reports.size()) + " reports" + (reports.empty() ? "" : ", first " + reports.front());
}

PausedUpdate::PausedUpdate(const fs::path& archive, const fs::path& input)
    : PausedUpdate([&](Host& host) {
          host.facade.setUpdateMode(bit7z::UpdateMode::Append);
          host.facade.Compress(std::vector<std::wstring>{w(input)}, w(archive), BitOutFormat::SevenZip);
      }) {}

PausedUpdate::PausedUpdate(const std::function<void(Host&)>& operation) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        Host host;
        int reports = 0;
        host.onProgress = [&](double) {
            if (++reports == 3) {
                const char byte = 'x';
                [[maybe_unused]] const auto wrote = ::write(ready[1], &byte, 1);
                ::pause();  // killed here, in the middle of writing the new archive
            }
            return true;
        };
        operation(host);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    paused_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
}

void PausedUpdate::kill() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        int status = 0;
        ::waitpid(child_, &status, 0);
        child_ = -1;
    }
}

fs::path toolArchive(const fs::path& work, const std::string& name,
                     const std::vector<std::pair<std::string, std::size_t>>& files,
                     const std::vector<std::string>& options) {
    const fs::path source = work / ("src-" + name);
    unsigned seed = 1;
    for (const auto& [file, size] : files) {
        fixtures::writeFile(source / file, fixtures::randomData(size, seed++));
    }
    const fs::path archive = work / name;
    std::vector<std::string> args{"a", archive.string()};
    args.insert(args.end(), options.begin(), options.end());
    for (const auto& [file, size] : files) {
        args.push_back(file);
    }
    fixtures::sevenZip(args, source);
    fs::remove_all(source);
    return archive;
}

std::vector<std::pair<std::string, std::uintmax_t>> filesUnder(const fs::path& folder) {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_regular_file(ignored)) {
            files.emplace_back(it->path().lexically_relative(folder).generic_string(), it->file_size(ignored));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace faults
