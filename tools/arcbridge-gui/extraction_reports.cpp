// What the window says after an extraction that did not go wholly well, where the library's
// one failure says less than the user needs: every symbolic link that was refused, and the
// damaged entries, with the offer to extract the sound ones still.
#include "main_window.h"

#include "failure_words.h"
#include "hostkit/callback_values.h"
#include "hostkit/damaged_recovery.h"
#include "worker_facade.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>

namespace gui {

namespace {

// The items an extraction of items (none: all of them) covered.
std::vector<std::uint32_t> coveredItems(CFileManger& catalogue, const std::vector<std::uint32_t>& items) {
    if (!items.empty()) {
        return items;
    }
    std::vector<std::uint32_t> all(catalogue.getArchiveInfo().itemCount);
    std::iota(all.begin(), all.end(), 0U);
    return all;
}

bool anyOf(const std::vector<Failure>& failures, bool passwordGiven, hostkit::Condition condition) {
    return std::any_of(failures.begin(), failures.end(), [&](const Failure& failure) {
        return hostkit::conditionOf(failure, passwordGiven) == condition;
    });
}

}  // namespace

bool MainWindow::offerRecovery(const std::vector<Failure>& failures, bool passwordGiven, const QString& folder,
                               const std::vector<std::uint32_t>& items) {
    CFileManger* catalogue = model_.catalogue();
    const auto damage = std::find_if(failures.begin(), failures.end(), [&](const Failure& failure) {
        return hostkit::conditionOf(failure, passwordGiven) == hostkit::Condition::Damaged;
    });
    if (catalogue == nullptr || damage == failures.end()) {
        return false;
    }
    if (!prompts_.offerRecovery(failureSentence(*damage, passwordGiven) + QStringLiteral("\n\n") +
                                tr("Nothing was extracted. Extract the entries that are sound?"))) {
        return true;
    }
    // The entries' paths as the overwrite question gives them: a run over a half writes again
    // what the run over the whole wrote before it failed, which is no file of the user's.
    auto paths = std::make_shared<std::map<QString, std::uint32_t>>();
    auto encryptedItems = std::make_shared<std::set<std::uint32_t>>();
    for (const std::uint32_t index : coveredItems(*catalogue, items)) {
        if (const FileInfo* entry = catalogue->getFileInfoForIndex(index)) {
            if (entry->isEncrypted) {
                encryptedItems->insert(index);
            }
            QString path = shownPath(entry->fullPath);
            if (path.endsWith(QLatin1Char('/'))) {
                path.chop(1);
            }
            paths->emplace(path, index);
        }
    }
    auto damaged = std::make_shared<std::vector<std::uint32_t>>();
    startOperation(
        tr("Extraction"),
        [archive = archive_.toStdWString(), folder = folder.toStdWString(), paths, encryptedItems,
         damaged](Job& job, WorkerFacade& facade) {
            auto attempted = std::make_shared<std::set<std::uint32_t>>();
            facade.replaceWithoutAsking([paths, attempted](const QString& entryPath) {
                const auto found = paths->find(entryPath);
                return found != paths->end() && attempted->count(found->second) != 0;
            });
            std::vector<std::uint32_t> indices;
            for (const auto& [path, index] : *paths) {
                indices.push_back(index);
            }
            std::sort(indices.begin(), indices.end());
            // Runs over halves bring out every sound entry and find each damaged one; the
            // entries of the runs made may be written again by later runs.
            const auto run = [&](const std::vector<std::uint32_t>& chosen) {
                hostkit::RunEnd end;
                if (job.stopRequested()) {
                    end.stopped = true;
                    return end;
                }
                job.clearFailures();
                facade.delegate().ExtractItems(archive, chosen, folder);
                attempted->insert(chosen.begin(), chosen.end());
                const std::vector<Failure> reported = job.failures();
                job.clearFailures();
                end.stopped = job.stopRequested();
                if (!reported.empty()) {
                    end.failure = reported.front();
                }
                return end;
            };
            const auto encrypted = [&](std::uint32_t index) { return encryptedItems->count(index) != 0; };
            hostkit::Recovered recovered =
                hostkit::recoverSoundEntries(indices, run, encrypted, !facade.lastPassword().empty());
            *damaged = recovered.damaged;
            for (Failure& failure : recovered.otherFailures) {
                job.addFailure(std::move(failure));
            }
        },
        [this, damaged, covered = paths->size()] {
            QStringList names;
            for (const std::uint32_t index : *damaged) {
                const FileInfo* entry = model_.catalogue()->getFileInfoForIndex(index);
                names.push_back(entry != nullptr ? shownPath(entry->fullPath) : QString::number(index));
            }
            Report report{Report::Outcome::Failed, tr("Extraction"), {}, false, {}};
            report.text = tr("These entries are damaged and were not extracted:") + QStringLiteral("\n\n") +
                          names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                          tr("The other %n entries were extracted.", nullptr,
                             static_cast<int>(covered - static_cast<std::size_t>(names.size())));
            prompts_.report(report);
        },
        {},
        // The entries are read with the password the failed extraction was given.
        failedWith_);
    return true;
}

bool MainWindow::explainRefusedLinks(const std::vector<Failure>& failures, bool passwordGiven, const QString& folder,
                                     const std::vector<std::uint32_t>& items) {
    CFileManger* catalogue = model_.catalogue();
    if (catalogue == nullptr || failures.size() != 1 ||
        !anyOf(failures, passwordGiven, hostkit::Condition::UnsafeLink)) {
        return false;
    }
    // The library names the first link it refused; the others are those missing on disk.
    QStringList refused;
    for (const std::uint32_t index : coveredItems(*catalogue, items)) {
        const FileInfo* entry = catalogue->getFileInfoForIndex(index);
        if (entry == nullptr || hostkit::linkKindOf(*catalogue, index) != hostkit::LinkKind::Symbolic) {
            continue;
        }
        const QString path = shownPath(entry->fullPath);
        if (!QFileInfo(folder + QLatin1Char('/') + path).isSymLink()) {
            refused.push_back(path);
        }
    }
    if (refused.isEmpty()) {
        return false;
    }
    Report report{Report::Outcome::Failed, operationTitle_, failures, passwordGiven, {}};
    report.text = tr("These symbolic links were not made, since they would point outside %1:").arg(folder) +
                  QStringLiteral("\n\n") + refused.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                  tr("Everything else was extracted.");
    prompts_.report(report);
    return true;
}

}  // namespace gui
