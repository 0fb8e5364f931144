#include "recent_archives.h"

#include <QSettings>

namespace gui {

namespace {

const QString key = QStringLiteral("recentArchives");

}  // namespace

QStringList RecentArchives::list() const { return QSettings().value(key).toStringList(); }

void RecentArchives::add(const QString& archive) {
    QStringList archives = list();
    archives.removeAll(archive);
    archives.prepend(archive);
    QSettings().setValue(key, archives.mid(0, kept));
}

void RecentArchives::clear() { QSettings().remove(key); }

}  // namespace gui
