// The window's worker pattern against the real engine: questions asked from workers and
// answered on the window thread, Stop, Cancel, and one report per failed operation. Run under
// ThreadSanitizer too (label threads).
#include "gui_support.h"
#include "main_window.h"
#include "progress_dialog.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>

namespace {

namespace fs = fixtures::fs;

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The files below folder with their contents, by path relative to it.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) files[fs::relative(item.path(), folder).string()] = fixtures::readFile(item.path());
    }
    return files;
}

} // namespace

class WorkersTest : public QObject {
    Q_OBJECT
    fixtures::TempDir dir;
    gui_test::ScriptedPrompts prompts;
    std::unique_ptr<gui::MainWindow> window;

    // Opens archive in a fresh window and waits for the load to end.
    bool open(const fs::path& archive) {
        window = std::make_unique<gui::MainWindow>(prompts);
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        window->openArchive(qpath(archive));
        return loaded.wait(60000);
    }

    bool runToItsEnd(void (gui::MainWindow::*operation)()) {
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        (window.get()->*operation)();
        return finished.wait(60000);
    }

private slots:
    void initTestCase() {
        gui_test::makeTree(dir / "src");
        gui_test::sevenZipArchive(dir / "tree.7z", {"top"}, dir / "src");
        gui_test::sevenZipArchive(dir / "locked.7z", {"top"}, dir / "src", {"-psecret"});
        gui_test::sevenZipArchive(dir / "hidden.7z", {"top"}, dir / "src", {"-psecret", "-mhe=on"});
        // Enough stored data that the engine reports progress many times after the password.
        for (int file = 0; file < 8; ++file) {
            fixtures::writeFile(dir / "big" / ("part" + std::to_string(file)), fixtures::randomData(2 << 20, file));
        }
        gui_test::sevenZipArchive(dir / "big.7z", {"big"}, dir.path(), {"-psecret", "-mx0"});
        fixtures::writeFile(dir / "not-an-archive.txt", "plain text, no archive");
    }

    void init() {
        prompts = gui_test::ScriptedPrompts();
    }

    void cleanup() {
        window.reset();
        QVERIFY(prompts.allOnWindowThread);
    }

    void encryptedListingAsksUntilTheRightPassword() {
        prompts.onPassword = [](bool forListing, bool afterWrong) {
            return forListing && afterWrong ? QString("secret") : QString("wrong");
        };
        QVERIFY(open(dir / "hidden.7z"));
        QCOMPARE(prompts.passwordQuestions, 2);
        QVERIFY(prompts.reports.empty());
        QCOMPARE(window->model().rowCount(), 1);
        QVERIFY(window->statusText().contains("5 files"));
    }

    void anArchiveDroppedOnTheWindowOpens() {
        window = std::make_unique<gui::MainWindow>(prompts);
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(qpath(dir / "tree.7z"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        QVERIFY(loaded.wait(60000));
        QCOMPARE(window->archive(), qpath(dir / "tree.7z"));
        QCOMPARE(window->model().rowCount(), 1);
    }

    void cancelStopsTheLoad() {
        prompts.onPassword = [this](bool, bool) {
            window->cancelLoading();
            return QString("secret");
        };
        QVERIFY(open(dir / "hidden.7z"));
        QVERIFY(prompts.reports.empty());
        QCOMPARE(window->model().rowCount(), 0);
        QVERIFY(window->statusText().contains("cancelled"));
        QVERIFY(!window->busy());
    }

    void extractionAsksForThePasswordOnTheWindowThread() {
        QVERIFY(open(dir / "locked.7z"));
        QCOMPARE(prompts.passwordQuestions, 0);
        prompts.onPassword = [](bool forListing, bool) { return forListing ? QString() : QString("secret"); };
        prompts.folders = {qpath(dir / "out")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(prompts.passwordQuestions, 1);
        QVERIFY(prompts.reports.empty());
        QCOMPARE(filesIn(dir / "out"), filesIn(dir / "src"));
        QVERIFY(window->progressDialog() == nullptr);
    }

    void aFailureIsReportedOnceWithCodeMessageAndPath() {
        QVERIFY(open(dir / "locked.7z"));
        prompts.onPassword = [](bool, bool) { return QString("wrong"); };
        prompts.folders = {qpath(dir / "wrong")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        const gui::Report& report = prompts.reports.front();
        QCOMPARE(report.outcome, gui::Report::Outcome::Failed);
        QVERIFY(!report.failures.empty());
        QVERIFY(!report.failures.front().message.empty());
        QCOMPARE(QString::fromStdWString(report.failures.front().path), qpath(dir / "locked.7z"));

        prompts.reports.clear();
        QVERIFY(open(dir / "not-an-archive.txt"));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        QCOMPARE(prompts.reports.front().failures.front().code, -2);
        QCOMPARE(QString::fromStdWString(prompts.reports.front().failures.front().path), qpath(dir / "not-an-archive.txt"));
        QCOMPARE(window->model().rowCount(), 0);
    }

    void stopEndsTheExtractionWithOneReport() {
        QVERIFY(open(dir / "big.7z"));
        // Stop is pressed while the worker waits for the password, so the engine is still at
        // its start when the Progress answer turns false.
        prompts.onPassword = [this](bool, bool) {
            window->progressDialog()->stop();
            return QString("secret");
        };
        prompts.folders = {qpath(dir / "stopped")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        QCOMPARE(prompts.reports.front().outcome, gui::Report::Outcome::Stopped);
        QVERIFY(window->progressDialog() == nullptr);
        QVERIFY(!window->busy());
        QVERIFY(filesIn(dir / "stopped").size() < 8);
    }

    void searchSelectsAndTheSelectionIsExtracted() {
        QVERIFY(open(dir / "tree.7z"));
        window->searchField().setText("b");
        window->searchMode().setCurrentIndex(0);  // by name
        window->findNext();
        const QModelIndex selected = window->tree().currentIndex();
        QCOMPARE(selected.data().toString(), QString("b"));
        QVERIFY(window->tree().isExpanded(selected.parent()));
        prompts.folders = {qpath(dir / "part")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractSelection));
        QVERIFY(prompts.reports.empty());
        const std::map<std::string, std::string> all = filesIn(dir / "src");
        QCOMPARE(filesIn(dir / "part"), (std::map<std::string, std::string>{
                                            {"top/a/b/deep.bin", all.at("top/a/b/deep.bin")},
                                            {"top/a/b/Zed.txt", all.at("top/a/b/Zed.txt")}}));
    }

    void interactiveExtractionFollowsTheDecisions_data() {
        QTest::addColumn<bool>("forAll");
        QTest::newRow("one answer for all") << true;
        QTest::newRow("an answer per entry") << false;
    }

    void interactiveExtractionFollowsTheDecisions() {
        QFETCH(bool, forAll);
        QVERIFY(open(dir / "tree.7z"));
        const fs::path main = dir / (forAll ? "main-all" : "main-each");
        const fs::path other = dir / (forAll ? "other-all" : "other-each");
        prompts.folders = {qpath(main), qpath(other)};
        prompts.onEntry = [forAll](const ExtractItemData&) {
            return gui::EntryAnswer{gui::EntryDecision::OtherFolder, forAll};
        };
        QVERIFY(runToItsEnd(&gui::MainWindow::extractInteractively));
        QVERIFY(prompts.reports.empty());
        if (forAll) {
            QCOMPARE(prompts.entriesAsked.size(), std::size_t{1});
        } else {
            QVERIFY(prompts.entriesAsked.size() >= 5);
        }
        QCOMPARE(filesIn(other), filesIn(dir / "src"));
        QVERIFY(filesIn(main).empty());
    }

    void compressionMakesAndOpensTheArchive() {
        window = std::make_unique<gui::MainWindow>(prompts);
        gui::CompressRequest request;
        request.inputs = {qpath(dir / "src/top")};
        request.archive = qpath(dir / "made.7z");
        request.password = "pw";
        request.encryptHeaders = true;
        prompts.compression = request;
        prompts.onPassword = [](bool forListing, bool) { return forListing ? QString("pw") : QString(); };
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        QVERIFY(runToItsEnd(&gui::MainWindow::compress));
        QVERIFY(prompts.reports.empty());
        QVERIFY(loaded.wait(60000));
        QCOMPARE(prompts.passwordQuestions, 1);
        QCOMPARE(window->archive(), qpath(dir / "made.7z"));
        QVERIFY(window->statusText().contains("5 files"));
    }
};

GUI_TEST_MAIN(WorkersTest)
#include "workers_test.moc"
