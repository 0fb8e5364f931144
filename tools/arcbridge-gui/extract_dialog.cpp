#include "extract_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gui {

ExtractDialog::ExtractDialog(const QString& startFolder, QWidget* parent)
    : QDialog(parent), folder_(new QLineEdit(startFolder, this)),
      subfolder_(new QCheckBox(tr("Into a &folder named after the archive"), this)), paths_(new QComboBox(this)),
      existing_(new QComboBox(this)) {
    setWindowTitle(tr("Extract"));
    auto* browse = new QPushButton(tr("&Browse…"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, tr("Extract into"), folder_->text());
        if (!chosen.isEmpty()) {
            folder_->setText(chosen);
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(folder_);
    row->addWidget(browse);
    paths_->setObjectName(QStringLiteral("paths"));
    paths_->addItem(tr("Keep the archive's folders"), true);
    paths_->addItem(tr("Every file straight into the destination"), false);
    existing_->setObjectName(QStringLiteral("existing"));
    existing_->addItem(tr("Ask"), static_cast<int>(OverwriteAnswer::Cancel));
    existing_->addItem(tr("Replace them"), static_cast<int>(OverwriteAnswer::ReplaceAll));
    existing_->addItem(tr("Keep them (skip the entries)"), static_cast<int>(OverwriteAnswer::SkipAll));
    existing_->addItem(tr("Keep both (rename the entries)"), static_cast<int>(OverwriteAnswer::RenameAll));
    auto* form = new QFormLayout;
    auto* folderLabel = new QLabel(tr("&Destination:"), this);
    folderLabel->setBuddy(folder_);
    form->addRow(folderLabel, row);
    form->addRow(QString(), subfolder_);
    form->addRow(tr("&Paths:"), paths_);
    form->addRow(tr("Files already &there:"), existing_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Extract"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(folder_, &QLineEdit::textChanged, this,
            [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(!folder_->text().isEmpty()); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ExtractOptions ExtractDialog::options() const {
    return {folder_->text(), subfolder_->isChecked(), paths_->currentData().toBool(),
            static_cast<OverwriteAnswer>(existing_->currentData().toInt())};
}

}  // namespace gui
