/// @file
/// A folder of the host's own in the temporary folder, made and removed by the rule the library
/// follows for its own private folders: only its owner may enter it, it is held through a
/// descriptor for its whole life (renaming it or putting another in its place changes nothing
/// of what goes into or out of it), and a later run removes those that a run which no longer
/// runs left behind.
#pragma once

#include "export.h"

#include <memory>
#include <string>

namespace arcbridge {

class ARCBRIDGE_API PrivateTemporaryFolder {
public:
    /// Holds no folder yet.
    PrivateTemporaryFolder() noexcept;
    /// Removes the folder, as remove() does.
    ~PrivateTemporaryFolder();
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

    /// The temporary folder: $TMPDIR when it is set and not empty, else /tmp.
    static std::string temporaryFolder();

    /// Opens the temporary folder and removes the folders named prefix and a random part that
    /// runs which no longer run left there. Returns 0, or the errno of the failure.
    int open(const std::string& prefix) noexcept;
    /// Makes a folder of this run's own, named prefix and a random part, in the temporary
    /// folder that open opened. Returns 0, or the errno of the failure (ESTALE when what stands
    /// under the new name is not the user's).
    ///   open("arcbridge-"), make()  => 0, name() "arcbridge-q3ZbT0aK"
    int make() noexcept;
    /// Whether a folder is made and not yet removed.
    bool made() const noexcept;
    /// The descriptor of the folder (-1 before make), and that of the temporary folder it is in
    /// (-1 before open). They stay open while this lives, so that a signal handler may remove
    /// through them.
    int descriptor() const noexcept;
    int parentDescriptor() const noexcept;
    /// Its name in the temporary folder, and its whole path.
    const std::string& name() const noexcept;
    std::string path() const;
    /// Empties the folder and removes it, only while its name still holds it; the temporary
    /// folder stays open. Returns 0 (also when none is made);
    /// ESTALE when someone else moved or replaced it; or the errno of a removal that failed.
    int remove() noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace arcbridge
