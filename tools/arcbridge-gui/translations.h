// The window in the user's language: Qt's own words (its dialogs' buttons) and the window's,
// chosen by the system's locale.
#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

namespace gui {

// Installs into application the translations for locale: Qt's from its own folder, the
// window's (arcbridge-gui_LANG.qm) from the first of folders that has them. English needs none.
void installTranslations(QCoreApplication& application, const QLocale& locale, const QStringList& folders);

}  // namespace gui
