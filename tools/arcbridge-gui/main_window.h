// The archive manager's window: the catalogue as a tree, search, and the operations, each
// on a worker thread of its own while the window stays responsive.
#pragma once

#include "catalogue_model.h"
#include "job.h"
#include "password_book.h"
#include "prompts.h"
#include "tree_state.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QMimeData;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QTreeView;

namespace gui {

class ProgressDialog;
class EntryPreview;
class PropertiesPanel;
class WorkerFacade;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // prompts asks the user (dialogs, or a test's script); it must outlive the window.
    explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    CatalogueModel& model() { return model_; }
    QTreeView& tree() { return *tree_; }
    QLineEdit& searchField() { return *searchField_; }
    QComboBox& searchMode() { return *searchMode_; }
    QString statusText() const;
    // The status line's passing message ("Test finished"), empty when none shows.
    QString messageText() const;
    // The status line's comment and its tooltip.
    QString commentText() const;
    QString commentToolTipText() const;
    const QString& archive() const { return archive_; }
    // The progress dialog of the running operation, null when none runs.
    ProgressDialog* progressDialog() const { return progress_; }
    PropertiesPanel& properties() { return *properties_; }
    bool busy() const { return job_ != nullptr; }

public slots:
    void open();
    void openArchive(const QString& path);
    void cancelLoading();
    void extractSelection();
    void extractAll();
    // Into the archive's folder, in a folder named after it unless it holds one top entry.
    void extractHere();
    void extractInteractively();
    void compress();
    // Compresses inputs: into archive (its format from its name) when given, else as the
    // Compress dialog, shown with them, says. False when nothing was started.
    bool compressFiles(const QStringList& inputs, const QString& archive);
    void extractTo(const QString& folder);
    // Whether the last operation ended without failure, stop or cancel.
    bool lastOperationSucceeded() const { return lastSucceeded_; }
    // The edits of the open archive (edit_operations.cpp); the tree reloads after a change.
    void deleteSelection();
    void renameSelection();
    void testArchive();
    // Extracts the entry to a private folder and hands it to the default application.
    void openEntry(const QModelIndex& index);
    // Adds files and folders to the open archive, at its top level.
    void addFiles();
    void addToArchive(const QStringList& files);
    // Selects the next entry found by the search field's text.
    void findNext();
    // Narrows the tree to the entries whose name matches text (searching by name).
    void filterByName(const QString& text);

signals:
    // A catalogue load ended: the tree shows it, or it failed or was cancelled.
    void catalogueLoaded();
    // An operation (extraction, compression) ended and its report, if any, was given.
    void operationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    using Work = std::function<void(Job&, WorkerFacade&)>;
    void buildMenus();
    void buildSearchBar();
    void buildStatusBar();
    // Runs work on a worker with a facade of its own, showing a progress dialog titled title;
    // onSuccess runs on the window thread when it ends without failure.
    // onFailure, when given, may tell the failures itself (true) instead of the usual report.
    // password, when given, is tried first in place of the one kept for the archive.
    using FailureHandler = std::function<bool(const std::vector<Failure>&, bool passwordGiven)>;
    void startOperation(const QString& title, Work work, std::function<void()> onSuccess = {},
                        FailureHandler onFailure = {}, std::wstring password = {});
    void poll();
    void finishLoading(const std::vector<Failure>& failures, bool cancelled);
    // stopped: the user stopped it (Stop, or Cancel to a question).
    void finishOperation(const Job& job);
    // Loads the open archive again after an edit, keeping the expanded folders and the
    // selection (renamed from the path from to to).
    void reloadKeepingState(const QString& from = {}, const QString& to = {});
    // The sizes of the files an extraction of items (none: all) writes, for its progress.
    std::shared_ptr<const EntrySizes> entrySizes(const std::vector<std::uint32_t>& items) const;
    // The files among items (none: all), by the folders above them: [0] the top level's, [1]
    // those one folder down ..., for an extraction without the archive's folders.
    std::vector<std::vector<std::uint32_t>> filesByDepth(const std::vector<std::uint32_t>& items) const;
    // The smallest encrypted file among items (none: all), whose decoding checks a password
    // before an extraction by index; none when no such file is among them.
    std::optional<std::uint32_t> passwordProbe(const std::vector<std::uint32_t>& items) const;
    // The folder the file dialogs start in: the open archive's.
    QString startFolder() const;
    // After a failed extraction into folder: the refused links, or the damaged entries.
    bool explainRefusedLinks(const std::vector<Failure>& failures, bool passwordGiven, const QString& folder,
                             const std::vector<std::uint32_t>& items);
    bool offerRecovery(const std::vector<Failure>& failures, bool passwordGiven, const QString& folder,
                       const std::vector<std::uint32_t>& items);
    // Stops the running job and waits for it, answering the window calls it makes meanwhile.
    void stopAndWait();
    void setBusy(bool busy);
    void updateActions();
    // The panel's details and preview for the selection.
    void showSelection();
    void extract(bool selectionOnly);
    void extractInto(const ExtractOptions& options, const std::vector<std::uint32_t>& items);
    std::vector<std::uint32_t> selectedItems() const;
    // The archive's items that entries stand for: a folder for everything below it.
    std::vector<std::uint32_t> itemsOf(const std::vector<const FileInfo*>& entries) const;
    // A new folder inside the window's private one (empty when none can be made).
    QString privateFolder();
    QMimeData* draggedEntries(const std::vector<const FileInfo*>& entries);
    // Asks for the password that decodes probe, checks it and keeps it for the session.
    void obtainPassword(std::optional<std::uint32_t> probe);
    void watchOpened(const QString& file, const QString& folder, const QString& entryPath, const QString& archive);

    Prompts& prompts_;
    CatalogueModel model_;
    QTreeView* tree_;
    QLineEdit* searchField_;
    QComboBox* searchMode_;
    QLabel* searchResult_;
    QLabel* summary_;
    QLabel* comment_;
    PropertiesPanel* properties_;
    EntryPreview* preview_;
    QProgressBar* busyBar_;
    QPushButton* cancelButton_;
    std::vector<QAction*> archiveActions_;  // need an open archive and no running job
    std::vector<QAction*> operationActions_;  // need no running job
    QAction* compressAction_ = nullptr;
    QTimer pollTimer_;

    QString archive_;
    std::unique_ptr<Job> job_;
    // While a load runs: the catalogue it fills (its run flag is the Cancel).
    std::unique_ptr<CFileManger> loading_;
    QString loadingArchive_;
    ProgressDialog* progress_ = nullptr;
    QString operationTitle_;
    QString operationArchive_;
    bool lastSucceeded_ = false;
    PasswordBook passwords_;
    QString shownSummary_;
    bool encryptedListing_ = false;  // of the load that just ended
    TreeState keptState_;
    FailureHandler onFailure_;
    // While onFailure_ runs: the password the failed operation read the archive with.
    std::wstring failedWith_;
    std::function<void()> onSuccess_;

    std::unique_ptr<QTemporaryDir> openedEntries_;
    // The copies handed to applications, by file: their folder, entry path and archive.
    struct OpenedEntry {
        QString folder;
        QString path;
        QString archive;
    };
    std::map<QString, OpenedEntry> opened_;
    std::unique_ptr<QFileSystemWatcher> openedWatcher_;
    int openedCount_ = 0;

    std::vector<FileInfo*> found_;
    std::size_t foundPosition_ = 0;
    QString foundFor_;
};

}  // namespace gui
