#include "entry_icons.h"

#include <QPainter>
#include <QPixmap>

namespace gui {

QIcon EntryIcons::folder() const { return provider_.icon(QAbstractFileIconProvider::Folder); }

QIcon EntryIcons::forFile(const QString& name, const QString& extension) const {
    const QString key = extension.toLower();
    if (const auto found = byExtension_.constFind(key); found != byExtension_.constEnd()) {
        return *found;
    }
    const QMimeType type = mimeTypes_.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const QIcon generic = QIcon::fromTheme(type.genericIconName(), provider_.icon(QAbstractFileIconProvider::File));
    const QIcon icon = QIcon::fromTheme(type.iconName(), generic);
    byExtension_.insert(key, icon);
    return icon;
}

QIcon EntryIcons::link() const {
    return QIcon::fromTheme(QStringLiteral("inode-symlink"), provider_.icon(QAbstractFileIconProvider::File));
}

QIcon EntryIcons::lock() const {
    if (!lock_.isNull()) {
        return lock_;
    }
    lock_ = QIcon::fromTheme(QStringLiteral("emblem-locked"));
    if (!lock_.isNull()) {
        return lock_;
    }
    // Without an icon theme (a bare desktop, the offscreen platform) a padlock is drawn.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1.6));
    painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 150, 30));
    painter.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    painter.end();
    lock_ = QIcon(pixmap);
    return lock_;
}

}  // namespace gui
