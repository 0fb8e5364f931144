#include "failure_words.h"

#include "bit7z/bitdefines.hpp"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace gui {

namespace {

// The context lupdate gives the words of this file.
QString tr(const char* text) { return QCoreApplication::translate("gui", text); }

bool contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// The library's texts for the failures the window speaks of in its own words.
constexpr wchar_t noFormat[] = L"没有支持的解压的格式";
constexpr wchar_t noPassword[] = L"no handle";

QString fileName(const std::wstring& path) { return QFileInfo(QString::fromStdWString(path)).fileName(); }

}  // namespace

FailureKind kindOf(const Failure& failure, bool passwordGiven) {
    const std::wstring& message = failure.message;
    if (message == noFormat) {
        return FailureKind::NotAnArchive;
    }
    if (message == noPassword) {
        return passwordGiven ? FailureKind::WrongPassword : FailureKind::NoPassword;
    }
    for (const wchar_t* damage : {L": data error in ", L": CRC error in ", L": unexpected end of data in "}) {
        if (contains(message, damage)) {
            return FailureKind::Damaged;
        }
    }
    if (contains(message, L"Link target outside the output folder")) {
        return FailureKind::RefusedLink;
    }
    // The engine refuses a wrong password as an operation not permitted; the library's bare
    // texts then mean the same, since it names the entry of any other damage.
    if (passwordGiven && (failure.code == EPERM || message == L"Failed to extract the archive" ||
                          message == L"Failed to test the archive" || message == L"Failed to open the archive")) {
        return FailureKind::WrongPassword;
    }
    return FailureKind::Other;
}

QString shownPath(const std::wstring& path) {
    QString shown = QString::fromStdWString(path);
    shown.replace(QLatin1Char('\\'), QLatin1Char('/'));
    shown.replace(QChar(bit7z::kBackslashInName), QLatin1Char('\\'));
    return shown;
}

QString failureSentence(const Failure& failure, bool passwordGiven) {
    const QString archive = fileName(failure.path);
    switch (kindOf(failure, passwordGiven)) {
    case FailureKind::NotAnArchive: return tr("%1 is not an archive, or not of a kind that can be read.").arg(archive);
    case FailureKind::NoPassword: return tr("%1 cannot be read without its password.").arg(archive);
    case FailureKind::WrongPassword: return tr("The password for %1 is wrong.").arg(archive);
    case FailureKind::Damaged: {
        const std::wstring& message = failure.message;
        const std::size_t entry = message.rfind(L" in ");
        return tr("%1 is damaged: %2 cannot be read correctly.").arg(archive, shownPath(message.substr(entry + 4)));
    }
    default: break;
    }
    QString text = shownPath(failure.message);
    if (failure.code > 0) {
        // A file-system failure: the system's reason, where the library's text does not say it.
        const QString reason = QString::fromLocal8Bit(std::strerror(failure.code));
        if (!text.contains(reason)) {
            text += QStringLiteral(": ") + reason;
        }
    }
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
