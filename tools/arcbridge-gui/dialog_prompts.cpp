#include "dialog_prompts.h"

#include "compress_dialog.h"
#include "decision_dialog.h"
#include "extract_dialog.h"
#include "failure_words.h"
#include "formats_offered.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace gui {

QString DialogPrompts::archiveToOpen(const QString& startFolder) {
    return QFileDialog::getOpenFileName(parent_, QObject::tr("Open archive"), startFolder, archiveFileFilter());
}

QString DialogPrompts::folder(const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent_, title, startFolder);
}

std::optional<ExtractOptions> DialogPrompts::extractOptions(const QString& startFolder) {
    ExtractDialog dialog(startFolder, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.options();
}

QString DialogPrompts::password(const QString& archive, bool forListing, bool afterWrong) {
    QString text =
        forListing ? QObject::tr("The list of files in %1 is encrypted.") : QObject::tr("%1 holds encrypted files.");
    text = text.arg(QFileInfo(archive).fileName());
    if (afterWrong) {
        text += QLatin1Char('\n') + QObject::tr("That password was wrong.");
    }
    text += QLatin1Char('\n') + QObject::tr("Password:");
    bool given = false;
    const QString answer =
        QInputDialog::getText(parent_, QObject::tr("Password"), text, QLineEdit::Password, QString(), &given);
    return given ? answer : QString();
}

EntryAnswer DialogPrompts::entryDecision(const ExtractItemData& entry) {
    DecisionDialog dialog(entry, parent_);
    dialog.exec();
    return dialog.answer();
}

OverwriteAnswer DialogPrompts::overwrite(const QString& entryPath, const QString& existingPath) {
    // Plain text: both paths come from the archive or the disk, not from us.
    QMessageBox box(QMessageBox::Question, QObject::tr("File exists"), QString(), QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(
        QObject::tr("%1 is already there:\n%2\n\nReplace it with the archive's entry?").arg(entryPath, existingPath));
    QPushButton* replace = box.addButton(QObject::tr("&Replace"), QMessageBox::AcceptRole);
    QPushButton* skip = box.addButton(QObject::tr("&Skip"), QMessageBox::RejectRole);
    QPushButton* rename = box.addButton(QObject::tr("Keep &both (rename)"), QMessageBox::ActionRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(replace);
    box.setEscapeButton(cancel);
    auto* forAll = new QCheckBox(QObject::tr("Do this for &all remaining files"), &box);
    box.setCheckBox(forAll);
    box.exec();
    const bool all = forAll->isChecked();
    if (box.clickedButton() == replace) {
        return all ? OverwriteAnswer::ReplaceAll : OverwriteAnswer::Replace;
    }
    if (box.clickedButton() == skip) {
        return all ? OverwriteAnswer::SkipAll : OverwriteAnswer::Skip;
    }
    if (box.clickedButton() == rename) {
        return all ? OverwriteAnswer::RenameAll : OverwriteAnswer::Rename;
    }
    return OverwriteAnswer::Cancel;
}

QString DialogPrompts::newName(const QString& current) {
    bool given = false;
    const QString answer = QInputDialog::getText(parent_, QObject::tr("Rename"), QObject::tr("New name:"),
                                                 QLineEdit::Normal, current, &given);
    return given ? answer : QString();
}

bool DialogPrompts::confirmDeletion(const QStringList& names) {
    constexpr int shown = 10;
    QString list = names.mid(0, shown).join(QLatin1Char('\n'));
    if (names.size() > shown) {
        list += QLatin1Char('\n') + QObject::tr("and %n more", nullptr, static_cast<int>(names.size() - shown));
    }
    QMessageBox box(QMessageBox::Warning, QObject::tr("Delete"), QString(), QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(QObject::tr("Delete these entries from the archive? This cannot be undone.") + QStringLiteral("\n\n") +
                list);
    QPushButton* remove = box.addButton(QObject::tr("&Delete"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == remove;
}

std::optional<CompressRequest> DialogPrompts::compressRequest(const QStringList& suggestedInputs) {
    CompressDialog dialog(suggestedInputs, parent_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.request();
}

void DialogPrompts::report(const Report& report) {
    // Plain text: messages and paths may come from the archive and must not be read as markup.
    const bool stopped = report.outcome == Report::Outcome::Stopped;
    QMessageBox box(stopped ? QMessageBox::Information : QMessageBox::Warning, report.title, QString(), QMessageBox::Ok,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(reportText(report));
    box.exec();
}

void DialogPrompts::openFile(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool DialogPrompts::confirmUpdate(const QString& entry, const QString& archive) {
    QMessageBox box(QMessageBox::Question, QObject::tr("File changed"), QString(), QMessageBox::NoButton, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(
        QObject::tr("%1 was changed. Put the changed file back into %2?").arg(entry, QFileInfo(archive).fileName()));
    QPushButton* update = box.addButton(QObject::tr("&Update the archive"), QMessageBox::AcceptRole);
    box.addButton(QObject::tr("&Leave it"), QMessageBox::RejectRole);
    box.setDefaultButton(update);
    box.exec();
    return box.clickedButton() == update;
}

QStringList DialogPrompts::filesToAdd(const QString& startFolder) {
    return QFileDialog::getOpenFileNames(parent_, QObject::tr("Add to the archive"), startFolder);
}

bool DialogPrompts::confirmAdding(const QStringList& files, const QString& archive) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Add"), QString(), QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(QObject::tr("Add these to %1?").arg(QFileInfo(archive).fileName()) + QStringLiteral("\n\n") +
                files.mid(0, 10).join(QLatin1Char('\n')));
    QPushButton* add = box.addButton(QObject::tr("&Add"), QMessageBox::AcceptRole);
    box.setDefaultButton(add);
    box.exec();
    return box.clickedButton() == add;
}

bool DialogPrompts::confirmStopToClose(const QString& title) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Close"), QString(), QMessageBox::NoButton, parent_);
    box.setText(QObject::tr("%1 is still running. Stop it and close the window?").arg(title));
    QPushButton* stop = box.addButton(QObject::tr("&Stop and close"), QMessageBox::DestructiveRole);
    box.addButton(QObject::tr("&Keep running"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == stop;
}

bool DialogPrompts::offerRecovery(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Damaged archive"), QString(), QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* extract = box.addButton(QObject::tr("&Extract the sound entries"), QMessageBox::AcceptRole);
    box.setDefaultButton(extract);
    box.exec();
    return box.clickedButton() == extract;
}

}  // namespace gui
