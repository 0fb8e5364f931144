#include "compress_dialog.h"

#include "formats_offered.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace gui {

namespace {

int indexOf(const OutputChoice* wanted) {
    const std::span<const OutputChoice> choices = outputChoices();
    for (std::size_t at = 0; at < choices.size(); ++at) {
        if (&choices[at] == wanted) {
            return static_cast<int>(at);
        }
    }
    return 0;
}

// A label whose mnemonic moves the focus to field, as a form's own labels do.
QLabel* labelFor(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

}  // namespace

CompressDialog::CompressDialog(const QStringList& inputs, QWidget* parent)
    : QDialog(parent), inputs_(new QListWidget(this)), archive_(new QLineEdit(this)), format_(new QComboBox(this)),
      level_(new QComboBox(this)), solid_(new QCheckBox(tr("&Solid"), this)), password_(new QLineEdit(this)),
      encryptHeaders_(new QCheckBox(tr("Encrypt file &names"), this)), volumeMiB_(new QSpinBox(this)),
      updateMode_(new QComboBox(this)), resolved_(new QLabel(this)) {
    setWindowTitle(tr("Compress"));
    inputs_->addItems(inputs);
    inputs_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* addFiles = new QPushButton(tr("Add &files…"), this);
    auto* addFolder = new QPushButton(tr("Add f&older…"), this);
    auto* remove = new QPushButton(tr("&Remove"), this);
    connect(addFiles, &QPushButton::clicked, this, &CompressDialog::addFiles);
    connect(addFolder, &QPushButton::clicked, this, &CompressDialog::addFolder);
    connect(remove, &QPushButton::clicked, this, [this] {
        qDeleteAll(inputs_->selectedItems());
        updateOk();
    });
    auto* inputButtons = new QHBoxLayout;
    inputButtons->addWidget(addFiles);
    inputButtons->addWidget(addFolder);
    inputButtons->addWidget(remove);
    inputButtons->addStretch();

    auto* browse = new QPushButton(tr("&Browse…"), this);
    connect(browse, &QPushButton::clicked, this, &CompressDialog::chooseArchive);
    connect(archive_, &QLineEdit::textChanged, this, &CompressDialog::updateOk);
    auto* archiveRow = new QHBoxLayout;
    archiveRow->addWidget(archive_);
    archiveRow->addWidget(browse);

    for (const OutputChoice& choice : outputChoices()) {
        format_->addItem(QString::fromLatin1(choice.label));
    }
    format_->setObjectName(QStringLiteral("format"));
    archive_->setObjectName(QStringLiteral("archive"));
    solid_->setObjectName(QStringLiteral("solid"));
    solid_->setChecked(true);  // 7z's own default: far smaller archives of many small files
    resolved_->setObjectName(QStringLiteral("resolved"));
    resolved_->setTextFormat(Qt::PlainText);
    resolved_->setWordWrap(true);
    connect(archive_, &QLineEdit::textChanged, this, &CompressDialog::nameChanged);
    connect(format_, &QComboBox::currentIndexChanged, this, &CompressDialog::formatChanged);
    const std::pair<const char*, bit7z::BitCompressionLevel> levels[] = {
        {QT_TR_NOOP("Store"), bit7z::BitCompressionLevel::None},
        {QT_TR_NOOP("Fastest"), bit7z::BitCompressionLevel::Fastest},
        {QT_TR_NOOP("Fast"), bit7z::BitCompressionLevel::Fast},
        {QT_TR_NOOP("Normal"), bit7z::BitCompressionLevel::Normal},
        {QT_TR_NOOP("Maximum"), bit7z::BitCompressionLevel::Max},
        {QT_TR_NOOP("Ultra"), bit7z::BitCompressionLevel::Ultra},
    };
    for (const auto& [label, level] : levels) {
        level_->addItem(tr(label), static_cast<int>(level));
    }
    level_->setCurrentIndex(3);
    password_->setEchoMode(QLineEdit::Password);
    connect(password_, &QLineEdit::textChanged, this, &CompressDialog::formatChanged);
    volumeMiB_->setRange(0, 1 << 20);
    volumeMiB_->setSuffix(tr(" MiB"));
    volumeMiB_->setSpecialValueText(tr("One file"));
    updateMode_->addItem(tr("Update entries of the same name"), static_cast<int>(bit7z::UpdateMode::Update));
    updateMode_->addItem(tr("Add to the archive"), static_cast<int>(bit7z::UpdateMode::Append));
    updateMode_->addItem(tr("Refuse an existing archive"), static_cast<int>(bit7z::UpdateMode::None));

    auto* form = new QFormLayout;
    form->addRow(labelFor(tr("&Archive:"), archive_, this), archiveRow);
    form->addRow(QString(), resolved_);
    form->addRow(tr("&Format:"), format_);
    form->addRow(tr("&Level:"), level_);
    form->addRow(QString(), solid_);
    form->addRow(tr("&Password:"), password_);
    form->addRow(QString(), encryptHeaders_);
    form->addRow(tr("&Volumes:"), volumeMiB_);
    form->addRow(tr("&Existing archive:"), updateMode_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("&Compress"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs_);
    layout->addLayout(inputButtons);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (!inputs.isEmpty()) {
        archive_->setText(inputs.front() + QStringLiteral(".7z"));
    }
    formatChanged();
    nameChanged();
}

CompressRequest CompressDialog::request() const {
    CompressRequest request;
    for (int row = 0; row < inputs_->count(); ++row) {
        request.inputs.push_back(inputs_->item(row)->text());
    }
    request.archive = resolvedArchive();
    const OutputChoice& choice = outputChoices()[static_cast<std::size_t>(format_->currentIndex())];
    request.format = choice.format;
    request.tarball = choice.tarball;
    request.level = static_cast<bit7z::BitCompressionLevel>(level_->currentData().toInt());
    request.solid = solid_->isEnabled() && solid_->isChecked();
    request.password = password_->isEnabled() ? password_->text() : QString();
    request.encryptHeaders = encryptHeaders_->isEnabled() && encryptHeaders_->isChecked();
    request.volumeSize = static_cast<std::uint64_t>(volumeMiB_->value()) << 20;
    request.updateMode = static_cast<bit7z::UpdateMode>(updateMode_->currentData().toInt());
    return request;
}

void CompressDialog::addFiles() {
    inputs_->addItems(QFileDialog::getOpenFileNames(this, tr("Files to compress")));
    updateOk();
}

void CompressDialog::addFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder to compress"));
    if (!folder.isEmpty()) {
        inputs_->addItem(folder);
    }
    updateOk();
}

void CompressDialog::chooseArchive() {
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Archive"), archive_->text(), QString(), nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty()) {
        archive_->setText(chosen);
    }
}

QString CompressDialog::resolvedArchive() const {
    const QString name = archive_->text();
    if (name.isEmpty()) {
        return {};
    }
    // A bare name goes beside the first input, as file managers put a new archive.
    const QString base = inputs_->count() > 0 ? QFileInfo(inputs_->item(0)->text()).absolutePath() : QDir::homePath();
    return QDir::cleanPath(QDir(base).absoluteFilePath(name));
}

bool CompressDialog::singleFile() const {
    return inputs_->count() == 1 && QFileInfo(inputs_->item(0)->text()).isFile();
}

// The format follows the extension typed; a name without a known one gets the format's.
void CompressDialog::nameChanged() {
    const OutputChoice* typed = choiceForName(archive_->text());
    if (typed != nullptr && indexOf(typed) != format_->currentIndex()) {
        const QSignalBlocker quiet(format_);
        format_->setCurrentIndex(indexOf(typed));
        formatChanged();
    }
    resolved_->setText(archive_->text().isEmpty() ? QString() : tr("Written to %1").arg(resolvedArchive()));
    updateOk();
}

// Only 7z and Zip take a password and only 7z encrypts its listing and compresses solid;
// the archive's extension follows the format. A format of one file gets a folder or several
// inputs as a tarball.
void CompressDialog::formatChanged() {
    const OutputChoice* chosen = &outputChoices()[static_cast<std::size_t>(format_->currentIndex())];
    if (chosen->holdsOneFile && !singleFile() && inputs_->count() > 0) {
        for (const OutputChoice& other : outputChoices()) {
            if (other.tarball && other.format == chosen->format) {
                chosen = &other;
            }
        }
        const QSignalBlocker quiet(format_);
        format_->setCurrentIndex(indexOf(chosen));
    }
    const OutputChoice& choice = *chosen;
    const bool sevenZip = choice.format == BitOutFormat::SevenZip;
    solid_->setEnabled(sevenZip);
    password_->setEnabled(sevenZip || choice.format == BitOutFormat::Zip);
    encryptHeaders_->setEnabled(sevenZip && !password_->text().isEmpty());
    const QString archive = archive_->text();
    if (!archive.isEmpty()) {
        const OutputChoice* typed = choiceForName(archive);
        const QString stem =
            typed != nullptr ? archive.left(archive.size() - qsizetype(qstrlen(typed->extension))) : archive;
        if (stem + QString::fromLatin1(choice.extension) != archive) {
            const QSignalBlocker quiet(archive_);
            archive_->setText(stem + QString::fromLatin1(choice.extension));
            resolved_->setText(tr("Written to %1").arg(resolvedArchive()));
        }
    }
    updateOk();
}

void CompressDialog::updateOk() { ok_->setEnabled(inputs_->count() > 0 && !archive_->text().isEmpty()); }

}  // namespace gui
