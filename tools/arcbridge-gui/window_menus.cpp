// The window's menus and their standard shortcuts, the toolbar and the entries' context menu. The edit operations on the open archive
// (delete, rename, test) are in the Edit menu beside the search.
#include "main_window.h"

#include "recent_archives.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>

namespace gui {

namespace {

// The desktop theme's icon, else one of Qt's own, so that a bare desktop still shows one.
QIcon themed(const char* name) {
    static const std::pair<const char*, QStyle::StandardPixmap> fallbacks[] = {
        {"document-open", QStyle::SP_DialogOpenButton}, {"archive-extract", QStyle::SP_ArrowDown},
        {"archive-insert", QStyle::SP_ArrowUp},         {"edit-delete", QStyle::SP_TrashIcon},
        {"dialog-ok", QStyle::SP_DialogApplyButton},
    };
    QStyle::StandardPixmap fallback = QStyle::SP_FileIcon;
    for (const auto& [themeName, pixmap] : fallbacks) {
        if (qstrcmp(themeName, name) == 0) {
            fallback = pixmap;
        }
    }
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

}  // namespace

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(themed("document-open"), tr("&Open…"), QKeySequence::Open, this, &MainWindow::open);
    // Rebuilt each time it opens, from the settings that other windows may have changed.
    QMenu* recent = file->addMenu(tr("Open &recent"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList archives = RecentArchives().list();
        for (const QString& archive : archives) {
            recent->addAction(archive, this, [this, archive] { openArchive(archive); })->setEnabled(!busy());
        }
        if (archives.isEmpty()) {
            recent->addAction(tr("No archives yet"))->setEnabled(false);
        } else {
            recent->addSeparator();
            recent->addAction(tr("&Clear the list"), this, [] { RecentArchives().clear(); });
        }
    });
    file->addSeparator();
    QAction* extractSelected = file->addAction(themed("archive-extract"), tr("&Extract selection…"),
                                               QKeySequence(tr("Ctrl+E")), this, &MainWindow::extractSelection);
    archiveActions_.push_back(extractSelected);
    QAction* extractAll = file->addAction(themed("archive-extract"), tr("Extract &all…"),
                                          QKeySequence(tr("Ctrl+Shift+E")), this, &MainWindow::extractAll);
    archiveActions_.push_back(extractAll);
    archiveActions_.push_back(
        file->addAction(tr("Extract &here"), QKeySequence(tr("Ctrl+Shift+H")), this, &MainWindow::extractHere));
    archiveActions_.push_back(file->addAction(tr("Extract &interactively…"), QKeySequence(tr("Ctrl+I")), this,
                                              &MainWindow::extractInteractively));
    file->addSeparator();
    compressAction_ =
        file->addAction(themed("archive-insert"), tr("&Compress…"), QKeySequence::New, this, &MainWindow::compress);
    operationActions_.push_back(compressAction_);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Find"), QKeySequence::Find, this, [this] {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });
    edit->addAction(tr("Find &next"), QKeySequence::FindNext, this, &MainWindow::findNext);
    edit->addSeparator();
    QAction* add = edit->addAction(themed("archive-insert"), tr("&Add files…"), QKeySequence(tr("Ctrl+Shift+A")), this,
                                   &MainWindow::addFiles);
    archiveActions_.push_back(add);
    QAction* remove = edit->addAction(themed("edit-delete"), tr("&Delete…"), QKeySequence::Delete, this,
                                      &MainWindow::deleteSelection);
    archiveActions_.push_back(remove);
    QAction* rename = edit->addAction(tr("&Rename…"), QKeySequence(Qt::Key_F2), this, &MainWindow::renameSelection);
    archiveActions_.push_back(rename);
    QAction* test = edit->addAction(themed("dialog-ok"), tr("&Test archive"), QKeySequence(tr("Ctrl+T")), this,
                                    &MainWindow::testArchive);
    archiveActions_.push_back(test);

    // The toolbar: what archive managers put there, with words under the icons.
    QToolBar* bar = addToolBar(tr("Main"));
    bar->setObjectName(QStringLiteral("mainToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction* action : {open, extractAll, add, test, remove}) {
        bar->addAction(action);
    }
    addToolBarBreak();

    // The entries' context menu.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this, extractSelected, remove, rename](QPoint at) {
        if (!tree_->indexAt(at).isValid()) {
            return;
        }
        QMenu menu(this);
        menu.addAction(extractSelected);
        menu.addSeparator();
        menu.addAction(rename);
        menu.addAction(remove);
        menu.exec(tree_->viewport()->mapToGlobal(at));
    });
}

}  // namespace gui
