#include "main_window.h"

#include "archive_summary.h"
#include "catalogue_loading.h"
#include "entry_preview.h"
#include "failure_words.h"
#include "formats_offered.h"
#include "hostkit/callback_values.h"
#include "hostkit/password_loop.h"
#include "progress_dialog.h"
#include "properties_panel.h"
#include "recent_archives.h"
#include "worker_facade.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

namespace gui {

namespace {

// How often the window reads a running job's progress.
constexpr int pollMilliseconds = 50;

}  // namespace

MainWindow::MainWindow(Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts), tree_(new QTreeView(this)), searchField_(new QLineEdit(this)),
      searchMode_(new QComboBox(this)), searchResult_(new QLabel(this)), summary_(new QLabel(this)),
      comment_(new QLabel(this)), properties_(new PropertiesPanel(this)), preview_(new EntryPreview(this)),
      busyBar_(new QProgressBar(this)), cancelButton_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("ArcBridge"));
    setAcceptDrops(true);
    tree_->setModel(&model_);
    // Uniform heights let the view lay out a folder of 200,000 rows without measuring each.
    tree_->setUniformRowHeights(true);
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(CatalogueModel::Name, Qt::AscendingOrder);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->header()->setSectionResizeMode(CatalogueModel::Name, QHeaderView::Stretch);
    tree_->header()->setStretchLastSection(false);
    // Widths from the font, not from the rows: measuring the rows of a large folder would cost
    // what the lazy model saves.
    const QFontMetrics metrics = tree_->fontMetrics();
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    tree_->header()->resizeSection(CatalogueModel::Size,
                                   metrics.horizontalAdvance(QStringLiteral("000,000,000,000")) + padding);
    tree_->header()->resizeSection(CatalogueModel::PackedSize,
                                   metrics.horizontalAdvance(QStringLiteral("000,000,000,000")) + padding);
    tree_->header()->resizeSection(CatalogueModel::Modified,
                                   metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + padding);
    tree_->header()->resizeSection(CatalogueModel::Crc,
                                   metrics.horizontalAdvance(QStringLiteral("DDDDDDDD")) + padding);
    tree_->header()->resizeSection(CatalogueModel::Encrypted, metrics.horizontalAdvance(tr("Encrypted")) + padding);
    setCentralWidget(tree_);
    // What screen readers say of the parts that show no words of their own.
    tree_->setAccessibleName(tr("Archive contents"));
    searchField_->setAccessibleName(tr("Find entries"));
    searchMode_->setAccessibleName(tr("Find by"));
    addDockWidget(Qt::RightDockWidgetArea, properties_);
    connect(tree_, &QAbstractItemView::activated, this, &MainWindow::openEntry);
    // Rows drag out to a file manager as copies; drops on the tree go to the window.
    tree_->setDragEnabled(true);
    tree_->setDragDropMode(QAbstractItemView::DragOnly);
    tree_->setDefaultDropAction(Qt::CopyAction);
    model_.setDragData([this](const std::vector<const FileInfo*>& entries) { return draggedEntries(entries); });
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::showSelection);
    connect(preview_, &EntryPreview::ready, properties_, &PropertiesPanel::showPreview);
    buildMenus();
    buildSearchBar();
    buildStatusBar();
    updateActions();
    pollTimer_.setInterval(pollMilliseconds);
    connect(&pollTimer_, &QTimer::timeout, this, &MainWindow::poll);
    resize(1120, 600);
}

MainWindow::~MainWindow() { stopAndWait(); }

QString MainWindow::statusText() const { return summary_->text(); }

QString MainWindow::messageText() const { return statusBar()->currentMessage(); }

QString MainWindow::commentText() const { return comment_->text(); }

QString MainWindow::commentToolTipText() const { return comment_->toolTip(); }

void MainWindow::buildStatusBar() {
    summary_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(summary_, 1);
    comment_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(comment_);
    busyBar_->setRange(0, 0);  // no amount to show: a busy indicator
    busyBar_->setMaximumWidth(160);
    busyBar_->hide();
    cancelButton_->hide();
    connect(cancelButton_, &QPushButton::clicked, this, &MainWindow::cancelLoading);
    statusBar()->addPermanentWidget(busyBar_);
    statusBar()->addPermanentWidget(cancelButton_);
}

void MainWindow::open() {
    const QString chosen = prompts_.archiveToOpen(startFolder());
    if (!chosen.isEmpty()) {
        openArchive(chosen);
    }
}

void MainWindow::openArchive(const QString& path) {
    if (busy()) {
        return;
    }
    loadingArchive_ = QFileInfo(path).absoluteFilePath();
    loading_ = std::make_unique<CFileManger>(L"arcbridge-gui");
    loading_->setRunState(true);
    loading_->setTarballs(true);
    summary_->setText(tr("Opening %1…").arg(QFileInfo(path).fileName()));
    job_ = std::make_unique<Job>([this, catalogue = loading_.get(), archive = loadingArchive_,
                                  known = passwords_.find(loadingArchive_)](Job& job) {
        WorkerFacade facade(job, this, prompts_, archive, known);
        loadCatalogue(job, facade, archive.toStdWString(), *catalogue);
    });
    setBusy(true);
}

void MainWindow::cancelLoading() {
    if (!job_ || !loading_) {
        return;
    }
    job_->requestStop();
    loading_->setRunState(false);
}

void MainWindow::startOperation(const QString& title, Work work, std::function<void()> onSuccess,
                                FailureHandler onFailure, std::wstring password) {
    if (password.empty()) {
        password = passwords_.find(archive_);
    }
    operationTitle_ = title;
    operationArchive_ = archive_;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    job_ = std::make_unique<Job>(
        [this, work = std::move(work), archive = archive_, known = std::move(password)](Job& job) mutable {
            // A wrong password is asked again, and the work done anew, until the user gives
            // the right one or gives up; a password kept from before is not tried again.
            const auto attempt = [&](bool afterWrong) {
                if (afterWrong) {
                    job.clearFailures();
                    std::fill(known.begin(), known.end(), L'\0');
                    known.clear();
                }
                hostkit::Attempt made;
                {
                    WorkerFacade facade(job, this, prompts_, archive, known, afterWrong);
                    work(job, facade);
                    made.passwordTyped = !facade.lastPassword().empty();
                }
                if (const std::vector<Failure> failures = job.failures(); !failures.empty()) {
                    made.failure = failures.front();
                }
                made.stopped = job.stopRequested();
                made.declined = job.declined();
                return made;
            };
            hostkit::attemptAskingAgain(attempt, [] { return true; });
        });
    progress_ = new ProgressDialog(title, *job_, this);
    progress_->show();
    setBusy(true);
}

void MainWindow::poll() {
    if (!job_) {
        return;
    }
    if (progress_ != nullptr) {
        progress_->refresh();
    }
    if (!job_->finished()) {
        return;
    }
    const std::unique_ptr<Job> ended = std::move(job_);
    setBusy(false);
    if (loading_) {
        const bool quiet = ended->stopRequested() || ended->declined();
        if (!quiet && ended->failures().empty()) {
            passwords_.remember(loadingArchive_, ended->password());
        }
        encryptedListing_ = ended->encryptedListing();
        finishLoading(ended->failures(), quiet);
    } else {
        finishOperation(*ended);
    }
}

void MainWindow::finishLoading(const std::vector<Failure>& failures, bool cancelled) {
    std::unique_ptr<CFileManger> loaded = std::move(loading_);
    // The tree's state kept for this load only, whether it succeeds or not.
    const TreeState kept = std::exchange(keptState_, {});
    // A failed or cancelled opening leaves the archive shown before, and its summary.
    if (cancelled) {
        summary_->setText(shownSummary_);
        statusBar()->showMessage(tr("Opening %1 was cancelled").arg(QFileInfo(loadingArchive_).fileName()), 5000);
    } else if (!failures.empty()) {
        summary_->setText(shownSummary_);
        Report report{Report::Outcome::Failed, tr("Opening"), failures, false, {}};
        report.text = failureSentence(failures.front(), false);
        prompts_.report(report);
    } else {
        // Another archive starts with no search; the same one, loaded again, keeps it.
        if (archive_ != loadingArchive_) {
            const QSignalBlocker quiet(searchField_);
            searchField_->clear();
        }
        archive_ = loadingArchive_;
        RecentArchives().add(archive_);
        found_.clear();
        foundFor_.clear();
        searchResult_->clear();
        const ArchiveTraits traits = loaded->archiveTraits();
        const ArchiveInfo info = shownArchiveInfo(loaded->getArchiveInfo(), traits);
        const QString comment = QString::fromStdWString(loaded->archiveComment());
        const QString nameEncoding = QString::fromStdWString(loaded->nameEncoding());
        model_.setCatalogue(std::move(loaded));
        setWindowTitle(tr("%1 – ArcBridge").arg(QFileInfo(archive_).fileName()));
        // A message of the last operation would cover the new archive's summary.
        statusBar()->clearMessage();
        const EntryCounts counts = countEntries(*model_.catalogue());
        shownSummary_ = archiveSummary(archive_, info, counts, nameEncoding);
        properties_->setArchive(archive_, archiveFormatName(archive_, traits), info, counts, comment, nameEncoding,
                                encryptedListing_, traits);
        summary_->setText(shownSummary_);
        filterByName(searchField_->text());
        kept.restore(*tree_, model_);
        comment_->setText(commentLine(comment));
        comment_->setToolTip(commentToolTip(comment));
        updateActions();
    }
    emit catalogueLoaded();
}

void MainWindow::finishOperation(const Job& job) {
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
    const std::vector<Failure> failures = job.failures();
    const bool passwordGiven = !job.password().empty();
    const std::function<void()> onSuccess = std::move(onSuccess_);
    const FailureHandler onFailure = std::move(onFailure_);
    onSuccess_ = nullptr;
    onFailure_ = nullptr;
    // One report at most: a stop the user asked for is not explained by the failure it causes,
    // and a question the user cancelled needs no answer.
    lastSucceeded_ = !job.declined() && !job.stopRequested() && failures.empty();
    if (job.declined()) {
        statusBar()->showMessage(tr("%1 was cancelled").arg(operationTitle_), 5000);
    } else if (job.stopRequested()) {
        prompts_.report({Report::Outcome::Stopped, operationTitle_, {}, passwordGiven, {}});
    } else if (!failures.empty()) {
        failedWith_ = job.password();
        const bool told = onFailure && onFailure(failures, passwordGiven);
        std::fill(failedWith_.begin(), failedWith_.end(), L'\0');
        failedWith_.clear();
        if (!told) {
            prompts_.report({Report::Outcome::Failed, operationTitle_, failures, passwordGiven, {}});
        }
    } else {
        passwords_.remember(operationArchive_, job.password());
        statusBar()->showMessage(tr("%1 finished").arg(operationTitle_), 5000);
        if (onSuccess) {
            onSuccess();
        }
    }
    emit operationFinished();
}

void MainWindow::reloadKeepingState(const QString& from, const QString& to) {
    keptState_ = TreeState::of(*tree_, model_);
    if (!from.isEmpty()) {
        keptState_.renamed(from, to);
    }
    openArchive(archive_);
}

QString MainWindow::startFolder() const {
    return archive_.isEmpty() ? QDir::homePath() : QFileInfo(archive_).absolutePath();
}

void MainWindow::stopAndWait() {
    if (!job_) {
        return;
    }
    job_->requestStop();
    if (loading_) {
        loading_->setRunState(false);
    }
    // The worker may be waiting for a window call; the window thread must go on running them.
    while (!job_->finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollMilliseconds);
        QThread::msleep(5);
    }
    job_.reset();
}

void MainWindow::setBusy(bool busy) {
    const bool loading = busy && loading_ != nullptr;
    busyBar_->setVisible(loading);
    cancelButton_->setVisible(loading);
    updateActions();
    if (busy) {
        pollTimer_.start();
    } else {
        pollTimer_.stop();
    }
}

void MainWindow::showSelection() {
    const QModelIndexList rows = tree_->selectionModel()->selectedRows(CatalogueModel::Name);
    const FileInfo* entry = rows.size() == 1 ? model_.entry(rows.front()) : nullptr;
    properties_->showEntry(entry, model_);
    preview_->cancel();
    if (entry == nullptr || entry->isDir || !hostkit::isArchiveItem(*model_.catalogue(), *entry) ||
        !model_.linkTarget(*entry).isEmpty()) {
        return;
    }
    // Without a password at hand an encrypted entry is not read: no question for a preview.
    const std::wstring password = passwords_.find(archive_);
    const EntryPreview::Kind kind = EntryPreview::kindFor(QString::fromStdWString(entry->name), entry->size);
    if (kind != EntryPreview::Kind::None && (!entry->isEncrypted || !password.empty())) {
        preview_->request(archive_.toStdWString(), entry->index, kind, password);
    }
}

void MainWindow::updateActions() {
    for (QAction* action : operationActions_) {
        action->setEnabled(!busy());
    }
    for (QAction* action : archiveActions_) {
        action->setEnabled(!busy() && !archive_.isEmpty());
    }
}

std::vector<std::uint32_t> MainWindow::selectedItems() const {
    std::vector<const FileInfo*> entries;
    for (const QModelIndex& row : tree_->selectionModel()->selectedRows(CatalogueModel::Name)) {
        entries.push_back(model_.entry(row));
    }
    return itemsOf(entries);
}

std::vector<std::uint32_t> MainWindow::itemsOf(const std::vector<const FileInfo*>& entries) const {
    CFileManger* catalogue = model_.catalogue();
    if (catalogue == nullptr) {
        return {};
    }
    // Folders the catalogue made up for paths (not items of the archive) have indices past
    // the items; a folder stands for everything below it.
    const std::uint32_t items = catalogue->getArchiveInfo().itemCount;
    std::set<std::uint32_t> chosen;
    std::vector<const FileInfo*> pending = entries;
    while (!pending.empty()) {
        const FileInfo* entry = pending.back();
        pending.pop_back();
        if (entry->isParentEntry) {
            continue;
        }
        if (entry->index < items) {
            chosen.insert(entry->index);
        }
        pending.insert(pending.end(), entry->children.begin(), entry->children.end());
    }
    return {chosen.begin(), chosen.end()};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An operation the user started is stopped only when the user agrees; a load just ends.
    if (progress_ != nullptr && !prompts_.confirmStopToClose(operationTitle_)) {
        event->ignore();
        return;
    }
    stopAndWait();
    event->accept();
}

// Only copies: a source offered a move would delete the user's file once the drop is done.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Entries dragged from the tree are no files to add to their own archive.
    if (event->source() != nullptr && isAncestorOf(qobject_cast<QWidget*>(event->source()))) {
        return;
    }
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().front().isLocalFile() &&
        (event->possibleActions() & Qt::CopyAction) != 0) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile() || (event->possibleActions() & Qt::CopyAction) == 0) {
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Onto an open archive, files are added to it (once the user agrees); else one is opened.
    if (!archive_.isEmpty()) {
        QStringList files;
        for (const QUrl& url : urls) {
            if (url.isLocalFile()) {
                files.push_back(url.toLocalFile());
            }
        }
        if (prompts_.confirmAdding(files, archive_)) {
            addToArchive(files);
        }
        return;
    }
    openArchive(urls.front().toLocalFile());
}

}  // namespace gui
