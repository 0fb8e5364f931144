#include "properties_panel.h"

#include "catalogue_model.h"
#include "failure_words.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace gui {

namespace {

QString line(const QString& label, const QString& value) {
    return label + QStringLiteral(": ") + value + QLatin1Char('\n');
}

QString bytes(std::uint64_t count) {
    const QLocale locale;
    return locale.formattedDataSize(static_cast<qint64>(count)) + QStringLiteral(" (") +
           locale.toString(static_cast<qulonglong>(count)) + QLatin1Char(')');
}

QString ratio(std::uint64_t packed, std::uint64_t size) {
    return size == 0 ? QStringLiteral("–")
                     : QLocale().toString(100.0 * double(packed) / double(size), 'f', 1) + QLatin1Char('%');
}

// A mode word as ls shows it, "drwxr-xr-x (0755)"; kind stands for the type where the archive
// stores no type bits.
QString modeText(std::uint32_t mode, QChar kind) {
    static constexpr std::pair<std::uint32_t, char> types[] = {
        {0040000, 'd'}, {0120000, 'l'}, {0100000, '-'}, {0010000, 'p'}, {0020000, 'c'}, {0060000, 'b'}, {0140000, 's'}};
    QString text(kind);
    for (const auto& [bits, letter] : types) {
        if ((mode & 0170000) == bits) {
            text = QChar::fromLatin1(letter);
        }
    }
    const char* letters = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit) {
        text += (mode & (0400U >> bit)) != 0 ? QChar::fromLatin1(letters[bit]) : QLatin1Char('-');
    }
    // Set-id and sticky take the place of their class's x: lower case when x is set too.
    const auto mark = [&](qsizetype at, std::uint32_t bit, char letter) {
        if ((mode & bit) != 0) {
            text[at] = text[at] == QLatin1Char('x') ? QChar::fromLatin1(letter) : QChar::fromLatin1(letter).toUpper();
        }
    };
    mark(3, 04000, 's');
    mark(6, 02000, 's');
    mark(9, 01000, 't');
    return text + QStringLiteral(" (%1)").arg(mode & 07777U, 4, 8, QLatin1Char('0'));
}

// "alice (1000)", or the one of the two the archive stores.
QString ownerText(const std::optional<std::wstring>& name, const std::optional<std::uint32_t>& id) {
    const QString number = id ? QString::number(*id) : QString();
    if (!name) {
        return number;
    }
    return id ? QString::fromStdWString(*name) + QStringLiteral(" (") + number + QLatin1Char(')')
              : QString::fromStdWString(*name);
}

}  // namespace

PropertiesPanel::PropertiesPanel(QWidget* parent)
    : QDockWidget(tr("Properties"), parent), label_(new QLabel(this)), preview_(new QLabel(this)) {
    setObjectName(QStringLiteral("properties"));
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label_->setWordWrap(true);
    label_->setMargin(8);
    label_->setAccessibleName(tr("Properties"));
    preview_->setTextFormat(Qt::PlainText);
    preview_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setWordWrap(true);
    preview_->setMargin(8);
    preview_->setAccessibleName(tr("Preview"));
    preview_->hide();
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    layout->addWidget(preview_);
    layout->addStretch();
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    setWidget(scroll);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // Wide enough for a path and a size in bytes on one line.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Modified: 0000-00-00 00:00:00")) + 40);
}

void PropertiesPanel::setArchive(const QString& archive, const QString& format, const ArchiveInfo& info,
                                 const EntryCounts& counts, const QString& comment, const QString& nameEncoding,
                                 bool encryptedNames, const ArchiveTraits& traits) {
    packedTogether_ = traits.tarballCompression != 0;
    archiveText_ = QFileInfo(archive).fileName() + QStringLiteral("\n\n");
    archiveText_ += line(tr("Folder"), QFileInfo(archive).absolutePath());
    if (!format.isEmpty()) {
        archiveText_ += line(tr("Format"), format);
    }
    archiveText_ += line(tr("Files"), QLocale().toString(static_cast<qulonglong>(counts.files)));
    archiveText_ += line(tr("Folders"), QLocale().toString(static_cast<qulonglong>(counts.folders)));
    if (counts.links != 0) {
        archiveText_ += line(tr("Symbolic links"), QLocale().toString(static_cast<qulonglong>(counts.links)));
    }
    archiveText_ += line(tr("Size"), bytes(info.totalSize));
    archiveText_ += line(tr("Packed"), bytes(info.totalPackedSize));
    archiveText_ += line(tr("Ratio"), ratio(info.totalPackedSize, info.totalSize));
    // Only what the archive states: a zip names its methods per entry, a tar none.
    if (!traits.methods.empty()) {
        archiveText_ += line(tr("Method"), QString::fromStdWString(traits.methods));
    }
    if (traits.solid) {
        archiveText_ += line(tr("Solid"), *traits.solid ? tr("yes") : tr("no"));
    }
    archiveText_ += line(tr("Encrypted"), info.hasPassword || counts.encrypted ? tr("yes") : tr("no"));
    archiveText_ += line(tr("Encrypted names"), encryptedNames ? tr("yes") : tr("no"));
    archiveText_ += line(tr("Names"), nameEncoding);
    if (!comment.trimmed().isEmpty()) {
        archiveText_ += QLatin1Char('\n') + tr("Comment:") + QLatin1Char('\n') + comment.trimmed() + QLatin1Char('\n');
    }
    label_->setText(archiveText_);
}

void PropertiesPanel::showEntry(const FileInfo* entry, const CatalogueModel& model) {
    showPreview({}, {});
    if (entry == nullptr) {
        label_->setText(archiveText_);
        return;
    }
    QString text = shownPath(entry->name) + QStringLiteral("\n\n");
    QString path = shownPath(entry->fullPath);
    if (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    text += line(tr("Path"), path);
    const QString target = model.linkTarget(*entry);
    text += line(tr("Kind"), entry->isDir ? tr("folder") : target.isEmpty() ? tr("file") : tr("symbolic link"));
    if (!target.isEmpty()) {
        text += line(tr("Link target"), target);
    }
    // Rows only for what the archive stores: zip and 7z keep no owner, Windows archives no mode.
    const EntryPermissions stored = model.catalogue()->entryPermissions(entry->index);
    if (stored.mode) {
        const QChar kind = entry->isDir ? QLatin1Char('d') : target.isEmpty() ? QLatin1Char('-') : QLatin1Char('l');
        text += line(tr("Mode"), modeText(*stored.mode, kind));
    }
    if (stored.user || stored.uid) {
        text += line(tr("Owner"), ownerText(stored.user, stored.uid));
    }
    if (stored.group || stored.gid) {
        text += line(tr("Group"), ownerText(stored.group, stored.gid));
    }
    text += line(tr("Size"), bytes(entry->size));
    // A file of a solid block after its first has no packed size of its own (the block's is
    // counted with the first): no row rather than "0 B"; nor has a file of a tarball.
    if (!entry->isDir && !packedTogether_ && (entry->packedSize != 0 || entry->size == 0)) {
        text += line(tr("Packed"), bytes(entry->packedSize));
        text += line(tr("Ratio"), ratio(entry->packedSize, entry->size));
    }
    if (const std::wstring method = model.catalogue()->entryMethod(entry->index); !method.empty()) {
        text += line(tr("Method"), QString::fromStdWString(method));
    }
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (entry->hasLastWriteTime) {
        text += line(tr("Modified"), QDateTime::fromSecsSinceEpoch(entry->lastWriteTime).toString(format));
    }
    if (entry->creationTime > 0) {
        text += line(tr("Created"), QDateTime::fromSecsSinceEpoch(entry->creationTime).toString(format));
    }
    if (!entry->isDir && entry->crc != 0) {
        text += line(tr("CRC"), QStringLiteral("%1").arg(entry->crc, 8, 16, QLatin1Char('0')).toUpper());
    }
    text += line(tr("Encrypted"), entry->isEncrypted ? tr("yes") : tr("no"));
    label_->setText(text);
}

QString PropertiesPanel::text() const { return label_->text(); }

void PropertiesPanel::showPreview(const QString& text, const QImage& image) {
    if (!image.isNull()) {
        const int width = std::max(64, this->width() - 40);
        preview_->setPixmap(
            QPixmap::fromImage(image.width() > width ? image.scaledToWidth(width, Qt::SmoothTransformation) : image));
    } else {
        preview_->setText(text);
    }
    preview_->setVisible(!image.isNull() || !text.isEmpty());
}

QString PropertiesPanel::previewText() const { return preview_->text(); }

}  // namespace gui
