// The tree model over real catalogues: the rows of every folder, folder sizes, sorting by the
// columns, and the catalogue's parent pseudo-entry never shown.
#include "catalogue_model.h"
#include "gui_support.h"

#include <QAbstractItemModelTester>

#include <functional>
#include <map>
#include <set>

namespace {

namespace fs = fixtures::fs;

std::unique_ptr<CFileManger> readCatalogue(const fs::path& archive) {
    auto catalogue = std::make_unique<CFileManger>(L"arcbridge-gui-test");
    catalogue->setRunState(true);
    const std::wstring path = archive.wstring();
    catalogue->Cread(path, CFileManger::getFileType_s(path, SignatureFirst, false), nullptr, 1, {});
    return catalogue;
}

QStringList rowNames(const gui::CatalogueModel& model, const QModelIndex& folder) {
    QStringList names;
    for (int row = 0; row < model.rowCount(folder); ++row) {
        names << model.index(row, 0, folder).data().toString();
    }
    return names;
}

QModelIndex find(const gui::CatalogueModel& model, const QString& path) {
    QModelIndex at;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QModelIndex next;
        for (int row = 0; row < model.rowCount(at) && !next.isValid(); ++row) {
            if (model.index(row, 0, at).data().toString() == name) {
                next = model.index(row, 0, at);
            }
        }
        at = next;
    }
    return at;
}

// What a folder on disk should show: its names, and the bytes of the files below it.
struct Expected {
    std::set<QString> names;
    std::uint64_t bytes = 0;
};

std::uint64_t filesBelow(const fs::path& folder) {
    std::uint64_t bytes = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            bytes += item.file_size();
        }
    }
    return bytes;
}

// Compares a folder's rows with the folder on disk, down the whole tree; empty folders exist
// only where the archive stores folder entries.
void compareWithDisk(const gui::CatalogueModel& model, const QModelIndex& folder, const fs::path& disk,
                     bool keepsEmptyFolders) {
    std::set<QString> expected;
    for (const auto& item : fs::directory_iterator(disk)) {
        if (item.is_directory() && !keepsEmptyFolders && filesBelow(item.path()) == 0) {
            continue;
        }
        expected.insert(QString::fromStdString(item.path().filename().string()));
    }
    const QStringList shown = rowNames(model, folder);
    QCOMPARE(std::set<QString>(shown.begin(), shown.end()), expected);
    QCOMPARE(shown.size(), static_cast<qsizetype>(expected.size()));
    for (int row = 0; row < model.rowCount(folder); ++row) {
        const QModelIndex index = model.index(row, 0, folder);
        const FileInfo* entry = model.entry(index);
        QVERIFY(!entry->isParentEntry);
        const fs::path below = disk / index.data().toString().toStdString();
        if (entry->isDir) {
            QCOMPARE(entry->size, filesBelow(below));  // the folder's size sums what it holds
            compareWithDisk(model, index, below, keepsEmptyFolders);
            if (QTest::currentTestFailed()) {
                return;
            }
        } else {
            QCOMPARE(entry->size, static_cast<std::uint64_t>(fs::file_size(below)));
        }
    }
}

}  // namespace

class ModelTest : public QObject {
    Q_OBJECT
    fixtures::TempDir dir;

private slots:
    void initTestCase() {
        gui_test::makeTree(dir / "src");
        gui_test::sevenZipArchive(dir / "tree.7z", {"top"}, dir / "src");
        // -D: no folder entries, so the catalogue makes the folders up from the paths.
        const fixtures::CommandResult zipped =
            fixtures::run({"zip", "-q", "-r", "-D", (dir / "implicit.zip").string(), "top"}, dir / "src");
        QCOMPARE(zipped.status, 0);
    }

    void rowsMatchTheArchivedTree_data() {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<bool>("keepsEmptyFolders");
        QTest::newRow("7z with folder entries") << "tree.7z" << true;
        QTest::newRow("zip without folder entries") << "implicit.zip" << false;
    }

    void rowsMatchTheArchivedTree() {
        QFETCH(QString, archive);
        QFETCH(bool, keepsEmptyFolders);
        std::unique_ptr<CFileManger> catalogue = readCatalogue(dir / archive.toStdString());
        // A host's list view asked for the parent entry of a folder: it is no row of the tree.
        std::vector<FileInfo*> top;
        catalogue->find(L"\\", CFileManger::FindByFolder, false, &top);
        QCOMPARE(top.size(), std::size_t{1});
        QVERIFY(catalogue->GetFileParent(top.front())->isParentEntry);

        gui::CatalogueModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatalogue(std::move(catalogue));
        QCOMPARE(rowNames(model, {}), QStringList{"top"});
        QCOMPARE(model.entry(model.index(0, 0))->size, gui_test::treeBytes);
        compareWithDisk(model, model.index(0, 0), dir / "src/top", keepsEmptyFolders);
    }

    // A "\\" of a name made on Unix shows as the character it is; a stream that stores no time
    // shows none.
    void namesAndTimesShowAsStored() {
        fixtures::writeFile(dir / "unix" / "a\\b.txt", "x\n");
        QCOMPARE(
            fixtures::run({"tar", "--no-unquote", "-cf", (dir / "unix.tar").string(), "a\\b.txt"}, dir / "unix").status,
            0);
        gui::CatalogueModel names;
        names.setCatalogue(readCatalogue(dir / "unix.tar"));
        QCOMPARE(rowNames(names, {}), QStringList{"a\\b.txt"});

        fixtures::writeFile(dir / "plain.txt", "plain\n");
        QCOMPARE(fixtures::run({"sh", "-c", "gzip -n -c plain.txt > plain.gz"}, dir.path()).status, 0);
        gui::CatalogueModel times;
        times.setCatalogue(readCatalogue(dir / "plain.gz"));
        QCOMPARE(times.rowCount({}), 1);
        QCOMPARE(times.index(0, gui::CatalogueModel::Modified).data().toString(), QString());
    }

    void sortsByEveryColumnFoldersFirst_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("expected");
        const int up = Qt::AscendingOrder;
        const int down = Qt::DescendingOrder;
        // Names compare without case first: deep.bin before Zed.txt.
        QTest::newRow("name up") << int(gui::CatalogueModel::Name) << up << "top/a/b"
                                 << QStringList{"deep.bin", "Zed.txt"};
        QTest::newRow("name down") << int(gui::CatalogueModel::Name) << down << "top/a/b"
                                   << QStringList{"Zed.txt", "deep.bin"};
        QTest::newRow("size up") << int(gui::CatalogueModel::Size) << up << "top/a"
                                 << QStringList{"b", "one.txt", "two.txt"};
        QTest::newRow("size down") << int(gui::CatalogueModel::Size) << down << "top/a"
                                   << QStringList{"b", "two.txt", "one.txt"};
        QTest::newRow("folder sizes") << int(gui::CatalogueModel::Size) << up << "top"
                                      << QStringList{"empty", "a", "c.txt"};
        QTest::newRow("encrypted, ties by name")
            << int(gui::CatalogueModel::Encrypted) << up << "top" << QStringList{"a", "empty", "c.txt"};
    }

    void sortsByEveryColumnFoldersFirst() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, folder);
        QFETCH(QStringList, expected);
        gui::CatalogueModel model;
        model.setCatalogue(readCatalogue(dir / "tree.7z"));
        // A row kept across the sort (the view's current or expanded one) follows its entry.
        const QPersistentModelIndex kept = find(model, "top/a/two.txt");
        QVERIFY(kept.isValid());
        model.sort(column, static_cast<Qt::SortOrder>(order));
        QCOMPARE(rowNames(model, find(model, folder)), expected);
        QCOMPARE(kept.data().toString(), QString("two.txt"));
        QCOMPARE(model.entry(kept), model.entry(find(model, "top/a/two.txt")));
    }

    // The filter keeps the matches and the folders on their way; an empty one shows all again.
    void theNameFilterNarrowsTheTree_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");  // every row, as folder/name, depth first
        QTest::newRow("substring, any case") << "ZE" << QStringList{"top", "top/a", "top/a/b", "top/a/b/Zed.txt"};
        QTest::newRow("wildcard on the whole name")
            << "*.txt"
            << QStringList{"top", "top/a", "top/a/b", "top/a/b/Zed.txt", "top/a/one.txt", "top/a/two.txt", "top/c.txt"};
        QTest::newRow("no match") << "nothing" << QStringList{};
    }

    void theNameFilterNarrowsTheTree() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        gui::CatalogueModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatalogue(readCatalogue(dir / "tree.7z"));
        model.setNameFilter(pattern);
        QStringList rows;
        std::function<void(const QModelIndex&, const QString&)> walk = [&](const QModelIndex& folder,
                                                                           const QString& path) {
            for (int row = 0; row < model.rowCount(folder); ++row) {
                const QModelIndex index = model.index(row, 0, folder);
                rows << path + index.data().toString();
                walk(index, rows.back() + "/");
            }
        };
        walk({}, {});
        QCOMPARE(rows, shown);
        model.setNameFilter({});
        QCOMPARE(rowNames(model, find(model, "top")), (QStringList{"a", "empty", "c.txt"}));
    }

    void indexOfReachesDeepEntries() {
        gui::CatalogueModel model;
        model.setCatalogue(readCatalogue(dir / "tree.7z"));
        std::vector<FileInfo*> found;
        model.catalogue()->find(L"Zed.txt", CFileManger::FindByName, false, &found);
        QCOMPARE(found.size(), std::size_t{1});
        const QModelIndex index = model.indexOf(found.front());
        QCOMPARE(model.entry(index), found.front());
        QCOMPARE(index.parent().data().toString(), QString("b"));
        QCOMPARE(index.parent().parent().parent().data().toString(), QString("top"));
    }
};

GUI_TEST_MAIN(ModelTest)
#include "model_test.moc"
