// Opens an archive in the desktop host's window (offscreen unless QT_QPA_PLATFORM says
// otherwise) and ends as soon as the tree has painted its first rows, so that bench/run can
// time the whole way from start to something to look at. Prints the milliseconds from
// opening to painted rows, the top level's rows and the peak resident bytes.
#include "failure_words.h"
#include "main_window.h"
#include "peak_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

namespace {

// Nothing is asked: the benchmark's archives need no password.
class Unattended : public gui::Prompts {
public:
    QString archiveToOpen(const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    std::optional<gui::ExtractOptions> extractOptions(const QString&) override { return std::nullopt; }
    QString password(const QString&, bool, bool) override { return {}; }
    gui::EntryAnswer entryDecision(const ExtractItemData&) override { return {}; }
    OverwriteAnswer overwrite(const QString&, const QString&) override { return OverwriteAnswer::Cancel; }
    QString newName(const QString&) override { return {}; }
    bool confirmDeletion(const QStringList&) override { return false; }
    std::optional<gui::CompressRequest> compressRequest(const QStringList&) override { return std::nullopt; }
    void report(const gui::Report& report) override {
        std::fprintf(stderr, "%s\n", gui::reportText(report).toLocal8Bit().constData());
        failed = true;
    }
    bool confirmStopToClose(const QString&) override { return true; }
    bool offerRecovery(const QString&) override { return false; }
    void openFile(const QString&) override {}
    bool confirmUpdate(const QString&, const QString&) override { return false; }
    QStringList filesToAdd(const QString&) override { return {}; }
    bool confirmAdding(const QStringList&, const QString&) override { return false; }
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("TZ", ":/etc/localtime", 0);  // before QApplication starts threads, as the window program does
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_gui_first_rows ARCHIVE\n");
        return 2;
    }
    Unattended prompts;
    gui::MainWindow window(prompts);
    window.show();
    QElapsedTimer clock;
    QObject::connect(&window, &gui::MainWindow::catalogueLoaded, &window, [&] {
        window.tree().viewport()->grab();  // lays out and paints the visible rows
        std::printf("first_rows_ms %lld top_rows %d peak %llu\n", static_cast<long long>(clock.elapsed()),
                    window.model().rowCount(), static_cast<unsigned long long>(bench::peakResidentBytes()));
        QApplication::quit();
    });
    clock.start();
    window.openArchive(QString::fromLocal8Bit(argv[1]));
    QApplication::exec();
    return prompts.failed ? 1 : 0;
}
