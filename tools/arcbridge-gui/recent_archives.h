// The archives opened last, newest first, kept in the standard Qt settings location (the
// library keeps no configuration; the window may).
#pragma once

#include <QStringList>

namespace gui {

class RecentArchives {
public:
    static constexpr int kept = 10;
    QStringList list() const;
    // archive (absolute) goes first; the oldest beyond kept go.
    void add(const QString& archive);
    void clear();
};

}  // namespace gui
