// The command-line modes that file managers call, as file-roller -h/-e/-a and ark --batch
// give them: each archive is opened, worked on in the window (with its questions and reports),
// and the program ends when the last is done.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

namespace gui {

class MainWindow;

struct BatchRequest {
    enum class Mode { None, ExtractHere, ExtractTo, AddTo, Compress } mode = Mode::None;
    QString target;  // ExtractTo: the folder; AddTo: the archive
    QStringList files;
};

class BatchMode : public QObject {
    Q_OBJECT
public:
    // Runs request in window; finished(true) once every step succeeded.
    BatchMode(MainWindow& window, BatchRequest request);
    void start();

signals:
    void finished(bool succeeded);

private:
    void next();
    void opened();
    void operationDone();

    MainWindow& window_;
    BatchRequest request_;
    int position_ = 0;
    QString current_;  // the archive this step opens
    bool succeeded_ = true;
    bool created_ = false;  // the archive is being made: its opening ends the run
    bool added_ = false;
};

}  // namespace gui
