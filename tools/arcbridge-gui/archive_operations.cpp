// Extraction and compression from the window: the options asked, the operation run on a worker
// with a progress measured by the entries written, and the reports where the library's one
// failure says less than the user needs (extraction_reports.cpp).
#include "main_window.h"

#include "failure_words.h"
#include "formats_offered.h"
#include "worker_facade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <numeric>
#include <system_error>

namespace gui {

void MainWindow::extractSelection() { extract(true); }

void MainWindow::extractAll() { extract(false); }

void MainWindow::extract(bool selectionOnly) {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    const std::vector<std::uint32_t> items = selectionOnly ? selectedItems() : std::vector<std::uint32_t>();
    if (selectionOnly && items.empty()) {
        return;
    }
    const std::optional<ExtractOptions> options = prompts_.extractOptions(startFolder());
    if (!options || options->folder.isEmpty()) {
        return;
    }
    ExtractOptions chosen = *options;
    if (chosen.subfolder) {
        chosen.folder = QDir(chosen.folder).filePath(archiveStem(archive_));
    }
    extractInto(chosen, items);
}

// The smart rule of file managers: an archive that holds one thing at its top goes beside
// itself; any other gets a folder named after it, so that nothing spills over its folder.
void MainWindow::extractHere() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    ExtractOptions options;
    options.folder = QFileInfo(archive_).absolutePath();
    if (model_.rowCount() != 1) {
        options.folder = QDir(options.folder).filePath(archiveStem(archive_));
    }
    extractInto(options, {});
}

void MainWindow::extractInto(const ExtractOptions& options, const std::vector<std::uint32_t>& items) {
    const QString folder = options.folder;
    // Without the archive's folders, each file is written under its name alone by the library's
    // own placement: the files one folder down in one pass with one leading folder stripped,
    // those two down with two, and so on. Two files of one name then meet as a file already
    // there does, through the overwrite answer (asked, skipped, renamed or replaced).
    std::vector<std::vector<std::uint32_t>> passes;
    if (options.keepPaths) {
        passes.push_back(items);  // empty: the whole archive
    } else {
        passes = filesByDepth(items);
    }
    const bool whole = passes.size() == 1 && passes.front().empty();
    startOperation(
        tr("Extraction"),
        [archive = archive_.toStdWString(), folder = folder.toStdWString(), passes, existing = options.existing,
         sizes = entrySizes(items), whole,
         probe = whole ? std::nullopt : passwordProbe(items)](Job& job, WorkerFacade& facade) {
            // The whole archive's extraction asks for a password itself; by index it is asked here.
            if (!facade.obtainPassword(archive, probe)) {
                return;
            }
            job.measureBy(sizes);
            if (existing != OverwriteAnswer::Cancel) {
                facade.answerOverwrites(existing);
            }
            if (whole) {
                facade.delegate().Extract(archive, folder);
                return;
            }
            for (std::uint32_t strip = 0; strip < passes.size(); ++strip) {
                if (!job.failures().empty() || job.stopRequested()) {
                    return;
                }
                if (!passes[strip].empty()) {
                    facade.delegate().setStripComponents(strip);
                    facade.delegate().ExtractItems(archive, passes[strip], folder);
                }
            }
        },
        {},
        [this, folder, items, keepPaths = options.keepPaths](const std::vector<Failure>& failures, bool passwordGiven) {
            // The recovery of the sound entries extracts with their folders: not offered here.
            return explainRefusedLinks(failures, passwordGiven, folder, items) ||
                   (keepPaths && offerRecovery(failures, passwordGiven, folder, items));
        });
}

void MainWindow::extractInteractively() {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    const QString mainFolder = prompts_.folder(tr("Main folder"), startFolder());
    if (mainFolder.isEmpty()) {
        return;
    }
    const QString otherFolder = prompts_.folder(tr("Other folder"), startFolder());
    if (otherFolder.isEmpty()) {
        return;
    }
    startOperation(tr("Interactive extraction"),
                   [archive = archive_.toStdWString(), mainFolder = mainFolder.toStdWString(),
                    otherFolder = otherFolder.toStdWString()](Job& job, WorkerFacade& facade) {
                       facade.askEntryDecisions();
                       try {
                           facade.delegate().Extractex(archive, mainFolder, otherFolder);
                       } catch (const std::system_error& failure) {
                           // Its first steps throw instead of reporting.
                           job.addFailure(hostkit::thrownFailure(failure, archive));
                       }
                   });
}

void MainWindow::compress() { compressFiles({}, {}); }

void MainWindow::extractTo(const QString& folder) {
    if (busy() || archive_.isEmpty()) {
        return;
    }
    ExtractOptions options;
    options.folder = folder;
    extractInto(options, {});
}

bool MainWindow::compressFiles(const QStringList& files, const QString& archive) {
    if (busy()) {
        return false;
    }
    std::optional<CompressRequest> request;
    const OutputChoice* named = choiceForName(archive);
    if (archive.isEmpty()) {
        request = prompts_.compressRequest(files);
    } else if (named != nullptr) {
        request = CompressRequest{};
        request->inputs = files;
        request->archive = QFileInfo(archive).absoluteFilePath();
        request->format = named->format;
        request->tarball = named->tarball;
        request->solid = named->format == BitOutFormat::SevenZip;
    } else {
        Report report{Report::Outcome::Failed, tr("Compression"), {}, false, {}};
        report.text = tr("The kind of archive cannot be told from the name %1.").arg(QFileInfo(archive).fileName());
        prompts_.report(report);
        return false;
    }
    if (!request) {
        return false;
    }
    std::vector<std::wstring> inputs;
    for (const QString& input : request->inputs) {
        inputs.push_back(input.toStdWString());
    }
    const CompressRequest& chosen = *request;
    startOperation(
        tr("Compression"),
        [chosen, inputs](Job& job, WorkerFacade& facade) {
            Bit7zDelegate& delegate = facade.delegate();
            delegate.setCompressionLevel(chosen.level);
            delegate.setSolidMode(chosen.solid);
            delegate.setCompressPassword(chosen.password.toStdWString(), chosen.encryptHeaders);
            delegate.setVolumeSize(chosen.volumeSize);
            delegate.setUpdateMode(chosen.updateMode);
            // The library writes a tarball in one step (the facade reads and writes tarballs).
            if (!chosen.tarball || chosen.volumeSize == 0) {
                delegate.Compress(inputs, chosen.archive.toStdWString(), chosen.format);
                return;
            }
            // A tarball in volumes: the tar in a private folder beside the archive, named as the
            // archive without its compression's extension (the name gzip keeps inside), then
            // compressed into the volumes.
            const QFileInfo made(chosen.archive);
            QTemporaryDir staging(made.absolutePath() + QStringLiteral("/.arcbridge-XXXXXX"));
            if (!staging.isValid()) {
                job.addFailure({-1,
                                QCoreApplication::translate("gui", "Cannot make a temporary folder in %1")
                                    .arg(made.absolutePath())
                                    .toStdWString(),
                                chosen.archive.toStdWString()});
                return;
            }
            const QString tar = staging.filePath(made.completeBaseName());
            delegate.setVolumeSize(0);
            delegate.Compress(inputs, tar.toStdWString(), BitOutFormat::Tar);
            if (job.failures().empty() && !job.stopRequested()) {
                delegate.setVolumeSize(chosen.volumeSize);
                delegate.Compress(tar.toStdWString(), chosen.archive.toStdWString(), chosen.format);
            }
        },
        // A single archive is opened to show what was made; a volume set is left as it is.
        // Its password is known: the user just gave it.
        [this, archive = QFileInfo(chosen.archive).absoluteFilePath(), password = chosen.password,
         split = chosen.volumeSize != 0] {
            passwords_.remember(archive, password.toStdWString());
            if (!split) {
                openArchive(archive);
            }
        });
    return true;
}

std::vector<std::vector<std::uint32_t>> MainWindow::filesByDepth(const std::vector<std::uint32_t>& items) const {
    CFileManger* catalogue = model_.catalogue();
    std::vector<std::uint32_t> chosen = items;
    if (chosen.empty()) {
        chosen.resize(catalogue->getArchiveInfo().itemCount);
        std::iota(chosen.begin(), chosen.end(), 0U);
    }
    std::vector<std::vector<std::uint32_t>> depths;
    for (const std::uint32_t index : chosen) {
        const FileInfo* entry = catalogue->getFileInfoForIndex(index);
        if (entry == nullptr || entry->isDir) {
            continue;
        }
        const auto folders = static_cast<std::size_t>(
            QString::fromStdWString(entry->fullPath).split(QLatin1Char('\\'), Qt::SkipEmptyParts).size() - 1);
        if (depths.size() <= folders) {
            depths.resize(folders + 1);
        }
        depths[folders].push_back(index);
    }
    return depths;
}

std::optional<std::uint32_t> MainWindow::passwordProbe(const std::vector<std::uint32_t>& items) const {
    CFileManger* catalogue = model_.catalogue();
    std::optional<std::uint32_t> probe;
    std::uint64_t probeSize = 0;
    const auto consider = [&](std::uint32_t index) {
        const FileInfo* entry = catalogue->getFileInfoForIndex(index);
        if (entry != nullptr && entry->isEncrypted && !entry->isDir && (!probe || entry->size < probeSize)) {
            probe = index;
            probeSize = entry->size;
        }
    };
    if (items.empty()) {
        for (std::uint32_t index = 0; index < catalogue->getArchiveInfo().itemCount; ++index) {
            consider(index);
        }
    }
    for (const std::uint32_t index : items) {
        consider(index);
    }
    return probe;
}

std::shared_ptr<const EntrySizes> MainWindow::entrySizes(const std::vector<std::uint32_t>& items) const {
    auto sizes = std::make_shared<EntrySizes>();
    CFileManger* catalogue = model_.catalogue();
    const std::uint32_t count = catalogue->getArchiveInfo().itemCount;
    const auto add = [&](std::uint32_t index) {
        const FileInfo* entry = catalogue->getFileInfoForIndex(index);
        if (entry != nullptr && !entry->isDir) {
            sizes->bytes.emplace(shownPath(entry->fullPath).toStdWString(), entry->size);
            sizes->total += entry->size;
        }
    };
    if (items.empty()) {
        for (std::uint32_t index = 0; index < count; ++index) {
            add(index);
        }
    }
    for (const std::uint32_t index : items) {
        add(index);
    }
    return sizes;
}

}  // namespace gui
