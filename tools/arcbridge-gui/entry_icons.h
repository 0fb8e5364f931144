// Icons of the tree's rows: a folder, a file by its type (from the name's extension, through
// the desktop's MIME database and icon theme), and the lock of encrypted entries. Each is
// made once per extension, when a row first shows it.
#pragma once

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

namespace gui {

class EntryIcons {
public:
    QIcon folder() const;
    QIcon forFile(const QString& name, const QString& extension) const;
    QIcon lock() const;
    QIcon link() const;

private:
    QFileIconProvider provider_;
    QMimeDatabase mimeTypes_;
    mutable QHash<QString, QIcon> byExtension_;
    mutable QIcon lock_;
};

}  // namespace gui
