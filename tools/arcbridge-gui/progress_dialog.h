// The dialog an operation shows while its worker runs: a bar, the current file, the rate,
// and Stop, which makes the next Progress callback answer false.
#pragma once

#include "job.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace gui {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(const QString& title, Job& job, QWidget* parent);
    // Shows the job's progress as it is now; called on the window's timer.
    void refresh();
    QString fileText() const;
    int permille() const;  // the bar, 0 to 1000

public slots:
    void stop();

protected:
    void reject() override;  // Escape and the close button stop, as Stop does

private:
    Job& job_;
    QElapsedTimer elapsed_;
    QProgressBar* bar_;
    QLabel* file_;
    QLabel* rate_;
    QPushButton* stopButton_;
};

}  // namespace gui
