// The Extract dialog: the destination (starting at the archive's folder), whether to make a
// folder named after the archive there, whether the archive's folders are kept, and what to do
// with files already there.
#pragma once

#include "prompts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace gui {

class ExtractDialog : public QDialog {
    Q_OBJECT
public:
    ExtractDialog(const QString& startFolder, QWidget* parent);
    ExtractOptions options() const;

private:
    QLineEdit* folder_;
    QCheckBox* subfolder_;
    QComboBox* paths_;
    QComboBox* existing_;
};

}  // namespace gui
