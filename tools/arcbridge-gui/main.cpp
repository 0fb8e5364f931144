// arcbridge-gui: the reference archive manager window over ArcBridge.
//
//   arcbridge-gui [ARCHIVE] [--expand FOLDER --screenshot FILE.png]
//   arcbridge-gui --extract-here ARCHIVE...      each beside itself, by the smart rule
//   arcbridge-gui --extract-to DIR ARCHIVE...
//   arcbridge-gui --add-to ARCHIVE FILE...       made when it does not exist
//   arcbridge-gui --compress FILE...             the Compress dialog with the files
//
// --expand and --screenshot serve scripts/demo: once the archive is shown, the folder path
// (slash-separated) is expanded, nothing selected (the panel shows the archive's
// information), the window saved as a picture, and the program ends.
#include "batch_mode.h"
#include "dialog_prompts.h"
#include "main_window.h"
#include "translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QItemSelectionModel>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <memory>

namespace {

// Expands the folders of path, one name after another from the top; false when one is missing.
bool expandPath(gui::MainWindow& window, const QString& path) {
    QModelIndex folder;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        gui::CatalogueModel& model = window.model();
        QModelIndex next;
        for (int row = 0; row < model.rowCount(folder) && !next.isValid(); ++row) {
            const QModelIndex candidate = model.index(row, gui::CatalogueModel::Name, folder);
            if (candidate.data().toString() == name) {
                next = candidate;
            }
        }
        if (!next.isValid()) {
            return false;
        }
        window.tree().expand(next);
        folder = next;
    }
    // Current, not selected: the panel keeps the archive's information.
    window.tree().selectionModel()->setCurrentIndex(folder, QItemSelectionModel::NoUpdate);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The library's first facade or catalogue sets TZ when it is unset (to the zone glibc
    // reads anyway, so that the engine does not re-read /etc/localtime for every zip entry).
    // setenv is not safe while other threads read the environment, and QApplication starts
    // threads (the desktop's accessibility and D-Bus helpers) and the window starts workers,
    // which bind the engine. So a host sets TZ itself, first thing in main, as here:
    setenv("TZ", ":/etc/localtime", 0);  // 0: a TZ the user set, even empty, stays as it is

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("arcbridge-gui"));
    QApplication::setOrganizationName(QStringLiteral("ArcBridge"));
    QApplication::setDesktopFileName(QStringLiteral("arcbridge-gui"));
    // Installed beside the program's share folder; in the build tree, beside the program.
    const QString programFolder = QCoreApplication::applicationDirPath();
    gui::installTranslations(application, QLocale::system(),
                             {programFolder + QStringLiteral("/../share/arcbridge-gui/translations"), programFolder});
    QCommandLineParser options;
    options.setApplicationDescription(QCoreApplication::translate("main", "Archive manager over ArcBridge"));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("archive"),
                                  QCoreApplication::translate("main", "The archive to open."));
    const QCommandLineOption expand(QStringLiteral("expand"),
                                    QCoreApplication::translate("main", "Folder to expand once open."),
                                    QStringLiteral("folder"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QCoreApplication::translate("main", "Save the window as a PNG once open, then quit."), QStringLiteral("file"));
    const QCommandLineOption extractHere(
        QStringLiteral("extract-here"),
        QCoreApplication::translate("main", "Extract each archive beside itself, then quit."));
    const QCommandLineOption extractTo(
        QStringLiteral("extract-to"),
        QCoreApplication::translate("main", "Extract each archive into the folder, then quit."),
        QStringLiteral("folder"));
    const QCommandLineOption addTo(QStringLiteral("add-to"),
                                   QCoreApplication::translate("main", "Add the files to the archive, then quit."),
                                   QStringLiteral("archive"));
    const QCommandLineOption compress(
        QStringLiteral("compress"), QCoreApplication::translate("main", "Compress the files, asking how, then quit."));
    options.addOption(expand);
    options.addOption(screenshot);
    for (const QCommandLineOption* batch : {&extractHere, &extractTo, &addTo, &compress}) {
        options.addOption(*batch);
    }
    options.process(application);
    gui::BatchRequest batch;
    batch.files = options.positionalArguments();
    if (options.isSet(extractHere)) {
        batch.mode = gui::BatchRequest::Mode::ExtractHere;
    } else if (options.isSet(extractTo)) {
        batch = {gui::BatchRequest::Mode::ExtractTo, options.value(extractTo), batch.files};
    } else if (options.isSet(addTo)) {
        batch = {gui::BatchRequest::Mode::AddTo, options.value(addTo), batch.files};
    } else if (options.isSet(compress)) {
        batch.mode = gui::BatchRequest::Mode::Compress;
    }
    if (batch.mode != gui::BatchRequest::Mode::None && batch.files.isEmpty()) {
        options.showHelp(2);
    }

    gui::DialogPrompts prompts;
    gui::MainWindow window(prompts);
    prompts.setParent(&window);
    window.show();

    int status = 0;
    if (options.isSet(screenshot)) {
        QObject::connect(&window, &gui::MainWindow::catalogueLoaded, &window, [&] {
            if (!expandPath(window, options.value(expand))) {
                status = 1;
            }
            // The view lays out and paints on the next turns of the event loop.
            QTimer::singleShot(300, &window, [&] {
                if (!window.grab().save(options.value(screenshot), "PNG")) {
                    status = 1;
                }
                window.close();
            });
        });
    }
    std::unique_ptr<gui::BatchMode> batchMode;
    if (batch.mode != gui::BatchRequest::Mode::None) {
        batchMode = std::make_unique<gui::BatchMode>(window, batch);
        QObject::connect(batchMode.get(), &gui::BatchMode::finished, &window, [&](bool succeeded) {
            status = succeeded ? 0 : 1;
            window.close();
        });
        QTimer::singleShot(0, batchMode.get(), &gui::BatchMode::start);
    } else if (!options.positionalArguments().isEmpty()) {
        window.openArchive(options.positionalArguments().front());
    }
    const int exitStatus = application.exec();
    return status != 0 ? status : exitStatus;
}
