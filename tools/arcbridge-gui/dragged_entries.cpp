#include "dragged_entries.h"

#include <arcbridge/interface/Bit7zDelegate.h>

#include <QDir>
#include <QUrl>

#include <algorithm>

namespace gui {

DraggedEntries::DraggedEntries(std::wstring archive, std::vector<std::uint32_t> items, QString folder,
                               QStringList shown, std::wstring password)
    : archive_(std::move(archive)), items_(std::move(items)), folder_(std::move(folder)), shown_(std::move(shown)),
      password_(std::move(password)) {}

DraggedEntries::~DraggedEntries() { std::fill(password_.begin(), password_.end(), L'\0'); }

QStringList DraggedEntries::formats() const { return {QStringLiteral("text/uri-list")}; }

bool DraggedEntries::hasFormat(const QString& type) const { return type == QLatin1String("text/uri-list"); }

QVariant DraggedEntries::retrieveData(const QString& type, QMetaType) const {
    if (type != QLatin1String("text/uri-list")) {
        return {};
    }
    // On the window's thread, while the drop waits: no question can be asked here, so only an
    // archive that needs no password, or whose password is known, gives its entries.
    if (!extracted_) {
        extracted_ = true;
        Bit7zDelegate delegate(L"arcbridge-gui", Bit7ZHandleType::HandleBit7z);
        delegate.SetExceptionCallback([this](std::int32_t, const std::wstring&, std::wstring) { failed_ = true; });
        delegate.SetFilePasswordCallback([](bool, const std::wstring&) { return std::wstring(); });
        if (!password_.empty()) {
            delegate.setUnCompressPassword(password_);
        }
        delegate.ExtractItems(archive_, items_, folder_.toStdWString());
        delegate.clearParam();
    }
    if (failed_) {
        return {};
    }
    QList<QVariant> urls;
    for (const QString& path : shown_) {
        urls.push_back(QUrl::fromLocalFile(QDir(folder_).filePath(path)));
    }
    return urls;
}

}  // namespace gui
