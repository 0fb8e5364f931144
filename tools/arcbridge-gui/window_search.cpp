// The search bar: typing narrows the tree by name; Enter and F3 select match after match.
#include "main_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace gui {

void MainWindow::buildSearchBar() {
    QToolBar* bar = addToolBar(tr("Search"));
    bar->setMovable(false);
    searchField_->setPlaceholderText(tr("Find (Ctrl+F)"));
    searchField_->setClearButtonEnabled(true);
    // The clear button is an action of the field (Qt's own name for it); it is named like any other.
    if (auto* clear = searchField_->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        clear->setText(tr("Clear the search"));
        clear->setToolTip(tr("Clear the search"));
    }
    searchField_->setMaximumWidth(320);
    searchMode_->addItem(tr("Name"), CFileManger::FindByName);
    searchMode_->addItem(tr("Extension"), CFileManger::FindByExtension);
    searchMode_->addItem(tr("Folder"), CFileManger::FindByFolder);
    searchMode_->addItem(tr("Path"), CFileManger::FindByPath);
    connect(searchField_, &QLineEdit::returnPressed, this, &MainWindow::findNext);
    connect(searchField_, &QLineEdit::textChanged, this, &MainWindow::filterByName);
    connect(searchMode_, &QComboBox::currentIndexChanged, this, [this] { filterByName(searchField_->text()); });
    bar->addWidget(searchField_);
    bar->addWidget(searchMode_);
    bar->addWidget(searchResult_);
}

void MainWindow::filterByName(const QString& text) {
    // Typing narrows the tree by name; the other kinds of search select, one match at a time.
    const bool byName = searchMode_->currentData().toInt() == CFileManger::FindByName;
    const QString pattern = byName ? text : QString();
    if (pattern.isEmpty() && !model_.filtered()) {
        return;
    }
    model_.setNameFilter(pattern);
    foundFor_.clear();
    if (!model_.filtered()) {
        searchResult_->clear();
        return;
    }
    // The folders of the first matches are opened; a search that matches half the archive
    // would otherwise lay out all of it.
    constexpr std::size_t opened = 500;
    const std::vector<const FileInfo*>& matches = model_.matches();
    for (std::size_t at = 0; at < std::min(opened, matches.size()); ++at) {
        for (QModelIndex folder = model_.indexOf(matches[at]).parent(); folder.isValid(); folder = folder.parent()) {
            tree_->expand(folder);
        }
    }
    searchResult_->setText(matches.empty() ? tr("  no match") : tr("  %n found", nullptr, int(matches.size())));
}

void MainWindow::findNext() {
    CFileManger* catalogue = model_.catalogue();
    const QString text = searchField_->text();
    if (catalogue == nullptr || text.isEmpty()) {
        return;
    }
    const auto mode = static_cast<CFileManger::TypeFind>(searchMode_->currentData().toInt());
    const QString key = QString::number(mode) + QLatin1Char(':') + text;
    if (key != foundFor_) {
        // Paths inside an archive are separated by backslashes; users type slashes.
        QString wanted = text;
        if (mode == CFileManger::FindByFolder || mode == CFileManger::FindByPath) {
            wanted.replace(QLatin1Char('/'), QLatin1Char('\\'));
        }
        std::vector<FileInfo*> results;
        catalogue->find(wanted.toStdWString(), mode, false, &results);
        found_.clear();
        for (FileInfo* entry : results) {
            if (!entry->isParentEntry) {
                found_.push_back(entry);
            }
        }
        foundFor_ = key;
        foundPosition_ = 0;
    } else if (!found_.empty()) {
        foundPosition_ = (foundPosition_ + 1) % found_.size();
    }
    if (found_.empty()) {
        searchResult_->setText(tr("  no match"));
        return;
    }
    searchResult_->setText(tr("  %1 of %2").arg(foundPosition_ + 1).arg(found_.size()));
    const QModelIndex target = model_.indexOf(found_[foundPosition_]);
    for (QModelIndex folder = target.parent(); folder.isValid(); folder = folder.parent()) {
        tree_->expand(folder);
    }
    tree_->setCurrentIndex(target);
    tree_->selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree_->scrollTo(target);
}

}  // namespace gui
