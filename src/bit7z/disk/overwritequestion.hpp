// The question an extraction into a folder asks before an entry replaces a file, and what
// follows from the answer. A folder being merged is never asked about, nor a new file.
#pragma once

#include "bit7z/bitdefines.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bit7z::disk {

// An answer to the overwrite question, and whether it holds for the rest of the call (the
// host's "All" answers).
struct StandingAnswer {
    OverwriteAction action = OverwriteAction::Skip;
    bool forAll = false;
};

// The "for all" memory of the overwrite policy: the callback asks ask until an answer holds for
// all, then gives that answer for the rest of its own life (one call of the host's).
OverwriteCallback rememberingForAll(std::function<StandingAnswer(const std::wstring&, const std::wstring&)> ask);

// What becomes of a file or link (anything but a folder) that holds the place of a folder an
// entry needs: it goes and the folder is made (Replace); the entry and everything below it
// are left out (Skip, no report); the folder is made under the free name (Rename); it is kept
// and the entries below it fail as "Not a directory" (Keep).
struct FolderAnswer {
    enum Kind { Replace, Skip, Rename, Keep } kind = Keep;
    std::string name;
};

class OverwriteQuestion {
public:
    // root: the output folder's path, for the existing file's path in the question.
    OverwriteQuestion(OverwriteCallback callback, std::wstring root);

    explicit operator bool() const noexcept { return static_cast<bool>(callback_); }

    // The name the entry at components (below the root) takes in the folder parent, where a
    // file or link holds its place: its own (Replace), another free one (Rename), or none
    // (Skip). Cancel throws the run's cancellation (bit7z/cancellation.hpp).
    //   "notes.txt" with "notes (1).txt" taken => "notes (2).txt"
    //   a 255-byte "x...x.txt"                   => "x...x (1).txt", its stem shortened
    // Throws BitException (ENAMETOOLONG) when not even " (N)" and the extension fit.
    std::optional<std::string> nameFor(int parent, const std::vector<std::string>& components) const;
    // The one policy where an entry meets something in its place in the folder parent:
    // nothing there, a folder there, or no callback: the place as it is (true). A file or link
    // there: the answer's (components' last one changed for Rename), false for Skip.
    bool settle(int parent, std::vector<std::string>& components) const;
    // The answer for a folder of the entry at components (below the root) whose place in the
    // folder parent a file or link of the host's holds: the question asked for that file, or,
    // without a callback, Keep (as GNU tar and 7-Zip keep it). Cancel throws the cancellation.
    FolderAnswer forFolder(int parent, const std::vector<std::string>& components) const;

private:
    // The callback's answer for the entry at components.
    OverwriteAction ask(const std::vector<std::string>& components) const;
    // The Rename numbering's free name for name in the folder parent.
    std::string renamed(int parent, const std::string& name) const;

    OverwriteCallback callback_;
    std::wstring root_;
    // Per folder and name, the number the next Rename starts from: entries of one name are
    // numbered one after the other, not each from 1 again (a run of thousands of one name
    // would look up every number before its own).
    std::shared_ptr<std::unordered_map<std::string, unsigned>> nextNumbers_;
};

}  // namespace bit7z::disk
