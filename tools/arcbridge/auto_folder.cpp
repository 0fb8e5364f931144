#include "auto_folder.h"

#include "catalogue_session.h"
#include "text.h"

#include <arcbridge/interface/host_text.h>

#include <cerrno>
#include <sys/stat.h>

namespace cli {

namespace {

std::wstring lowered(std::wstring text) {
    for (wchar_t& c : text) {
        c = c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    return text;
}

bool endsWith(const std::wstring& text, const std::wstring& suffix) {
    return text.size() > suffix.size() && lowered(text.substr(text.size() - suffix.size())) == suffix;
}

}  // namespace

std::wstring folderNameFor(const std::wstring& archiveName) {
    std::wstring name = archiveName;
    while (name.size() > 1 && name.back() == L'/') {
        name.pop_back();
    }
    if (const auto slash = name.rfind(L'/'); slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    const auto dot = name.rfind(L'.');
    if (dot == std::wstring::npos || dot == 0) {
        return name;
    }
    name.resize(dot);
    if (endsWith(name, L".tar")) {
        name.resize(name.size() - 4);
    }
    return name;
}

int chooseAutoFolder(HostSession& host, const std::wstring& archive, const std::wstring& archiveName,
                     std::wstring& outDir) {
    CatalogueSession session(host, archive);
    if (const int status = session.open()) {
        return status;
    }
    if (session.topLevel().size() <= 1) {
        return 0;
    }
    const std::wstring name = folderNameFor(archiveName);
    const std::string parent = toUtf8(outDir) + "/";
    // The folder is made here, so that no other name can take its place before the extraction.
    for (unsigned number = 0;; ++number) {
        const std::string candidate = toUtf8(number == 0 ? name : arcbridge::numberedName(name, number));
        if (::mkdir((parent + candidate).c_str(), 0777) == 0) {
            outDir = toWide(parent + candidate);
            return 0;
        }
        if (errno != EEXIST) {
            printFailure(errno, "Failed to create the output folder", printable(toWide(parent + candidate)));
            return 1;
        }
    }
}

}  // namespace cli
