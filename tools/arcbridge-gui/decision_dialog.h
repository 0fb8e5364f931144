// The question of an interactive extraction, asked for each entry: skip it, or put it into
// the main folder, the other folder or the other folder's last batch; optionally the same for
// all remaining entries.
#pragma once

#include "prompts.h"

#include <QDialog>

class QCheckBox;

namespace gui {

class DecisionDialog : public QDialog {
    Q_OBJECT
public:
    DecisionDialog(const ExtractItemData& entry, QWidget* parent);
    EntryAnswer answer() const;

private:
    void choose(EntryDecision decision);

    EntryDecision decision_ = EntryDecision::Skip;
    QCheckBox* forAll_;
};

}  // namespace gui
