// The window's dialogs on their own: what the Compress dialog asks of the library for what
// the user typed, and what the progress dialog shows.
#include "compress_dialog.h"
#include "extract_dialog.h"
#include "failure_words.h"
#include "gui_support.h"
#include "hostkit/catalogue_opening.h"
#include "main_window.h"
#include "progress_dialog.h"
#include "translations.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

namespace {

namespace fs = fixtures::fs;

QString qpath(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
    fixtures::TempDir dir;

private slots:
    void initTestCase() { gui_test::makeTree(dir / "src"); }

    // The format follows the name typed; a bare name goes beside the inputs; one-file formats
    // get a folder as a tarball.
    void theCompressDialogReadsTheName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("tarball");
        QTest::addColumn<QString>("archive");  // relative to the tree's folder
        QTest::newRow("zip by extension") << "typed.zip" << int(BitOutFormat::Zip) << false << "typed.zip";
        QTest::newRow("bare name") << "reltest" << int(BitOutFormat::SevenZip) << false << "reltest";
        QTest::newRow("tarball") << "folder.tar.xz" << int(BitOutFormat::Xz) << true << "folder.tar.xz";
        QTest::newRow("gzip of a folder") << "folder.gz" << int(BitOutFormat::GZip) << true << "folder.tar.gz";
    }

    void theCompressDialogReadsTheName() {
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(bool, tarball);
        QFETCH(QString, archive);
        gui::CompressDialog dialog({qpath(dir / "src/top")}, nullptr);
        auto* name = dialog.findChild<QLineEdit*>("archive");
        QVERIFY(name != nullptr);
        name->setText(typed);
        const gui::CompressRequest request = dialog.request();
        QCOMPARE(int(request.format), format);
        QCOMPARE(request.tarball, tarball);
        QCOMPARE(request.archive, qpath(dir / "src" / archive.toStdString()));
        QVERIFY(dialog.findChild<QLabel*>("resolved")->text().contains(request.archive));
    }

    void theCompressDialogDefaultsAndLabels() {
        gui::CompressDialog dialog({qpath(dir / "src/top")}, nullptr);
        QVERIFY(dialog.request().solid);
        QCOMPARE(int(dialog.request().format), int(BitOutFormat::SevenZip));
        // Every label's mnemonic has a field to go to, so none shows a literal "&".
        auto* name = dialog.findChild<QLineEdit*>("archive");
        bool archiveLabelled = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().contains(QLatin1Char('&'))) {
                QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
                archiveLabelled = archiveLabelled || label->buddy() == name;
            }
        }
        QVERIFY(archiveLabelled);
    }

    // Under German, the window's words and Qt's own (its Cancel) are German.
    void theWindowSpeaksTheUsersLanguage() {
        if (!QFileInfo::exists(QStringLiteral(ARCBRIDGE_GUI_TRANSLATIONS "/arcbridge-gui_de.qm"))) {
            QSKIP("built without Qt's translation tools");
        }
        gui::installTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany),
                                 {QStringLiteral(ARCBRIDGE_GUI_TRANSLATIONS)});
        gui_test::ScriptedPrompts prompts;
        gui::MainWindow window(prompts);
        QCOMPARE(window.menuBar()->actions().front()->text(), QString("&Datei"));
        gui::CompressDialog dialog({}, nullptr);
        QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
        // The host kit's words for failures, too.
        QCOMPARE(gui::failureSentence(hostkit::notAnArchive(L"/x/notes.txt"), false),
                 QString("notes.txt: kein Archiv eines Formats, das die Engine liest."));
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // What a screen reader says of the parts without words of their own.
    void theWindowsPartsHaveAccessibleNames() {
        gui_test::ScriptedPrompts prompts;
        gui::MainWindow window(prompts);
        window.show();
        QVERIFY(!window.tree().accessibleName().isEmpty());
        QVERIFY(!window.searchField().accessibleName().isEmpty());
        window.searchField().setText("x");  // the clear button shows with text in the field
        QStringList buttonNames;
        for (QToolButton* button : window.searchField().findChildren<QToolButton*>(Qt::FindChildrenRecursively)) {
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button)) {
                buttonNames.push_back(accessible->text(QAccessible::Name));
            }
        }
        QVERIFY2(buttonNames.contains("Clear the search"), qPrintable(buttonNames.join(", ")));
    }

    // The Extract dialog starts where it is told (the archive's folder), keeps the archive's
    // folders and asks by default; the other choice writes every file straight into the folder.
    void theExtractDialogStartsAtItsFolder() {
        gui::ExtractDialog dialog(qpath(dir / "src"), nullptr);
        const gui::ExtractOptions options = dialog.options();
        QCOMPARE(options.folder, qpath(dir / "src"));
        QVERIFY(!options.subfolder);
        QVERIFY(options.keepPaths);
        QCOMPARE(int(options.existing), int(OverwriteAnswer::Cancel));
        auto* paths = dialog.findChild<QComboBox*>("paths");
        QVERIFY(paths != nullptr);
        paths->setCurrentIndex(1);
        QVERIFY(!dialog.options().keepPaths);
    }

    void theProgressDialogShowsSlashes() {
        gui::Job job([](gui::Job& self) { self.setCurrentFile(L"gig\\part3.txt"); });
        QTRY_VERIFY(job.finished());
        gui::ProgressDialog dialog("Extraction", job, nullptr);
        dialog.refresh();
        QCOMPARE(dialog.fileText(), QString("gig/part3.txt"));
    }
};

GUI_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
