// The window's menus and their standard shortcuts. The edit operations on the open archive
// (delete, rename, test) are in the Edit menu beside the search.
#include "main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>

namespace gui {

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open…"), QKeySequence::Open, this, &MainWindow::open);
    file->addSeparator();
    archiveActions_.push_back(
        file->addAction(tr("&Extract selection…"), QKeySequence(tr("Ctrl+E")), this, &MainWindow::extractSelection));
    archiveActions_.push_back(
        file->addAction(tr("Extract &all…"), QKeySequence(tr("Ctrl+Shift+E")), this, &MainWindow::extractAll));
    archiveActions_.push_back(file->addAction(tr("Extract &interactively…"), QKeySequence(tr("Ctrl+I")), this,
                                              &MainWindow::extractInteractively));
    file->addSeparator();
    operationActions_.push_back(file->addAction(tr("&Compress…"), QKeySequence::New, this, &MainWindow::compress));
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Find"), QKeySequence::Find, this, [this] {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });
    edit->addAction(tr("Find &next"), QKeySequence::FindNext, this, &MainWindow::findNext);
    edit->addSeparator();
    archiveActions_.push_back(
        edit->addAction(tr("&Delete…"), QKeySequence::Delete, this, &MainWindow::deleteSelection));
    archiveActions_.push_back(
        edit->addAction(tr("&Rename…"), QKeySequence(Qt::Key_F2), this, &MainWindow::renameSelection));
    archiveActions_.push_back(
        edit->addAction(tr("&Test archive"), QKeySequence(tr("Ctrl+T")), this, &MainWindow::testArchive));
}

}  // namespace gui
