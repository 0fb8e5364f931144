#include "file_kind.h"

#include "host_session.h"
#include "standard_streams.h"
#include "text.h"

#include <sys/stat.h>

namespace cli {

namespace {

constexpr std::string_view archiveSubject = "archive file";

bool refuse(FileKind kind, const std::wstring& archive) {
    printFailure(-1, fileProblem(kind, archiveSubject), printable(shownArchive(archive)));
    return false;
}

}  // namespace

FileKind fileKind(const std::wstring& path) {
    struct stat status {};
    if (::stat(toUtf8(path).c_str(), &status) != 0) {
        return FileKind::Missing;
    }
    if (S_ISREG(status.st_mode)) {
        return FileKind::Regular;
    }
    return S_ISDIR(status.st_mode) ? FileKind::Folder : FileKind::Other;
}

std::string fileProblem(FileKind kind, std::string_view subject) {
    const std::string named(subject);
    switch (kind) {
    case FileKind::Missing: return "no such " + named;
    case FileKind::Folder: return "the " + named + " is a folder";
    case FileKind::Other: return "the " + named + " is not a regular file";
    case FileKind::Regular: break;
    }
    return {};
}

bool checkArchiveToRead(const std::wstring& archive) {
    const FileKind kind = fileKind(archive);
    return kind == FileKind::Regular || refuse(kind, archive);
}

bool checkArchiveToWrite(const std::wstring& archive) {
    const FileKind kind = fileKind(archive);
    // The || chain stops at the first accepted kind, so refuse prints for Folder and Other only.
    return kind == FileKind::Regular || kind == FileKind::Missing || refuse(kind, archive);
}

}  // namespace cli
