#include "progress_dialog.h"

#include "failure_words.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

ProgressDialog::ProgressDialog(const QString& title, Job& job, QWidget* parent)
    : QDialog(parent), job_(job), bar_(new QProgressBar(this)), file_(new QLabel(this)), rate_(new QLabel(this)),
      stopButton_(new QPushButton(tr("&Stop"), this)) {
    setWindowTitle(title);
    // Not modal: a modal dialog would make the window ignore its close button, and the window
    // itself turns off what cannot run beside the operation.
    setWindowModality(Qt::NonModal);
    bar_->setRange(0, 1000);
    bar_->setTextVisible(true);
    file_->setTextFormat(Qt::PlainText);
    file_->setMinimumWidth(420);
    rate_->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(stopButton_, QDialogButtonBox::RejectRole);
    connect(stopButton_, &QPushButton::clicked, this, &ProgressDialog::stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file_);
    layout->addWidget(bar_);
    layout->addWidget(rate_);
    layout->addWidget(buttons);
    elapsed_.start();
    refresh();
}

void ProgressDialog::refresh() {
    const Job::Progress now = job_.progress();
    bar_->setValue(static_cast<int>(now.fraction * 1000));
    bar_->setFormat(QStringLiteral("%1%").arg(static_cast<int>(now.fraction * 100)));
    file_->setText(shownPath(now.currentFile));
    const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000;
    const double done = static_cast<double>(now.total) * now.fraction;
    const QLocale locale;
    QString rate = seconds > 0.2 && now.total > 0
                       ? tr("%1 of %2, %3/s")
                             .arg(locale.formattedDataSize(static_cast<qint64>(done)),
                                  locale.formattedDataSize(static_cast<qint64>(now.total)),
                                  locale.formattedDataSize(static_cast<qint64>(done / seconds)))
                       : QString();
    if (now.files > 0) {
        rate += (rate.isEmpty() ? QString() : QStringLiteral(", ")) +
                tr("%1 of %2 files").arg(locale.toString(now.filesDone), locale.toString(now.files));
    }
    rate_->setText(rate);
}

QString ProgressDialog::fileText() const { return file_->text(); }

int ProgressDialog::permille() const { return bar_->value(); }

void ProgressDialog::stop() {
    job_.requestStop();
    stopButton_->setEnabled(false);
    stopButton_->setText(tr("Stopping…"));
}

void ProgressDialog::reject() { stop(); }

}  // namespace gui
