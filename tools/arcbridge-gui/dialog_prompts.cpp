#include "dialog_prompts.h"

#include "compress_dialog.h"
#include "decision_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace gui {

QString DialogPrompts::archiveToOpen() {
    return QFileDialog::getOpenFileName(parent_, QObject::tr("Open archive"));
}

QString DialogPrompts::folder(const QString& title) {
    return QFileDialog::getExistingDirectory(parent_, title);
}

QString DialogPrompts::password(const QString& archive, bool forListing, bool afterWrong) {
    QString text = forListing ? QObject::tr("The list of files in %1 is encrypted.")
                              : QObject::tr("%1 holds encrypted files.");
    text = text.arg(QFileInfo(archive).fileName());
    if (afterWrong) text += QLatin1Char('\n') + QObject::tr("That password was wrong.");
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

std::optional<CompressRequest> DialogPrompts::compressRequest(const QStringList& suggestedInputs) {
    CompressDialog dialog(suggestedInputs, parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.request();
}

void DialogPrompts::report(const Report& report) {
    if (report.outcome == Report::Outcome::Stopped) {
        QMessageBox::information(parent_, report.title, QObject::tr("%1 was stopped.").arg(report.title));
        return;
    }
    QString text;
    for (const Failure& failure : report.failures) {
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += QObject::tr("Error %1: %2").arg(failure.code).arg(QString::fromStdWString(failure.message));
        if (!failure.path.empty()) text += QLatin1Char('\n') + QString::fromStdWString(failure.path);
    }
    // Plain text: messages and paths may come from the archive and must not be read as markup.
    QMessageBox box(QMessageBox::Warning, report.title, QString(), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setText(QObject::tr("%1 failed.").arg(report.title) + QStringLiteral("\n\n") + text);
    box.exec();
}

} // namespace gui
