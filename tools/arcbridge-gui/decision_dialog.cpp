#include "decision_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

DecisionDialog::DecisionDialog(const ExtractItemData& entry, QWidget* parent)
    : QDialog(parent), forAll_(new QCheckBox(tr("For &all remaining entries"), this)) {
    setWindowTitle(tr("Where does this entry go?"));
    // The names come sanitised from the library; plain text keeps them from being markup.
    auto* name = new QLabel(QString::fromStdWString(entry.filePath), this);
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    const auto add = [&](const QString& text, EntryDecision decision) {
        QPushButton* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        connect(button, &QPushButton::clicked, this, [this, decision] { choose(decision); });
        return button;
    };
    add(tr("&Main folder"), EntryDecision::MainFolder)->setDefault(true);
    add(tr("&Other folder"), EntryDecision::OtherFolder);
    add(tr("Other folder, &last"), EntryDecision::OtherFolderLast);
    add(tr("&Skip"), EntryDecision::Skip);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(forAll_);
    layout->addWidget(buttons);
}

EntryAnswer DecisionDialog::answer() const { return {decision_, forAll_->isChecked()}; }

void DecisionDialog::choose(EntryDecision decision) {
    decision_ = decision;
    accept();
}

}  // namespace gui
