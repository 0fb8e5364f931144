// The compression dialog: the files and folders to compress, the archive, format, level,
// solid mode, password (with the listing's encryption for 7z), volume size and update mode.
#pragma once

#include "prompts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace gui {

class CompressDialog : public QDialog {
    Q_OBJECT
public:
    CompressDialog(const QStringList& inputs, QWidget* parent);
    CompressRequest request() const;

private:
    void addFiles();
    void addFolder();
    void chooseArchive();
    void formatChanged();
    void nameChanged();
    // The archive's name made absolute against the folder the dialog shows.
    QString resolvedArchive() const;
    bool singleFile() const;
    void updateOk();

    QListWidget* inputs_;
    QLineEdit* archive_;
    QComboBox* format_;
    QComboBox* level_;
    QCheckBox* solid_;
    QLineEdit* password_;
    QCheckBox* encryptHeaders_;
    QSpinBox* volumeMiB_;
    QComboBox* updateMode_;
    QLabel* resolved_;
    QPushButton* ok_ = nullptr;
};

}  // namespace gui
