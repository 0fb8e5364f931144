// Everything the window asks the user, behind one interface: the window shows dialogs
// (dialog_prompts.cpp), the tests answer from a script. Every member runs on the window's
// thread; the workers reach them through callOnWindowThread.
#pragma once

#include "hostkit/callback_values.h"
#include "job.h"

#include <arcbridge/bit7z/bitdefines.hpp>
#include <arcbridge/interactive/ExtractItemData.h>
#include <arcbridge/interface/BitOutFormat.h>
#include <arcbridge/interface/OverwriteAnswer.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace gui {

// The FileNameEx answers, as the library reads them.
using EntryDecision = hostkit::Decision;

struct EntryAnswer {
    EntryDecision decision = EntryDecision::Skip;
    bool forAllRemaining = false;
};

struct CompressRequest {
    QStringList inputs;
    QString archive;
    BitOutFormat format = BitOutFormat::SevenZip;
    bool tarball = false;  // a tar of the inputs, compressed as a whole by format
    bit7z::BitCompressionLevel level = bit7z::BitCompressionLevel::Normal;
    bool solid = true;
    QString password;
    bool encryptHeaders = false;
    std::uint64_t volumeSize = 0;
    bit7z::UpdateMode updateMode = bit7z::UpdateMode::Update;
};

// Where and how to extract.
struct ExtractOptions {
    QString folder;
    bool subfolder = false;  // into a folder named after the archive, inside folder
    // false: every file straight into the folder, the archive's folders left out; files of one
    // name then meet as files already there do.
    bool keepPaths = true;
    // What to do with a file already there: Cancel stands for asking each time.
    OverwriteAnswer existing = OverwriteAnswer::Cancel;
};

// How an operation ended, told to the user once.
struct Report {
    enum class Outcome { Stopped, Failed } outcome = Outcome::Failed;
    QString title;  // "Extraction", "Compression" ...
    std::vector<Failure> failures;  // what the Exception callback reported
    bool passwordGiven = false;  // the archive was read with a password the user gave
    // What the user reads: sentences without codes (failure_words.h), given by the window
    // where it knows better than the failures say (the entries left out, the links refused).
    QString text;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Empty: cancelled. The dialogs start in startFolder.
    virtual QString archiveToOpen(const QString& startFolder) = 0;
    virtual QString folder(const QString& title, const QString& startFolder) = 0;
    // The extraction's folder and options; nothing: cancelled.
    virtual std::optional<ExtractOptions> extractOptions(const QString& startFolder) = 0;
    // Empty: the user gave up. afterWrong: the last answer was refused.
    virtual QString password(const QString& archive, bool forListing, bool afterWrong) = 0;
    virtual EntryAnswer entryDecision(const ExtractItemData& entry) = 0;
    // An entry's place (entryPath, below the output folder) holds the file existingPath.
    virtual OverwriteAnswer overwrite(const QString& entryPath, const QString& existingPath) = 0;
    // Empty: cancelled; else the entry's new name (not a path).
    virtual QString newName(const QString& current) = 0;
    // Whether the entries, shown by name, are to be deleted from the archive.
    virtual bool confirmDeletion(const QStringList& names) = 0;
    virtual std::optional<CompressRequest> compressRequest(const QStringList& suggestedInputs) = 0;
    virtual void report(const Report& report) = 0;
    // Hands an extracted entry to the desktop's default application for its kind.
    virtual void openFile(const QString& path) = 0;
    // An opened entry's copy changed: whether to put it back into archive.
    virtual bool confirmUpdate(const QString& entry, const QString& archive) = 0;
    // Files and folders to add to the open archive (empty: cancelled).
    virtual QStringList filesToAdd(const QString& startFolder) = 0;
    // Whether the dropped files are to be added to archive.
    virtual bool confirmAdding(const QStringList& files, const QString& archive) = 0;
    // The window is to be closed while an operation (titled title) runs: whether to stop it.
    virtual bool confirmStopToClose(const QString& title) = 0;
    // An extraction found damaged data: whether to extract the sound entries still.
    virtual bool offerRecovery(const QString& text) = 0;
};

}  // namespace gui
