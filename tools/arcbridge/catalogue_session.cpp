#include "catalogue_session.h"

#include "interrupt.h"
#include "text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cli {

const std::wstring noSupportedFormat = L"没有支持的解压的格式";

namespace {

// A later volume of a split set (name.002, ...) is read through its first volume, as the
// extraction does.
std::wstring firstVolume(const std::wstring& archive) {
    const auto dot = archive.rfind(L'.');
    if (dot == std::wstring::npos || dot + 1 == archive.size()) return archive;
    const std::wstring number = archive.substr(dot + 1);
    if (number == L"001" || number.find_first_not_of(L"0123456789") != std::wstring::npos) return archive;
    const std::wstring first = archive.substr(0, dot + 1) + L"001";
    std::error_code error;
    return std::filesystem::is_regular_file(toUtf8(first), error) ? first : archive;
}

} // namespace

CatalogueSession::CatalogueSession(HostSession& host, std::wstring archive)
    : host_(host), archive_(firstVolume(archive)), catalogue_(L"arcbridge") {}

CatalogueSession::~CatalogueSession() { InterruptWatch::watchCatalogue(nullptr); }

int CatalogueSession::open() {
    const std::string shown = printable(archive_);
    std::error_code error;
    if (!std::filesystem::is_regular_file(toUtf8(archive_), error)) {
        printFailure(-1, "no such archive file", shown);
        return 1;
    }
    // The content decides; the name only when the content says nothing.
    format_ = CFileManger::getFileType_s(archive_, SignatureOnly, false);
    if (format_ == nullptr) format_ = CFileManger::getFileType_s(archive_, ExtensionOnly, false);
    if (format_ == nullptr) {
        printFailure(-2, toUtf8(noSupportedFormat), shown);
        return 1;
    }
    host_.startAttempt();
    // Asks for the password only when the listing itself is encrypted, again after a wrong one.
    if (!host_.delegate().loopCheckHeadPassword(archive_, format_, std::wstring())) {
        const int status = host_.finish();
        return status == 0 ? 1 : status;
    }
    try {
        catalogue_.setRunState(true);
        InterruptWatch::watchCatalogue(&catalogue_);
        catalogue_.Cread(archive_, format_, host_.delegate().get7zLib(), 1, host_.lastPassword().copy());
        InterruptWatch::watchCatalogue(nullptr);
    } catch (const std::system_error& failure) {
        InterruptWatch::watchCatalogue(nullptr);
        printFailure(failure.code().default_error_condition().value(), printable(toWide(failure.what())), shown);
        return 1;
    }
    if (InterruptWatch::requested()) return host_.finish();
    return 0;
}

std::vector<FileInfo*> CatalogueSession::sortedChildren(const FileInfo& folder) {
    std::vector<FileInfo*> children = folder.children;
    std::stable_sort(children.begin(), children.end(), [](const FileInfo* a, const FileInfo* b) {
        if (a->isDir != b->isDir) return a->isDir;
        return a->name < b->name;
    });
    return children;
}

std::vector<FileInfo*> CatalogueSession::topLevel() {
    FileInfo root;
    catalogue_.find(L"\\", CFileManger::FindByFolder, false, &root.children);
    return sortedChildren(root);
}

std::vector<FileInfo*> CatalogueSession::allEntries() {
    std::vector<FileInfo*> entries;
    // Items hold the indices 0 to n-1; the folders the catalogue adds follow without a gap.
    const auto info = catalogue_.getArchiveInfo();
    for (std::uint32_t index = 0;; ++index) {
        FileInfo* entry = catalogue_.getFileInfoForIndex(index);
        if (entry == nullptr && index >= info.itemCount) break;
        if (entry != nullptr) entries.push_back(entry);
    }
    return entries;
}

} // namespace cli
