// The staging folder of the BZip2 and DMG flows and the clean-up of what they stage there.
// The engine writes raw entry data into it, so nothing here is ever reached through a link.
#pragma once

#include "platform/descriptor.h"

#include <functional>
#include <string>

namespace arcbridge::extract {

// commonAppDataFolder() + appFolderName + "/temp/", opened for one flow. Missing folders are
// created with mode 0700; every folder below the cache root is opened without following
// links and must belong to the user, and the temp folder itself is kept at mode 0700.
// Throws bit7z::BitException (system category) when any of that fails.
class StagingFolder {
public:
    StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    // Ends in "/".
    const std::wstring& path() const noexcept { return path_; }

    // A new sub-folder created exclusively with mode 0700, named by drawName(); a name that
    // exists already is never reused, another one is drawn. The path ends in "/".
    std::wstring createPrivateFolder(const std::function<std::wstring()>& drawName) const;

private:
    platform::Descriptor folder_;
    std::wstring path_;
};

// Removes a private folder with everything staged in it on every way out of the flow that
// staged it: success, failure and a stop by the host. Links are removed, never followed.
class StagedRemoval {
public:
    explicit StagedRemoval(std::wstring folder) : path_(std::move(folder)) {}
    ~StagedRemoval();
    StagedRemoval(const StagedRemoval&) = delete;
    StagedRemoval& operator=(const StagedRemoval&) = delete;

private:
    std::wstring path_;
};

}  // namespace arcbridge::extract
