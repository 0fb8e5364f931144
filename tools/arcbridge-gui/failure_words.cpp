#include "failure_words.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace gui {

namespace {

// The context lupdate gives the words of this file.
QString tr(const char* text) { return QCoreApplication::translate("gui", text); }

QString fileName(const std::wstring& path) { return QFileInfo(QString::fromStdWString(path)).fileName(); }

// The kit's sentence in the user's language.
QString translated(const hostkit::Sentence& sentence) {
    QString text = QCoreApplication::translate("hostkit", sentence.pattern);
    text.replace(QStringLiteral("%1"), QString::fromStdWString(sentence.detail));
    return text;
}

}  // namespace

QString shownPath(const std::wstring& path) { return QString::fromStdWString(hostkit::shownPath(path)); }

QString failureSentence(const Failure& failure, bool passwordGiven) {
    const hostkit::Sentence sentence = hostkit::sentenceFor(failure, passwordGiven);
    if (hostkit::conditionOf(failure, passwordGiven) != hostkit::Condition::Other) {
        return tr("%1: %2.").arg(fileName(failure.path), translated(sentence));
    }
    // The library's own words, which name what they concern, and the path they concern.
    QString text = shownPath(sentence.detail);
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    if (!failure.path.empty() && !text.contains(QString::fromStdWString(failure.path))) {
        text += QLatin1Char('\n') + QString::fromStdWString(failure.path);
    }
    return text;
}

QString reportText(const Report& report) {
    if (!report.text.isEmpty()) {
        return report.text;
    }
    if (report.outcome == Report::Outcome::Stopped) {
        return tr("%1 was stopped.").arg(report.title);
    }
    QString text = tr("%1 failed.").arg(report.title);
    for (const Failure& failure : report.failures) {
        text += QStringLiteral("\n\n") + failureSentence(failure, report.passwordGiven);
    }
    return text;
}

}  // namespace gui
