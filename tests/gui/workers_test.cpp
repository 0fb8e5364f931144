// The window's worker pattern against the real engine: questions asked from workers and
// answered on the window thread, Stop, Cancel, and one report per failed operation. Run under
// ThreadSanitizer too (label threads).
#include "batch_mode.h"
#include "failure_words.h"
#include "fixtures/legacy_names.h"
#include "gui_support.h"
#include "main_window.h"
#include "progress_dialog.h"
#include "properties_panel.h"
#include "recent_archives.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

namespace {

namespace fs = fixtures::fs;

QString qpath(const fs::path& path) { return QString::fromStdString(path.string()); }

// The files below folder with their contents, by path relative to it.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            files[fs::relative(item.path(), folder).string()] = fixtures::readFile(item.path());
        }
    }
    return files;
}

// The names of the rows below parent, in the view's order.
QStringList rowNames(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        names.push_back(model.index(row, 0, parent).data().toString());
    }
    return names;
}

// Everything the window told the user, for a failing check's message.
QString said(const std::vector<gui::Report>& reports) {
    QString text;
    for (const gui::Report& report : reports) {
        text += gui::reportText(report) + QLatin1Char('\n');
    }
    return text;
}

// "name (1).ext" for a path's last part, as the overwrite question's Rename names it.
std::string firstFreeName(const std::string& path) {
    const fs::path original(path);
    return (original.parent_path() / (original.stem().string() + " (1)" + original.extension().string())).string();
}

}  // namespace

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

    // Runs an edit and waits for the tree to be loaded again from the changed archive.
    bool editAndReload(void (gui::MainWindow::*operation)()) {
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        return runToItsEnd(operation) && prompts.reports.empty() && loaded.wait(60000);
    }

    // Selects the one entry of that name, its folders expanded, as a click would.
    void select(const QString& name) {
        std::vector<FileInfo*> found;
        window->model().catalogue()->find(name.toStdWString(), CFileManger::FindByName, false, &found);
        std::erase_if(found, [](const FileInfo* entry) { return entry->isParentEntry; });
        QCOMPARE(found.size(), std::size_t{1});
        const QModelIndex target = window->model().indexOf(found.front());
        for (QModelIndex folder = target.parent(); folder.isValid(); folder = folder.parent()) {
            window->tree().expand(folder);
        }
        window->tree().setCurrentIndex(target);
        window->tree().selectionModel()->select(target,
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private slots:
    void initTestCase() {
        gui_test::makeTree(dir / "src");
        gui_test::sevenZipArchive(dir / "tree.7z", {"top"}, dir / "src");
        gui_test::sevenZipArchive(dir / "blocks.7z", {"top"}, dir / "src", {"-ms=off"});
        // A tarball that packs well: its ratio is the compressed file's against the entries.
        fixtures::writeFile(dir / "tarred/top/repeated.txt", std::string(200000, 'x'));
        QCOMPARE(fixtures::run({"tar", "-czf", (dir / "tree.tar.gz").string(), "-C", (dir / "tarred").string(), "top"})
                     .status,
                 0);
        gui_test::sevenZipArchive(dir / "locked.7z", {"top"}, dir / "src", {"-psecret"});
        gui_test::sevenZipArchive(dir / "hidden.7z", {"top"}, dir / "src", {"-psecret", "-mhe=on"});
        // Enough stored data that the engine reports progress many times after the password.
        for (int file = 0; file < 8; ++file) {
            fixtures::writeFile(dir / "big" / ("part" + std::to_string(file)), fixtures::randomData(2 << 20, file));
        }
        gui_test::sevenZipArchive(dir / "big.7z", {"big"}, dir.path(), {"-psecret", "-mx0"});
        fixtures::writeFile(dir / "not-an-archive.txt", "plain text, no archive");
        // Two links that would point outside the output folder, one that stays inside.
        const fixtures::CommandResult links = fixtures::python(R"(
import io, sys, tarfile
with tarfile.open(sys.argv[1], 'w') as tar:
    data = b'inside'
    info = tarfile.TarInfo('links/file.txt'); info.size = len(data); tar.addfile(info, io.BytesIO(data))
    for name, target in [('links/rel_link', 'file.txt'), ('links/abs_link', '/etc/passwd'),
                         ('links/up_link', '../../outside')]:
        info = tarfile.TarInfo(name); info.type = tarfile.SYMTYPE; info.linkname = target; tar.addfile(info)
)",
                                                               {(dir / "links.tar").string()});
        QVERIFY2(links.status == 0, links.output.c_str());
        // A stored zip of six files whose fourth has its data spoilt (the CRC no longer fits).
        const fixtures::CommandResult damaged = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:
    for n in range(6):
        z.writestr('sample/file%d.txt' % n, ('content of file %d\n' % n) * 20)
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(b'content of file 3')
data[at:at + 7] = b'XXXXXXX'
open(sys.argv[1], 'wb').write(data)
)",
                                                                 {(dir / "damaged.zip").string()});
        QVERIFY2(damaged.status == 0, damaged.output.c_str());
        // Modes and owners, by name and by number; a zip that stores neither.
        const fixtures::CommandResult made = fixtures::python(R"(
import io, sys, tarfile, zipfile
folder = sys.argv[1]
with tarfile.open(folder + '/owners.tar', 'w', format=tarfile.GNU_FORMAT) as tar:
    info = tarfile.TarInfo('bin/tool'); info.size = 2; info.mode = 0o4750
    info.uid, info.uname, info.gid, info.gname = 1001, 'alice', 50, 'staff'
    tar.addfile(info, io.BytesIO(b'#!'))
    info = tarfile.TarInfo('shared'); info.type = tarfile.DIRTYPE; info.mode = 0o1777
    info.uid, info.uname, info.gid, info.gname = 1002, '', 1003, ''
    tar.addfile(info)
with zipfile.ZipFile(folder + '/dos.zip', 'w') as z:
    member = zipfile.ZipInfo('dos.txt'); member.create_system = 0
    z.writestr(member, 'made on DOS')
)",
                                                              {dir.path().string()});
        QVERIFY2(made.status == 0, made.output.c_str());
    }

    void init() { prompts = gui_test::ScriptedPrompts(); }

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
        QVERIFY2(window->properties().text().contains("Encrypted names: yes"), qPrintable(window->properties().text()));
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
        QVERIFY(window->messageText().contains("cancelled"));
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

    // A wrong password is asked again, saying it was wrong; Cancel then ends it silently.
    void aWrongPasswordIsAskedAgainAndCancelIsSilent() {
        QVERIFY(open(dir / "locked.7z"));
        QList<bool> afterWrongs;
        prompts.onPassword = [&](bool, bool afterWrong) {
            afterWrongs.push_back(afterWrong);
            return afterWrongs.size() == 1 ? QString("wrong") : QString();
        };
        prompts.folders = {qpath(dir / "wrong")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(afterWrongs, (QList<bool>{false, true}));
        QVERIFY(prompts.reports.empty());

        // Wrong, then right: the files exact, nothing asked about what the wrong try left.
        afterWrongs.clear();
        prompts.onPassword = [&](bool, bool afterWrong) {
            afterWrongs.push_back(afterWrong);
            return afterWrong ? QString("secret") : QString("wrong");
        };
        prompts.folders = {qpath(dir / "wrong-then-right")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(afterWrongs, (QList<bool>{false, true}));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QVERIFY(prompts.overwritesAsked.isEmpty());
        QCOMPARE(filesIn(dir / "wrong-then-right"), filesIn(dir / "src"));
    }

    // Test and extraction of an archive of encrypted files: a wrong answer is asked again, and
    // the right one is kept for the archive for the rest of the session.
    void theRightPasswordIsKeptForTheSession_data() {
        QTest::addColumn<QString>("archive");
        QTest::newRow("encrypted files") << "locked.7z";
        QTest::newRow("encrypted listing") << "hidden.7z";
    }

    void theRightPasswordIsKeptForTheSession() {
        QFETCH(QString, archive);
        prompts.onPassword = [&](bool, bool afterWrong) { return afterWrong ? QString("secret") : QString("wrong"); };
        QVERIFY(open(dir / archive.toStdString()));
        QVERIFY(runToItsEnd(&gui::MainWindow::testArchive));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        const int asked = prompts.passwordQuestions;
        QVERIFY(asked >= 2);
        const fs::path out = dir / ("kept-" + archive.toStdString());
        prompts.folders = {qpath(out)};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QVERIFY(prompts.reports.empty());
        QCOMPARE(filesIn(out), filesIn(dir / "src"));
        QCOMPARE(prompts.passwordQuestions, asked);
    }

    // The extractions by index (a selection, flattening, opening an entry) obtain the password
    // before they start: asked once, again after a wrong answer, nothing written or said after
    // Cancel, and kept for the archive for the rest of the session.
    void selectionsOfEncryptedFilesAskForThePassword_data() {
        QTest::addColumn<QString>("how");  // (stored) selection, flattened, all flattened or opened
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("selection") << "selection" << QStringList{"secret"};
        QTest::newRow("selection, wrong first") << "selection" << QStringList{"wrong", "secret"};
        QTest::newRow("selection, cancelled") << "selection" << QStringList{""};
        QTest::newRow("selection, wrong then cancelled") << "selection" << QStringList{"wrong", ""};
        QTest::newRow("flattened, wrong first") << "flattened" << QStringList{"wrong", "secret"};
        QTest::newRow("all flattened") << "all flattened" << QStringList{"secret"};
        // Stored data: only the checksum tells a wrong password.
        QTest::newRow("stored, wrong first") << "stored" << QStringList{"wrong", "secret"};
        QTest::newRow("opened, wrong first") << "opened" << QStringList{"wrong", "secret"};
        QTest::newRow("opened, cancelled") << "opened" << QStringList{""};
    }

    void selectionsOfEncryptedFilesAskForThePassword() {
        QFETCH(QString, how);
        QFETCH(QStringList, answers);
        if (how == "stored") {
            gui_test::sevenZipArchive(dir / "stored-locked.7z", {"top"}, dir / "src", {"-psecret", "-mx0"});
        }
        QVERIFY(open(dir / (how == "stored" ? "stored-locked.7z" : "locked.7z")));
        QList<bool> afterWrongs;
        prompts.onPassword = [&](bool forListing, bool afterWrong) {
            afterWrongs.push_back(afterWrong);
            const auto asked = static_cast<qsizetype>(afterWrongs.size());
            return forListing || asked > answers.size() ? QString() : answers.at(asked - 1);
        };
        const fs::path out = dir / "asked" / QTest::currentDataTag();
        const auto run = [&](const fs::path& folder) {
            if (how == "opened") {
                select("two.txt");
                QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
                emit window->tree().activated(window->tree().currentIndex());
                return finished.wait(60000);
            }
            prompts.folders = {qpath(folder)};
            prompts.keepPaths = how == "selection" || how == "stored";
            if (how == "all flattened") {
                return runToItsEnd(&gui::MainWindow::extractAll);
            }
            select(how == "flattened" ? "b" : "two.txt");
            return runToItsEnd(&gui::MainWindow::extractSelection);
        };
        QVERIFY(run(out));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QList<bool> expectedQuestions;
        for (qsizetype answer = 0; answer < answers.size(); ++answer) {
            expectedQuestions.push_back(answer > 0);
        }
        QCOMPARE(afterWrongs, expectedQuestions);
        const std::map<std::string, std::string> all = filesIn(dir / "src");
        std::map<std::string, std::string> expected;
        if (how == "selection" || how == "stored") {
            expected = {{"top/a/two.txt", all.at("top/a/two.txt")}};
        } else if (how == "flattened") {
            expected = {{"deep.bin", all.at("top/a/b/deep.bin")}, {"Zed.txt", all.at("top/a/b/Zed.txt")}};
        } else if (how == "all flattened") {
            for (const auto& [path, content] : all) {
                expected[fs::path(path).filename().string()] = content;
            }
        }
        if (answers.back().isEmpty()) {
            QVERIFY(filesIn(out).empty());
            QVERIFY(prompts.opened.isEmpty());
            return;
        }
        QVERIFY(prompts.overwritesAsked.isEmpty());
        QCOMPARE(filesIn(out), expected);
        if (how == "opened") {
            QCOMPARE(prompts.opened.size(), 1);
            QCOMPARE(fixtures::readFile(prompts.opened.front().toStdString()), all.at("top/a/two.txt"));
        }
        // The second time in the session the password is known.
        const fs::path again = dir / "asked" / (std::string(QTest::currentDataTag()) + " again");
        QVERIFY(run(again));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QCOMPARE(afterWrongs.size(), answers.size());
        QCOMPARE(filesIn(again), expected);
        QCOMPARE(prompts.opened.size(), how == "opened" ? 2 : 0);
    }

    // Failures in words: no codes, no Chinese, the file named; the archive shown before stays.
    void aFileThatIsNoArchiveIsSaidInWords() {
        QVERIFY(open(dir / "tree.7z"));
        const QString summary = window->statusText();
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        window->openArchive(qpath(dir / "not-an-archive.txt"));
        QVERIFY(loaded.wait(60000));
        QVERIFY2(prompts.reports.size() == 1, qPrintable(said(prompts.reports)));
        const QString text = gui::reportText(prompts.reports.front());
        QVERIFY2(text.contains("not-an-archive.txt: not an archive"), qPrintable(text));
        QVERIFY2(!text.contains("Error") && !text.contains(QString::fromUtf8("格式")), qPrintable(text));
        QCOMPARE(window->archive(), qpath(dir / "tree.7z"));
        QCOMPARE(window->statusText(), summary);
        QCOMPARE(window->model().rowCount(), 1);
    }

    // The first volume of a split set, a later volume and a zip named as a volume list what
    // extracting them writes: the archive's contents.
    void volumesListTheirContents_data() {
        QTest::addColumn<QString>("opened");
        QTest::newRow("first volume") << "vols.7z.001";
        QTest::newRow("later volume") << "vols.7z.002";
        QTest::newRow("zip named .001") << "one.001";
    }

    void volumesListTheirContents() {
        QFETCH(QString, opened);
        if (!fs::exists(dir / "vols.7z.002")) {
            gui_test::sevenZipArchive(dir / "vols.7z", {"top"}, dir / "src", {"-v1k", "-mx0"});
            gui_test::sevenZipArchive(dir / "one.zip", {"top"}, dir / "src");
            fs::rename(dir / "one.zip", dir / "one.001");
        }
        QVERIFY(fs::exists(dir / "vols.7z.002"));
        QVERIFY(open(dir / opened.toStdString()));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QCOMPARE(rowNames(window->model()), QStringList{"top"});
        const fs::path out = dir / ("volumes-" + opened.toStdString());
        prompts.folders = {qpath(out)};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QCOMPARE(filesIn(out), filesIn(dir / "src"));
    }

    void aCancelledListingPasswordIsSilent() {
        prompts.onPassword = [](bool, bool) { return QString(); };
        QVERIFY(open(dir / "hidden.7z"));
        QCOMPARE(prompts.passwordQuestions, 1);
        QVERIFY(prompts.reports.empty());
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
        QCOMPARE(filesIn(dir / "part"),
                 (std::map<std::string, std::string>{{"top/a/b/deep.bin", all.at("top/a/b/deep.bin")},
                                                     {"top/a/b/Zed.txt", all.at("top/a/b/Zed.txt")}}));
    }

    // Typing in the search field narrows the tree to the names that match, their folders open.
    void typingFiltersTheTree() {
        QVERIFY(open(dir / "tree.7z"));
        window->searchField().setText("*.bin");
        const QModelIndex top = window->model().index(0, 0);
        QCOMPARE(rowNames(window->model(), top), QStringList{"a"});
        const QModelIndex b = window->model().index(0, 0, window->model().index(0, 0, top));
        QCOMPARE(rowNames(window->model(), b), QStringList{"deep.bin"});
        QVERIFY(window->tree().isExpanded(b));
        window->searchField().clear();
        QCOMPARE(rowNames(window->model(), window->model().index(0, 0)), (QStringList{"a", "empty", "c.txt"}));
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

    void overwriteQuestionIsAskedOnTheWindowThread_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::newRow("replace all") << int(OverwriteAnswer::ReplaceAll) << 1;
        QTest::newRow("skip all") << int(OverwriteAnswer::SkipAll) << 1;
        QTest::newRow("rename each") << int(OverwriteAnswer::Rename) << 5;
        QTest::newRow("cancel") << int(OverwriteAnswer::Cancel) << 1;
    }

    void overwriteQuestionIsAskedOnTheWindowThread() {
        QFETCH(int, answer);
        QFETCH(int, questions);
        const auto chosen = static_cast<OverwriteAnswer>(answer);
        const fs::path out = dir / ("over-" + std::to_string(answer));
        const std::map<std::string, std::string> sources = filesIn(dir / "src");
        for (const auto& [path, content] : sources) {
            fixtures::writeFile(out / path, "old");
        }
        QVERIFY(open(dir / "tree.7z"));
        prompts.folders = {qpath(out)};
        prompts.onOverwrite = [chosen](const QString&) { return chosen; };
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(prompts.overwritesAsked.size(), questions);
        std::map<std::string, std::string> expected;
        for (const auto& [path, content] : sources) {
            expected[path] = chosen == OverwriteAnswer::ReplaceAll ? content : "old";
            if (chosen == OverwriteAnswer::Rename) {
                expected[firstFreeName(path)] = content;
            }
        }
        if (chosen == OverwriteAnswer::Cancel) {
            // The user's Cancel ends the extraction as Stop does: one report, that it stopped.
            QCOMPARE(prompts.reports.size(), std::size_t{1});
            QCOMPARE(prompts.reports.front().outcome, gui::Report::Outcome::Stopped);
        } else {
            QVERIFY(prompts.reports.empty());
            QCOMPARE(filesIn(out), expected);
        }
    }

    void deleteAndRenameReloadTheTree() {
        fs::copy_file(dir / "tree.7z", dir / "edited.7z");
        QVERIFY(open(dir / "edited.7z"));
        const QModelIndex top = window->model().index(0, 0);
        QCOMPARE(rowNames(window->model(), top), (QStringList{"a", "empty", "c.txt"}));

        select("c.txt");
        QVERIFY(editAndReload(&gui::MainWindow::deleteSelection));
        QCOMPARE(prompts.deletionsAsked, QStringList{"top/c.txt"});
        QCOMPARE(rowNames(window->model(), window->model().index(0, 0)), (QStringList{"a", "empty"}));
        QVERIFY(window->statusText().contains("4 files"));

        select("a");
        prompts.newNames = {"renamed"};
        QVERIFY(editAndReload(&gui::MainWindow::renameSelection));
        const QModelIndex renamedTop = window->model().index(0, 0);
        QCOMPARE(rowNames(window->model(), renamedTop), (QStringList{"empty", "renamed"}));
        const QModelIndex renamed = window->model().index(1, 0, renamedTop);
        QCOMPARE(rowNames(window->model(), renamed), (QStringList{"b", "one.txt", "two.txt"}));

        // What the tree shows is what the archive holds.
        prompts.folders = {qpath(dir / "edited-out")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        const std::map<std::string, std::string> all = filesIn(dir / "src");
        QCOMPARE(filesIn(dir / "edited-out"),
                 (std::map<std::string, std::string>{{"top/renamed/one.txt", all.at("top/a/one.txt")},
                                                     {"top/renamed/two.txt", all.at("top/a/two.txt")},
                                                     {"top/renamed/b/deep.bin", all.at("top/a/b/deep.bin")},
                                                     {"top/renamed/b/Zed.txt", all.at("top/a/b/Zed.txt")}}));
    }

    void editsThatCannotBeDoneChangeNothing() {
        fs::copy_file(dir / "tree.7z", dir / "kept.7z");
        const std::string before = fixtures::readFile(dir / "kept.7z");
        QVERIFY(open(dir / "kept.7z"));

        // Declined: nothing asked of the library.
        select("c.txt");
        prompts.confirmDeletions = false;
        window->deleteSelection();
        QVERIFY(!window->busy());

        // A name taken by another entry: refused, naming the entry, the archive kept.
        prompts.newNames = {"a"};
        window->renameSelection();
        QVERIFY(!window->busy());
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        QCOMPARE(prompts.reports.front().outcome, gui::Report::Outcome::Failed);
        const QString refused = gui::reportText(prompts.reports.front());
        QVERIFY2(refused.contains("top/c.txt cannot be renamed to a") && !refused.contains("kept.7z"),
                 qPrintable(refused));

        // A name with a separator would move the entry: refused by the window.
        prompts.reports.clear();
        prompts.newNames = {"x/c.txt"};
        window->renameSelection();
        QVERIFY(!window->busy());
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        QCOMPARE(fixtures::readFile(dir / "kept.7z"), before);
    }

    // A folder only the entries' paths make (zip -D stores no folders) is renamed as its entries.
    void aFolderTheArchiveOnlyImpliesIsRenamed() {
        const fixtures::CommandResult zipped =
            fixtures::run({"zip", "-rqD", (dir / "implicit.zip").string(), "top"}, dir / "src");
        QVERIFY2(zipped.status == 0, zipped.output.c_str());
        QVERIFY(open(dir / "implicit.zip"));
        QVERIFY2(window->statusText().contains("5 files, 3 folders"), qPrintable(window->statusText()));
        select("a");
        prompts.newNames = {"renamed"};
        QVERIFY(editAndReload(&gui::MainWindow::renameSelection));
        prompts.folders = {qpath(dir / "implicit-out")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QStringList names;
        for (const auto& [path, content] : filesIn(dir / "implicit-out")) {
            names.push_back(QString::fromStdString(path));
        }
        QCOMPARE(names, (QStringList{"top/c.txt", "top/renamed/b/Zed.txt", "top/renamed/b/deep.bin",
                                     "top/renamed/one.txt", "top/renamed/two.txt"}));
    }

    void testFindsADamagedArchive() {
        QVERIFY(open(dir / "tree.7z"));
        QVERIFY(runToItsEnd(&gui::MainWindow::testArchive));
        QVERIFY(prompts.reports.empty());

        // The listing at the end stays whole; the packed data after the signature header is spoilt.
        std::string damaged = fixtures::readFile(dir / "tree.7z");
        for (std::size_t at = 64; at < 192; ++at) {
            damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        }
        fixtures::writeFile(dir / "damaged.7z", damaged);
        QVERIFY(open(dir / "damaged.7z"));
        QVERIFY(runToItsEnd(&gui::MainWindow::testArchive));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        QCOMPARE(prompts.reports.front().outcome, gui::Report::Outcome::Failed);
        QCOMPARE(QString::fromStdWString(prompts.reports.front().failures.front().path), qpath(dir / "damaged.7z"));
    }

    void theCommentIsOnTheStatusLine() {
        const fixtures::CommandResult made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('a.txt', 'alpha')
    z.comment = 'Release <b>2.1</b>\nsee notes'.encode()
)",
                                                              {(dir / "commented.zip").string()});
        QVERIFY2(made.status == 0, made.output.c_str());
        QVERIFY(open(dir / "commented.zip"));
        QCOMPARE(window->commentText(), QString("Release <b>2.1</b>…"));
        QVERIFY(window->commentToolTipText().contains("Release &lt;b&gt;2.1&lt;/b&gt;\nsee notes"));
        QVERIFY(open(dir / "tree.7z"));
        QVERIFY(window->commentText().isEmpty());
    }

    // The encoding the names were decoded with: detected for a zip made on a Russian Windows.
    void theNameEncodingIsOnTheStatusLine() {
        fixtures::makeLegacyZip(dir / "cp866.zip", {"Документы/Отчёт.txt"}, "cp866");
        QVERIFY(open(dir / "cp866.zip"));
        QVERIFY2(window->statusText().endsWith(", names in CP866"), qPrintable(window->statusText()));
        QVERIFY(open(dir / "tree.7z"));
        QVERIFY2(window->statusText().endsWith(", names in UTF-8"), qPrintable(window->statusText()));
    }

    // The modes file managers call: extract each archive here, or add files to an archive.
    void theBatchModesWorkThroughTheirFiles() {
        const fs::path batch = dir / "batch";
        fs::create_directories(batch);
        fs::copy_file(dir / "tree.7z", batch / "first.7z");
        fs::copy_file(dir / "links.tar", batch / "second.tar");
        window = std::make_unique<gui::MainWindow>(prompts);
        // The file that is no archive in the middle fails alone: the archive before it is not
        // extracted again in its place.
        fs::copy_file(dir / "not-an-archive.txt", batch / "notes.txt");
        gui::BatchMode here(*window,
                            {gui::BatchRequest::Mode::ExtractHere,
                             {},
                             {qpath(batch / "first.7z"), qpath(batch / "notes.txt"), qpath(batch / "second.tar")}});
        QSignalSpy done(&here, &gui::BatchMode::finished);
        here.start();
        QVERIFY(done.wait(60000));
        // second.tar refuses two of its links and notes.txt is no archive: the batch failed.
        QCOMPARE(done.front().front().toBool(), false);
        QVERIFY2(prompts.overwritesAsked.isEmpty(), qPrintable(said(prompts.reports)));
        QVERIFY(!fs::exists(batch / "notes"));
        QCOMPARE(filesIn(batch / "top"), filesIn(dir / "src/top"));
        QVERIFY(fs::exists(batch / "links/file.txt"));

        window = std::make_unique<gui::MainWindow>(prompts);
        gui::BatchMode add(*window,
                           {gui::BatchRequest::Mode::AddTo, qpath(batch / "made.zip"), {qpath(dir / "src/top/c.txt")}});
        QSignalSpy added(&add, &gui::BatchMode::finished);
        add.start();
        QVERIFY(added.wait(60000));
        QCOMPARE(added.front().front().toBool(), true);
        QCOMPARE(rowNames(window->model()), QStringList{"c.txt"});
    }

    void openedArchivesAreRecent() {
        gui::RecentArchives().clear();
        QVERIFY(open(dir / "tree.7z"));
        QVERIFY(open(dir / "links.tar"));
        QVERIFY(open(dir / "tree.7z"));
        QCOMPARE(gui::RecentArchives().list(), (QStringList{qpath(dir / "tree.7z"), qpath(dir / "links.tar")}));
    }

    // The panel: the archive's properties, or the selected entry's.
    void thePropertiesPanelDescribesTheSelection() {
        QVERIFY(open(dir / "links.tar"));
        const QString archive = window->properties().text();
        QVERIFY2(archive.contains("Format: Tar") && archive.contains("Files: 1") &&
                     archive.contains("Symbolic links: 3") && archive.contains("Encrypted: no") &&
                     archive.contains("Encrypted names: no"),
                 qPrintable(archive));
        select("abs_link");
        const QString entry = window->properties().text();
        QVERIFY2(entry.contains("Path: links/abs_link") && entry.contains("Kind: symbolic link") &&
                     entry.contains("Link target: /etc/passwd"),
                 qPrintable(entry));
        window->tree().clearSelection();
        QCOMPARE(window->properties().text(), archive);
        // A text entry previewed below its details, read without holding up the window.
        select("file.txt");
        QTRY_COMPARE_WITH_TIMEOUT(window->properties().previewText(), QString("inside"), 20000);
    }

    // An entry's mode, owner and packed size as the archive stores them; no row for what it
    // does not store.
    void thePropertiesPanelShowsWhatTheEntryStores_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("tar with names") << "owners.tar"
                                        << "tool"
                                        << QStringList{"Mode: -rwsr-x--- (4750)", "Owner: alice (1001)",
                                                       "Group: staff (50)"}
                                        << QStringList{"Method:"};
        QTest::newRow("tar by numbers") << "owners.tar"
                                        << "shared"
                                        << QStringList{"Mode: drwxrwxrwt (1777)", "Owner: 1002", "Group: 1003"}
                                        << QStringList{};
        QTest::newRow("7z made here, first of its block")
            << "tree.7z"
            << "Zed.txt" << QStringList{"Mode: -rw", "Packed: ", "Method: LZMA2:"} << QStringList{"Owner:", "Group:"};
        QTest::newRow("7z made here, later in its block") << "tree.7z"
                                                          << "c.txt" << QStringList{"Mode: -rw", "Method: LZMA2:"}
                                                          << QStringList{"Owner:", "Group:", "Packed:", "Ratio:"};
        QTest::newRow("tarball: packed together")
            << "tree.tar.gz"
            << "repeated.txt" << QStringList{"Size: "} << QStringList{"Packed:", "Ratio:", "Method:"};
        QTest::newRow("zip made on DOS") << "dos.zip"
                                         << "dos.txt" << QStringList{"Method: Store"}
                                         << QStringList{"Mode:", "Owner:", "Group:"};
    }

    void thePropertiesPanelShowsWhatTheEntryStores() {
        QFETCH(QString, archive);
        QFETCH(QString, entry);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QVERIFY(open(dir / archive.toStdString()));
        select(entry);
        const QString text = window->properties().text();
        for (const QString& row : shown) {
            QVERIFY2(text.contains(row), qPrintable(row + " in:\n" + text));
        }
        for (const QString& row : absent) {
            QVERIFY2(!text.contains(row), qPrintable(row + " in:\n" + text));
        }
    }

    // The archive's part: its methods and solidity where it states them; a tarball as the tar
    // inside its compression, packed into the compressed file.
    void thePropertiesPanelShowsWhatTheArchiveStates_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("solid 7z") << "tree.7z" << QStringList{"Format: 7Zip", "Method: LZMA2:", "Solid: yes"}
                                  << QStringList{};
        QTest::newRow("7z of a block per file")
            << "blocks.7z" << QStringList{"Method: LZMA2:", "Solid: no"} << QStringList{};
        QTest::newRow("zip: methods per entry")
            << "dos.zip" << QStringList{"Format: Zip"} << QStringList{"Method:", "Solid:"};
        QTest::newRow("tar") << "links.tar" << QStringList{"Format: Tar"} << QStringList{"Method:", "Solid:"};
        QTest::newRow("tarball") << "tree.tar.gz" << QStringList{"Format: Tar (GZip)"}
                                 << QStringList{"Method:", "Solid:"};
    }

    void thePropertiesPanelShowsWhatTheArchiveStates() {
        QFETCH(QString, archive);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QVERIFY(open(dir / archive.toStdString()));
        const QString text = window->properties().text();
        for (const QString& row : shown) {
            QVERIFY2(text.contains(row), qPrintable(row + " in:\n" + text));
        }
        for (const QString& row : absent) {
            QVERIFY2(!text.contains(row), qPrintable(row + " in:\n" + text));
        }
        // Packed: the archive file itself, whose size the row ends with in bytes, and the
        // ratio far below 100 % of what the entries hold (the tar's own blocks are more).
        const QString packed = text.section(QStringLiteral("Packed: "), 1).section(QLatin1Char('\n'), 0, 0);
        const auto fileSize = static_cast<qulonglong>(fs::file_size(dir / archive.toStdString()));
        if (archive.endsWith(".gz")) {
            QVERIFY2(packed.endsWith(QStringLiteral("(") + QLocale().toString(fileSize) + QStringLiteral(")")),
                     qPrintable(packed));
            const QString ratio = text.section(QStringLiteral("Ratio: "), 1).section(QLatin1Char('%'), 0, 0);
            QVERIFY2(QLocale().toDouble(ratio) < 10.0, qPrintable(ratio));
        }
    }

    // Every refused link named in one report, which says that the rest was extracted.
    void refusedLinksAreNamedTogether() {
        QVERIFY(open(dir / "links.tar"));
        QVERIFY2(window->statusText().contains("1 file, 1 folder, 3 symbolic links"), qPrintable(window->statusText()));
        const QModelIndex folder = window->model().index(0, 0);
        QCOMPARE(window->model().index(0, gui::CatalogueModel::LinkTarget, folder).data().toString(),
                 QString::fromUtf8("→ /etc/passwd"));
        const fs::path out = dir / "links-out";
        prompts.folders = {qpath(out)};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        const QString text = gui::reportText(prompts.reports.front());
        QVERIFY2(text.contains("links/abs_link") && text.contains("links/up_link") && !text.contains("rel_link") &&
                     text.contains("Everything else was extracted"),
                 qPrintable(text));
        QCOMPARE(fixtures::readFile(out / "links/file.txt"), std::string("inside"));
        QVERIFY(fs::is_symlink(out / "links/rel_link"));
    }

    // After damaged data: the sound entries extracted on request, the damaged one named.
    void theSoundEntriesOfADamagedArchiveAreExtractedOnRequest_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("others");  // the entries extracted, its folder's item too
        QTest::newRow("stored zip") << "damaged.zip" << 0 << "other 5 entries";
        // Read again with the password the first extraction was given: not asked again.
        QTest::newRow("encrypted 7z") << "spoilt-locked.7z" << 1 << "other 6 entries";
    }

    void theSoundEntriesOfADamagedArchiveAreExtractedOnRequest() {
        QFETCH(QString, archive);
        QFETCH(int, questions);
        QFETCH(QString, others);
        if (archive == "spoilt-locked.7z" && !fs::exists(dir / archive.toStdString())) {
            // Six files of 3600 bytes, each in a block of its own, stored: the fourth spoilt.
            for (int file = 0; file < 6; ++file) {
                std::string content;
                for (int line = 0; line < 200; ++line) {
                    content += "content of file " + std::to_string(file) + "\n";
                }
                fixtures::writeFile(dir / "spoilt-src/sample" / ("file" + std::to_string(file) + ".txt"), content);
            }
            gui_test::sevenZipArchive(dir / "spoilt-locked.7z", {"sample"}, dir / "spoilt-src",
                                      {"-psecret", "-mx0", "-ms=off"});
            std::string bytes = fixtures::readFile(dir / "spoilt-locked.7z");
            bytes[32 + 3 * 3600 + 1800] = static_cast<char>(bytes[32 + 3 * 3600 + 1800] ^ 0x5a);
            fixtures::writeFile(dir / "spoilt-locked.7z", bytes);
        }
        prompts.onPassword = [](bool, bool) { return QString("secret"); };
        QVERIFY(open(dir / archive.toStdString()));
        const fs::path out = dir / ("recovered-" + archive.toStdString());
        prompts.folders = {qpath(out)};
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        window->extractAll();
        QVERIFY(finished.wait(60000));
        QCOMPARE(prompts.recoveryOffers.size(), 1);
        QVERIFY2(prompts.recoveryOffers.front().contains("sample/file3.txt"),
                 qPrintable(prompts.recoveryOffers.front()));
        QVERIFY(finished.wait(60000));
        QCOMPARE(prompts.reports.size(), std::size_t{1});
        const QString text = gui::reportText(prompts.reports.front());
        QVERIFY2(text.contains("sample/file3.txt") && text.contains(others + " were extracted"), qPrintable(text));
        const std::map<std::string, std::string> written = filesIn(out);
        QCOMPARE(written.size(), std::size_t{5});
        QVERIFY(written.count("sample/file3.txt") == 0);
        QCOMPARE(written.at("sample/file5.txt").substr(0, 17), std::string("content of file 5"));
        QCOMPARE(prompts.passwordQuestions, questions);
    }

    // The status line: an archive of encrypted files says so; a passing message goes when
    // another archive is shown.
    void theStatusLineSaysWhatTheArchiveIs() {
        QVERIFY(open(dir / "locked.7z"));
        QVERIFY2(window->statusText().contains("encrypted"), qPrintable(window->statusText()));
        prompts.onPassword = [](bool, bool) { return QString("secret"); };
        QVERIFY(runToItsEnd(&gui::MainWindow::testArchive));
        QVERIFY(!window->messageText().isEmpty());
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        window->openArchive(qpath(dir / "tree.7z"));
        QVERIFY(loaded.wait(60000));
        QVERIFY(window->messageText().isEmpty());
        QVERIFY(!window->statusText().contains("encrypted"));
    }

    // Closing while an operation runs asks whether to stop it; the progress dialog blocks no
    // close button (a modal one would).
    void closingWhileAnOperationRunsAsks() {
        QVERIFY(open(dir / "big.7z"));
        window->show();
        bool modal = true;
        bool closedWhenKept = true;
        bool closedWhenStopped = false;
        // Once the password is given, while the window has not yet seen the end of the job.
        prompts.onPassword = [&](bool, bool) {
            QTimer::singleShot(0, window.get(), [&] {
                modal = window->progressDialog()->windowModality() != Qt::NonModal;
                prompts.stopToClose = false;
                closedWhenKept = window->close();
                prompts.stopToClose = true;
                closedWhenStopped = window->close();
            });
            return QString("secret");
        };
        prompts.folders = {qpath(dir / "closed")};
        window->extractAll();
        QTRY_VERIFY_WITH_TIMEOUT(prompts.closeQuestions == 2, 60000);
        QVERIFY(!modal);
        QVERIFY(!closedWhenKept);
        QVERIFY(closedWhenStopped);
        QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), 60000);
        QVERIFY(!window->isVisible());
    }

    // The file dialogs start where the archive is; edits keep the tree as the user left it.
    void dialogsStartAtTheArchiveAndEditsKeepTheTree() {
        fs::copy_file(dir / "tree.7z", dir / "state.7z");
        QVERIFY(open(dir / "state.7z"));
        select("deep.bin");
        prompts.folders = {qpath(dir / "state-out")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractSelection));
        QCOMPARE(prompts.startFolders, QStringList{qpath(dir.path())});
        select("c.txt");
        QVERIFY(editAndReload(&gui::MainWindow::deleteSelection));
        select("one.txt");
        prompts.newNames = {"first.txt"};
        QVERIFY(editAndReload(&gui::MainWindow::renameSelection));
        const QModelIndex current = window->tree().currentIndex();
        QCOMPARE(current.data().toString(), QString("first.txt"));
        QVERIFY(window->tree().selectionModel()->isSelected(current));
        QVERIFY(window->tree().isExpanded(current.parent()));
        // The folder of deep.bin, expanded by the first search, stays so.
        const QModelIndex b = window->model().index(0, 0, current.parent());
        QCOMPARE(b.data().toString(), QString("b"));
        QVERIFY(window->tree().isExpanded(b));
    }

    // Extract here: beside the archive when it holds one top entry, else in a folder named
    // after it; the Extract dialog's folder of the archive's name and its answer for files
    // already there.
    void extractHereAndTheExtractOptions() {
        const fs::path here = dir / "here";
        fs::create_directories(here);
        fs::copy_file(dir / "tree.7z", here / "one-top.7z");
        QCOMPARE(fixtures::run({"zip", "-qr", (here / "two-tops.zip").string(), "c.txt", "a"}, dir / "src/top").status,
                 0);
        QVERIFY(open(here / "one-top.7z"));
        QVERIFY(runToItsEnd(&gui::MainWindow::extractHere));
        QCOMPARE(filesIn(here / "top"), filesIn(dir / "src/top"));
        QVERIFY(open(here / "two-tops.zip"));
        QVERIFY(runToItsEnd(&gui::MainWindow::extractHere));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QCOMPARE(fixtures::readFile(here / "two-tops/c.txt"), fixtures::readFile(dir / "src/top/c.txt"));
        QVERIFY(fs::exists(here / "two-tops/a/b/deep.bin"));

        QVERIFY(open(here / "one-top.7z"));
        prompts.folders = {qpath(here)};
        prompts.extractSubfolder = true;
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QCOMPARE(filesIn(here / "one-top/top"), filesIn(dir / "src/top"));
        // Again, keeping what is there: nothing asked, nothing replaced.
        fixtures::writeFile(here / "one-top/top/c.txt", "mine");
        prompts.folders = {qpath(here)};
        prompts.existing = OverwriteAnswer::SkipAll;
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        QVERIFY(prompts.overwritesAsked.isEmpty());
        QCOMPARE(fixtures::readFile(here / "one-top/top/c.txt"), std::string("mine"));
    }

    // Without the archive's folders: every file straight into the destination, and the names
    // that flattening makes meet go through the answer for files already there.
    void flattenedFilesMeetAsFilesAlreadyThere_data() {
        QTest::addColumn<QString>("selected");  // empty: Extract All
        QTest::addColumn<int>("existing");
        QTest::addColumn<QStringList>("expected");  // name=content
        QTest::addColumn<int>("questions");
        const QStringList renamed{"top.txt=top", "x.txt=a", "x (1).txt=b", "x (2).txt=cd", "y.txt=y"};
        QTest::newRow("rename") << "" << int(OverwriteAnswer::RenameAll) << renamed << 0;
        QTest::newRow("skip") << "" << int(OverwriteAnswer::SkipAll) << QStringList{"top.txt=top", "x.txt=a", "y.txt=y"}
                              << 0;
        QTest::newRow("replace") << "" << int(OverwriteAnswer::ReplaceAll)
                                 << QStringList{"top.txt=top", "x.txt=cd", "y.txt=y"} << 0;
        QTest::newRow("ask, answered rename") << "" << int(OverwriteAnswer::Cancel) << renamed << 2;
        QTest::newRow("a folder selected") << "d" << int(OverwriteAnswer::Cancel) << QStringList{"x.txt=cd"} << 0;
    }

    void flattenedFilesMeetAsFilesAlreadyThere() {
        QFETCH(QString, selected);
        QFETCH(int, existing);
        QFETCH(QStringList, expected);
        QFETCH(int, questions);
        const fs::path archive = dir / "flatten.zip";
        if (!fs::exists(archive)) {
            const fixtures::CommandResult made = fixtures::python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    for name, data in [('top.txt', 'top'), ('a/x.txt', 'a'), ('a/y.txt', 'y'), ('b/x.txt', 'b'),
                       ('c/d/x.txt', 'cd'), ('e/', '')]:
        z.writestr(name, data)
)",
                                                                  {archive.string()});
            QVERIFY2(made.status == 0, made.output.c_str());
        }
        const fs::path out = dir / "flat" / QTest::currentDataTag();
        QVERIFY(open(archive));
        prompts.folders = {qpath(out)};
        prompts.keepPaths = false;
        prompts.existing = OverwriteAnswer(existing);
        prompts.onOverwrite = [](const QString&) { return OverwriteAnswer::Rename; };
        if (selected.isEmpty()) {
            QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        } else {
            select(selected);
            QVERIFY(runToItsEnd(&gui::MainWindow::extractSelection));
        }
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        std::map<std::string, std::string> wanted;
        for (const QString& file : expected) {
            wanted[file.section('=', 0, 0).toStdString()] = file.section('=', 1).toStdString();
        }
        QCOMPARE(filesIn(out), wanted);
        for (const auto& item : fs::directory_iterator(out)) {
            QVERIFY2(!item.is_directory(), item.path().c_str());
        }
        QCOMPARE(prompts.overwritesAsked.size(), questions);
    }

    // Activating a file (double-click, Enter) hands a private copy to the default application.
    void anEntryOpensWithTheDefaultApplication() {
        QVERIFY(open(dir / "tree.7z"));
        select("two.txt");
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        emit window->tree().activated(window->tree().currentIndex());
        QVERIFY(finished.wait(60000));
        QCOMPARE(prompts.opened.size(), 1);
        QVERIFY(prompts.opened.front().endsWith("/top/a/two.txt"));
        QCOMPARE(fixtures::readFile(prompts.opened.front().toStdString()),
                 fixtures::readFile(dir / "src/top/a/two.txt"));
        QCOMPARE(QFileInfo(prompts.opened.front()).dir().path().startsWith(qpath(dir.path())), false);
    }

    // The application changes the copy: the change, once agreed, goes back into the archive.
    void aChangedOpenedEntryUpdatesTheArchive() {
        fs::copy_file(dir / "tree.7z", dir / "edited-entry.7z");
        QVERIFY(open(dir / "edited-entry.7z"));
        select("two.txt");
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        emit window->tree().activated(window->tree().currentIndex());
        QVERIFY(finished.wait(60000));
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        fixtures::writeFile(prompts.opened.front().toStdString(), "changed by the application");
        QVERIFY(loaded.wait(60000));
        QCOMPARE(prompts.updatesAsked, QStringList{"top/a/two.txt"});
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        prompts.folders = {qpath(dir / "edited-entry-out")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractAll));
        std::map<std::string, std::string> expected = filesIn(dir / "src");
        expected["top/a/two.txt"] = "changed by the application";
        QCOMPARE(filesIn(dir / "edited-entry-out"), expected);
    }

    // Rows dragged out give their files when the drop target asks, a folder with its content.
    void entriesDragOutAsFiles() {
        QVERIFY(open(dir / "tree.7z"));
        const QModelIndex a = window->model().index(0, 0, window->model().index(0, 0));
        QCOMPARE(a.data().toString(), QString("a"));
        std::unique_ptr<QMimeData> dragged(window->model().mimeData({a}));
        QVERIFY(dragged != nullptr);
        QVERIFY(dragged->hasUrls());
        const QList<QUrl> urls = dragged->urls();
        QCOMPARE(urls.size(), 1);
        const fs::path folder = urls.front().toLocalFile().toStdString();
        QCOMPARE(folder.filename().string(), std::string("a"));
        QCOMPARE(filesIn(folder), filesIn(dir / "src/top/a"));
    }

    // Encrypted files give no drag until their password is known: it is asked for (again after
    // a wrong answer) when the drag starts, and the next drag gives the files.
    void encryptedEntriesDragOutOnceThePasswordIsKnown() {
        QVERIFY(open(dir / "locked.7z"));
        QList<bool> afterWrongs;
        prompts.onPassword = [&](bool, bool afterWrong) {
            afterWrongs.push_back(afterWrong);
            return afterWrong ? QString("secret") : QString("wrong");
        };
        const QModelIndex a = window->model().index(0, 0, window->model().index(0, 0));
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        QVERIFY(window->model().mimeData({a}) == nullptr);
        QVERIFY(finished.wait(60000));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        QCOMPARE(afterWrongs, (QList<bool>{false, true}));
        std::unique_ptr<QMimeData> dragged(window->model().mimeData({a}));
        QVERIFY(dragged != nullptr);
        const QList<QUrl> urls = dragged->urls();
        QCOMPARE(urls.size(), 1);
        QCOMPARE(filesIn(urls.front().toLocalFile().toStdString()), filesIn(dir / "src/top/a"));
        QCOMPARE(afterWrongs.size(), 2);
    }

    // Files added (from the Add action, or dropped on the open archive) land at its top.
    void filesAreAddedToTheOpenArchive() {
        fs::copy_file(dir / "tree.7z", dir / "grown.7z");
        fixtures::writeFile(dir / "extra/new.txt", "new file");
        fixtures::writeFile(dir / "extra/dropped.txt", "dropped file");
        QVERIFY(open(dir / "grown.7z"));
        prompts.toAdd = {qpath(dir / "extra/new.txt")};
        QVERIFY(editAndReload(&gui::MainWindow::addFiles));
        QCOMPARE(rowNames(window->model()), (QStringList{"top", "new.txt"}));
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(qpath(dir / "extra/dropped.txt"))});
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        QVERIFY(loaded.wait(60000));
        QCOMPARE(rowNames(window->model()), (QStringList{"top", "dropped.txt", "new.txt"}));
        QVERIFY(prompts.reports.empty());
    }

    // A drop offering Copy and Move is taken as a copy: a source honouring Move would delete
    // the user's file.
    void dropsAreCopies() {
        window = std::make_unique<gui::MainWindow>(prompts);
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(qpath(dir / "tree.7z"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QSignalSpy loaded(window.get(), &gui::MainWindow::catalogueLoaded);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(window.get(), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QVERIFY(loaded.wait(60000));
    }

    void aTarballOfAFolderIsMade() {
        window = std::make_unique<gui::MainWindow>(prompts);
        gui::CompressRequest request;
        request.inputs = {qpath(dir / "src/top")};
        request.archive = qpath(dir / "made.tar.gz");
        request.format = BitOutFormat::GZip;
        request.tarball = true;
        prompts.compression = request;
        QVERIFY(runToItsEnd(&gui::MainWindow::compress));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        const fixtures::CommandResult listed = fixtures::run({"tar", "-tzf", (dir / "made.tar.gz").string()});
        QVERIFY2(listed.status == 0 && listed.output.find("top/a/b/deep.bin") != std::string::npos,
                 listed.output.c_str());
        QStringList left;
        for (const auto& item : fs::directory_iterator(dir.path())) {
            if (item.path().filename().string().rfind(".arcbridge-", 0) == 0) {
                left.push_back(qpath(item.path()));
            }
        }
        QVERIFY(left.isEmpty());
    }

    // The bar follows the files written, not the packed data read: a solid archive of many small
    // files is decoded long before its last file is written.
    void theProgressFollowsTheFilesWritten() {
        const fs::path many = dir / "many";
        constexpr int files = 20000;
        for (int file = 0; file < files; ++file) {
            fixtures::writeFile(many / "m" / ("f" + std::to_string(100000 + file)), fixtures::textData(100, file));
        }
        gui_test::sevenZipArchive(dir / "many.7z", {"m"}, many, {"-mx1"});
        QVERIFY(open(dir / "many.7z"));
        prompts.folders = {qpath(dir / "many-out")};
        QSignalSpy finished(window.get(), &gui::MainWindow::operationFinished);
        QList<QPair<int, QString>> samples;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            if (gui::ProgressDialog* progress = window->progressDialog()) {
                progress->refresh();
                samples.push_back({progress->permille(), progress->fileText()});
            }
        });
        sampler.start(2);
        window->extractAll();
        QVERIFY(finished.wait(120000));
        sampler.stop();
        QVERIFY(prompts.reports.empty());
        int judged = 0;
        for (const auto& [permille, file] : samples) {
            const int number = file.section(QLatin1Char('f'), -1).toInt() - 100000;
            if (file.isEmpty() || number < 0) {
                continue;
            }
            ++judged;
            // The files are written in order; the bar may not run ahead of them.
            QVERIFY2(permille <= (number + 1) * 1000 / files + 5,
                     qPrintable(QString("%1 at %2").arg(permille / 10.0).arg(file)));
        }
        QVERIFY(judged > 0);
    }

    // The first volume of a split 7z shows the archive's entries, which extract as shown.
    void aSplitArchiveShowsItsEntries() {
        gui_test::sevenZipArchive(dir / "set.7z", {"top"}, dir / "src", {"-v2k", "-mx0"});
        QVERIFY(fs::exists(dir / "set.7z.002"));
        QVERIFY(open(dir / "set.7z.001"));
        QVERIFY(prompts.reports.empty());
        QCOMPARE(rowNames(window->model()), QStringList{"top"});
        QVERIFY2(window->statusText().contains("5 files"), qPrintable(window->statusText()));
        QVERIFY2(window->properties().text().contains("Format: 7Zip"), qPrintable(window->properties().text()));
        select("b");
        prompts.folders = {qpath(dir / "set-part")};
        QVERIFY(runToItsEnd(&gui::MainWindow::extractSelection));
        QVERIFY2(prompts.reports.empty(), qPrintable(said(prompts.reports)));
        const std::map<std::string, std::string> all = filesIn(dir / "src");
        QCOMPARE(filesIn(dir / "set-part"),
                 (std::map<std::string, std::string>{{"top/a/b/deep.bin", all.at("top/a/b/deep.bin")},
                                                     {"top/a/b/Zed.txt", all.at("top/a/b/Zed.txt")}}));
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
        // The password just given opens it, and its later extractions.
        QCOMPARE(prompts.passwordQuestions, 0);
        QCOMPARE(window->archive(), qpath(dir / "made.7z"));
        QVERIFY(window->statusText().contains("5 files"));
    }
};

GUI_TEST_MAIN(WorkersTest)
#include "workers_test.moc"
