#include "core/album_document.h"
#include "core/album_file.h"
#include "core/progress.h"
#include "core/workspace.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "templates/startup.h"
#include "tests/photos/photo_fixtures.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/shell/album_file_commands.h"
#include "ui/shell/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// A main window over an album as start-up leaves it, answered by recording dialogs.
struct AlbumWindow {
    AlbumWindow() : window(document, tree.workspace(), dialogs, *random)
    {
        AlbumModel album;
        startUp(album, tree.workspace());
        document.startFrom(album);
    }
    // Two sample photos added as the user adds them: one unsaved step.
    void addPhotos(int firstSample = 0)
    {
        const QDir samples(test::builtPath(QStringLiteral("smxcwjj/samples")));
        QStringList photos;
        for (const QString& name : samples.entryList({QStringLiteral("*.jpg")}, QDir::Files).mid(firstSample, 2))
            photos << samples.filePath(name);
        document.change(QStringLiteral("添加相片"), [&](AlbumModel& album) {
            EXPECT_EQ(importPhotos(album, tree.workspace(), photos, noProgress(), *random).added, 2);
        });
    }
    qsizetype photoThumbnails() const
    {
        return QDir(tree.path(paths::photoThumbnails)).entryList({QStringLiteral("tp_slt_1_*")}, QDir::Files).size();
    }
    QString scratch(const QString& name) const { return tree.path(QStringLiteral("saved/") + name); }
    // Runs a command that asks for a file to write, answered with `name` in the scratch folder.
    void runInto(Command command, const QString& name)
    {
        ASSERT_TRUE(QDir().mkpath(scratch(QString())));
        dialogs.saveName = scratch(name);
        window.runCommand(command);
    }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    test::RecordingDialogs dialogs;
    std::unique_ptr<RandomSource> random = seededRandomSource(3);
    AlbumDocument document;
    MainWindow window;
};

TEST(AlbumFileCommands, SavedAlbumOpensEqualInAFreshWindow)
{
    AlbumWindow first;
    first.addPhotos();
    first.runInto(Command::SaveAlbum, QStringLiteral("旅行"));  // the suffix is added
    EXPECT_EQ(first.dialogs.messages, QStringList{});
    EXPECT_FALSE(first.document.isModified());
    const QString path = first.scratch(QStringLiteral("旅行.xcalbum"));
    EXPECT_EQ(first.document.filePath(), path);
    EXPECT_EQ(first.window.titleText(), QStringLiteral("相册工坊 - 旅行"));

    // The second window shows other photos first: their working files must not pass for the
    // opened album's.
    AlbumWindow second;
    second.addPhotos(3);
    second.dialogs.saveChoice = SaveChoice::Discard;
    second.dialogs.files = {path};
    second.window.runCommand(Command::OpenAlbum);
    EXPECT_EQ(second.dialogs.messages, QStringList{});
    // Everything the file keeps came back: the rows as they were, each template taken from this
    // run's own installed packages (each window has a data folder of its own), and saving again
    // keeps them. The template lists and the run's counters are each window's own.
    const auto byPackageName = [](PhotoTable photos) {
        for (PhotoRecord& row : photos)
            row.templatePackage = QFileInfo(row.templatePackage).fileName();
        return photos;
    };
    const AlbumModel& opened = second.document.album();
    EXPECT_EQ(byPackageName(opened.photos), byPackageName(first.document.album().photos));
    for (const PhotoRecord& row : opened.photos)
        EXPECT_TRUE(opened.scanMovies.contains(row.templatePackage)) << row.templatePackage.toStdString();
    second.window.runCommand(Command::SaveAlbum);
    const Result<AlbumModel> reread = readAlbumFile(path);
    ASSERT_TRUE(reread.ok()) << reread.error().toStdString();
    EXPECT_EQ(reread.value().photos, opened.photos);
    EXPECT_FALSE(second.document.isModified());
    EXPECT_EQ(second.document.filePath(), path);
    // The opened album's photo thumbnails were made in the second window's own working folders.
    EXPECT_EQ(test::snapshot(second.tree.path(paths::photoThumbnails)), test::snapshot(first.tree.path(paths::photoThumbnails)));
}

// Saved and opened albums come first in 最近打开的相册; one gone since is told and forgotten.
TEST(AlbumFileCommands, RecentAlbumsFollowSavesAndOpens)
{
    AlbumWindow w;
    w.addPhotos();
    w.runInto(Command::SaveAlbum, QStringLiteral("婚礼"));
    const QString path = w.scratch(QStringLiteral("婚礼.xcalbum"));
    EXPECT_EQ(w.window.albumFiles().recentAlbums().value(0), path);

    w.window.runCommand(Command::NewAlbum);
    EXPECT_TRUE(w.document.album().photos.isEmpty());
    w.window.albumFiles().openRecent(path);
    EXPECT_EQ(w.document.filePath(), path);
    EXPECT_EQ(w.document.album().photos.count(), 2);

    ASSERT_TRUE(QFile::remove(path));
    w.window.runCommand(Command::NewAlbum);
    w.window.albumFiles().openRecent(path);
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages[0].contains(QStringLiteral("已不在原来的位置")));
    EXPECT_FALSE(w.window.albumFiles().recentAlbums().contains(path));
    EXPECT_TRUE(w.document.filePath().isEmpty());
}

TEST(AlbumFileCommands, PackedAlbumOpensInAnotherWindowFromItsOwnFolder)
{
    AlbumWindow first;
    first.addPhotos();
    first.runInto(Command::PackAlbum, QStringLiteral("旅行"));  // the suffix is added
    const QString package = first.scratch(QStringLiteral("旅行.xcpack"));
    ASSERT_EQ(first.dialogs.messages.size(), 1);
    EXPECT_TRUE(first.dialogs.messages[0].contains(QStringLiteral("已打包"))) << first.dialogs.messages[0].toStdString();
    EXPECT_TRUE(first.dialogs.messages[0].contains(package));
    EXPECT_EQ(first.dialogs.saveFilters, QStringList{albumPackageFilter});
    EXPECT_TRUE(first.document.isModified());  // packing is not saving

    AlbumWindow second;
    second.dialogs.files = {package};
    second.dialogs.targetFolder = second.scratch(QStringLiteral("解包"));
    second.window.runCommand(Command::OpenAlbum);
    EXPECT_EQ(second.dialogs.openFilters, QStringList{albumOpenFilter});
    EXPECT_EQ(second.dialogs.targetFolderPresets, QStringList{first.scratch(QStringLiteral("旅行"))});  // beside the package
    EXPECT_EQ(second.dialogs.messages, QStringList{});
    EXPECT_EQ(second.document.filePath(), second.scratch(QStringLiteral("解包/旅行.xcalbum")));
    const auto withoutFiles = [](PhotoTable photos) {
        for (PhotoRecord& row : photos) {
            row.path = QFileInfo(row.path).fileName();
            row.templatePackage = QFileInfo(row.templatePackage).fileName();
        }
        return photos;
    };
    const PhotoTable& opened = second.document.album().photos;
    EXPECT_EQ(withoutFiles(opened), withoutFiles(first.document.album().photos));
    for (qsizetype i = 0; i < opened.count(); ++i) {
        EXPECT_TRUE(opened[i].path.startsWith(second.scratch(QStringLiteral("解包/photos/")))) << opened[i].path.toStdString();
        EXPECT_EQ(test::readFile(opened[i].path), test::readFile(first.document.album().photos[i].path));
    }
    EXPECT_EQ(second.photoThumbnails(), 2);

    // Dropped on the window into the same folder: the first copy stays and the user is told
    // where the second went.
    second.window.addFiles({package});
    ASSERT_EQ(second.dialogs.messages.size(), 1);
    EXPECT_TRUE(second.dialogs.messages[0].contains(second.scratch(QStringLiteral("解包/旅行")))) << second.dialogs.messages[0].toStdString();
    EXPECT_EQ(second.document.filePath(), second.scratch(QStringLiteral("解包/旅行/旅行.xcalbum")));
}

TEST(AlbumFileCommands, FailedSaveTellsAndStaysUnsaved)
{
    AlbumWindow w;
    w.addPhotos();
    ASSERT_TRUE(test::writeFile(w.scratch(QStringLiteral("file")), QByteArray()));
    // A folder that is a file cannot take the album, whoever runs the test.
    w.runInto(Command::SaveAlbumAs, QStringLiteral("file/相册.xcalbum"));
    EXPECT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.document.isModified());
    EXPECT_TRUE(w.document.filePath().isEmpty());
    EXPECT_EQ(w.window.titleText(), QStringLiteral("相册工坊 - 未命名相册 *"));
}

TEST(AlbumFileCommands, UnreadableFileLeavesTheAlbumOnScreen)
{
    AlbumWindow w;
    w.addPhotos();
    const AlbumModel before = w.document.album();
    const QString bad = w.scratch(QStringLiteral("坏.xcalbum"));
    ASSERT_TRUE(test::writeFile(bad, "{ not an album"));
    w.dialogs.saveChoice = SaveChoice::Discard;
    w.window.addFiles({bad});  // as if dropped on the window
    EXPECT_EQ(w.dialogs.saveQuestions, 1);
    EXPECT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_EQ(differingParts(before, w.document.album()), AlbumParts{});
    EXPECT_TRUE(w.document.isModified());
}

TEST(AlbumFileCommands, TitleMarkFollowsUnsavedChanges)
{
    AlbumWindow w;
    EXPECT_EQ(w.window.titleText(), QStringLiteral("相册工坊 - 未命名相册"));
    w.addPhotos();
    EXPECT_EQ(w.window.titleText(), QStringLiteral("相册工坊 - 未命名相册 *"));
    w.document.undoStack().undo();
    EXPECT_EQ(w.window.titleText(), QStringLiteral("相册工坊 - 未命名相册"));
}

TEST(AlbumFileCommands, NewAlbumKeepsOnlyTheTemplates)
{
    AlbumWindow w;
    w.addPhotos();
    ASSERT_EQ(w.photoThumbnails(), 2);
    const AlbumModel before = w.document.album();
    w.dialogs.saveChoice = SaveChoice::Cancel;
    w.window.runCommand(Command::NewAlbum);
    EXPECT_EQ(differingParts(before, w.document.album()), AlbumParts{});

    w.dialogs.saveChoice = SaveChoice::Discard;
    w.window.runCommand(Command::NewAlbum);
    EXPECT_EQ(w.dialogs.saveQuestions, 2);
    EXPECT_TRUE(w.document.album().photos.isEmpty());
    EXPECT_EQ(w.document.album().settings.templateCounter, AlbumSettings().templateCounter);
    EXPECT_EQ(w.document.album().catalogue, before.catalogue);
    EXPECT_FALSE(w.document.isModified());
    // The working files of the photos left with them.
    EXPECT_EQ(w.photoThumbnails(), 0);
}

TEST(AlbumFileCommands, ExitWithUnsavedChangesAsksToSave)
{
    AlbumWindow w;
    w.addPhotos();
    bool finished = false;
    QObject::connect(&w.window, &MainWindow::exitFinished, [&] { finished = true; });
    w.dialogs.saveChoice = SaveChoice::Cancel;
    w.window.requestExit();
    QTest::qWait(50);
    EXPECT_FALSE(finished);
    EXPECT_EQ(w.dialogs.saveQuestions, 1);
    EXPECT_EQ(w.dialogs.confirmations, QStringList{});  // the question replaces the exit confirmation

    w.dialogs.saveChoice = SaveChoice::Discard;
    w.window.requestExit();
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 2000));
}

}  // namespace
}  // namespace xc::ui
