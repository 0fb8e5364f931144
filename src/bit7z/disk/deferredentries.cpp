#include "bit7z/disk/deferredentries.hpp"

#include "bit7z/archive/linktarget.hpp"
#include "bit7z/biterror.hpp"

#include <algorithm>
#include <utility>

namespace bit7z::disk {

using namespace archive;

void DeferredEntries::wrote(const Place& place, bool isFile) {
    Written& written = written_[joinedPlace(place)];
    if (isFile) {
        written.isFile = true;
        written.name.reset();
    }
}

bool DeferredEntries::wroteFile(const Place& place, std::size_t name) {
    Written& written = written_[joinedPlace(place)];
    const bool decodedTogether = written.isFile && written.name && *written.name != name;
    written.isFile = true;
    written.name = name;
    return decodedTogether;
}

bool DeferredEntries::wroteFileAt(const Place& place) const {
    const auto found = written_.find(joinedPlace(place));
    return found != written_.end() && found->second.isFile;
}

void DeferredEntries::wroteDataOf(const Place& named, const Place& place) {
    dataPlaces_.emplace(joinedPlace(named), place);
}

void DeferredEntries::addSymlink(Place place, std::string target, std::optional<std::array<timespec, 2>> times) {
    symlinks_.push_back({std::move(place), std::move(target), times});
}

void DeferredEntries::addHardLink(Place place, Place named) {
    hardLinks_.push_back({std::move(place), std::move(named)});
}

void DeferredEntries::addFolder(Place place, std::optional<mode_t> mode, std::optional<std::array<timespec, 2>> times,
                                arcbridge::platform::Identity made) {
    folders_.push_back({std::move(place), mode, times, made});
}

void DeferredEntries::addFifo(Place place, mode_t mode) { fifos_.emplace_back(std::move(place), mode); }

void DeferredEntries::addFileMode(Place place, mode_t mode, arcbridge::platform::Identity made) {
    fileModes_.push_back({std::move(place), mode, made});
}

void DeferredEntries::copiedTo(const Place& source, const Place& place, arcbridge::platform::Identity made) {
    const auto waiting =
        std::find_if(fileModes_.begin(), fileModes_.end(), [&](const FileMode& file) { return file.place == source; });
    if (waiting != fileModes_.end()) {
        fileModes_.push_back({place, waiting->mode, made});
    }
}

void DeferredEntries::occupy(std::string joined, bool isFile) {
    for (std::size_t end = joined.find('/'); end != std::string::npos; end = joined.find('/', end + 1)) {
        occupied_.insert(joined.substr(0, end));
    }
    if (isFile) {
        files_.insert(joined);
    }
    occupied_.insert(std::move(joined));
}

bool DeferredEntries::blocked(const Place& place) const {
    std::string joined;
    for (std::size_t i = 0; i + 1 < place.size(); ++i) {
        joined += i == 0 ? place[i] : "/" + place[i];
        // Making the folder would replace the file or link the run made there.
        if (files_.count(joined) != 0 || links_.count(joined) != 0) {
            return true;
        }
    }
    return occupied_.count(joinedPlace(place)) != 0;
}

void DeferredEntries::refuse(const char* text, const Place& place) {
    if (!skipped_) {
        skipped_.emplace(std::string(text) + ": " + joinedPlace(place), make_error_code(BitError::UnsafeLink));
    }
}

namespace {

// Makes a link at place, or where the question moves it; whether it was made. A failure that
// concerns this entry alone is noted in skipped under the place the archive gave it.
template <class Make>
bool madeWhereAnswered(OutputFolder& folder, const OverwriteQuestion& question, Place& place,
                       std::optional<BitSkippedItems>& skipped, Make&& make) {
    const Place declared = place;
    bool made = false;
    try {
        const bool sound = skippingEntryFailure(declared, skipped, [&] {
            made = question.settle(folder.parentOf(place), place);
            if (made) {
                make();
            }
        });
        return sound && made;
    } catch (const BitException& failure) {
        // A folder on its way is not the one the run made there any more: the entry is left
        // out, as for a place refused.
        if (failure.code() != make_error_code(BitError::OutputFolderChanged)) {
            throw;
        }
        if (!skipped) {
            skipped = skippedEntry(failure, declared);
        }
        return false;
    }
}

}  // namespace

void DeferredEntries::makeHardLinks(OutputFolder& folder, const OverwriteQuestion& question) {
    for (const HardLink& hardLink : hardLinks_) {
        const std::string named = joinedPlace(hardLink.named);
        const auto moved = dataPlaces_.find(named);
        const Place* source = moved != dataPlaces_.end() ? &moved->second
                              : files_.count(named) != 0 ? &hardLink.named
                                                         : nullptr;
        if (source == nullptr) {
            refuse("Hard link to an entry not in the archive", hardLink.place);
            continue;
        }
        // The entry that got the named entry's data is that file already.
        if (*source == hardLink.place) {
            continue;
        }
        if (blocked(hardLink.place)) {
            refuse("Link place taken by an entry of the archive", hardLink.place);
            continue;
        }
        Place place = hardLink.place;
        const auto make = [&] {
            if (const auto copy = folder.makeHardLink(*source, place, link_)) {
                copiedTo(*source, place, *copy);
            }
        };
        if (madeWhereAnswered(folder, question, place, skipped_, make)) {
            occupy(joinedPlace(place), true);
        }
    }
}

void DeferredEntries::makeSymlinks(OutputFolder& folder, const OverwriteQuestion& question) {
    for (const Symlink& symlink : symlinks_) {
        if (!isSafeLinkTarget(symlink.target, symlink.place.size() - 1)) {
            refuse("Link target outside the output folder", symlink.place);
            continue;
        }
        if (blocked(symlink.place)) {
            refuse("Link place taken by an entry of the archive", symlink.place);
            continue;
        }
        Place place = symlink.place;
        const auto make = [&] { folder.makeSymlink(place, symlink.target); };
        if (!madeWhereAnswered(folder, question, place, skipped_, make)) {
            continue;
        }
        if (symlink.times) {
            folder.setLinkTimes(place, *symlink.times);
        }
        // Its folders are the run's now; the link itself may be replaced by a later one of the
        // same name, as a file would be.
        std::string joined = joinedPlace(place);
        if (const std::size_t slash = joined.rfind('/'); slash != std::string::npos) {
            occupy(joined.substr(0, slash), false);
        }
        links_.insert(std::move(joined));
    }
}

void DeferredEntries::makeFifos(OutputFolder& folder, const OverwriteQuestion& question) {
    for (const auto& fifo : fifos_) {
        const Place& declared = fifo.first;
        if (blocked(declared)) {
            refuse("Link place taken by an entry of the archive", declared);
            continue;
        }
        Place place = declared;
        const auto mode = fifo.second;
        madeWhereAnswered(folder, question, place, skipped_, [&] { folder.makeFifo(place, mode); });
    }
}

std::optional<BitSkippedItems> DeferredEntries::apply(OutputFolder& folder, const OverwriteQuestion& question,
                                                      HeldFolderFixUps* held, const std::wstring& outDir) {
    if (!hardLinks_.empty() || !symlinks_.empty() || !fifos_.empty()) {
        for (auto& [path, written] : written_) {
            occupy(path, written.isFile);
        }
        makeHardLinks(folder, question);
        makeSymlinks(folder, question);
        makeFifos(folder, question);
    }
    std::optional<Place> gone;
    for (const FileMode& file : fileModes_) {
        if (!folder.setFileMode(file.place, file.mode, folder.movedHere(file.made)) && !gone) {
            gone = Place(file.place.begin(), file.place.end() - 1);
        }
    }
    for (FolderFix& fix : folders_) {
        fix.made = folder.movedHere(fix.made);
    }
    if (held != nullptr) {
        held->add(outDir, std::move(folders_));
        folders_.clear();
    } else if (auto folderGone = applyFolderFixes(folder, folders_); !gone) {
        gone = std::move(folderGone);
    }
    if (gone && !skipped_) {
        skipped_.emplace("A folder of the extraction was removed before it was finished: " + joinedPlace(*gone),
                         std::make_error_code(std::errc::no_such_file_or_directory));
    }
    return skipped_;
}

}  // namespace bit7z::disk
