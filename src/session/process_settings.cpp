#include "session/process_settings.h"

#include "session/host_paths.h"

#include <mutex>
#include <shared_mutex>

namespace {

std::shared_mutex appFolderMutex;
std::wstring appFolder;

std::mutex bindingMutex;
std::unique_ptr<bit7z::Bit7zLibrary> binding;

}  // namespace

void setAppFolderName(const std::wstring& name) {
    // The staging folder is built from it: a cut-off name would stage in another
    // application's folder.
    requireUsablePath(name, "application folder name");
    std::unique_lock lock(appFolderMutex);
    appFolder = name;
}

std::wstring appFolderName() {
    std::shared_lock lock(appFolderMutex);
    return appFolder;
}

bit7z::Bit7zLibrary& engineBinding() {
    // A mutex rather than std::call_once: a throwing binding must leave the next call free to
    // try again.
    std::lock_guard lock(bindingMutex);
    if (!binding) {
        binding = std::make_unique<bit7z::Bit7zLibrary>(L"7z.so");
    }
    return *binding;
}
