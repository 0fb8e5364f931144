#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace gui {

namespace {

// Owned by the application, so that they live as long as it shows words.
bool load(QCoreApplication& application, const QLocale& locale, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

void installTranslations(QCoreApplication& application, const QLocale& locale, const QStringList& folders) {
    load(application, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const QString& folder : folders) {
        if (load(application, locale, QStringLiteral("arcbridge-gui"), folder)) {
            return;
        }
    }
}

}  // namespace gui
