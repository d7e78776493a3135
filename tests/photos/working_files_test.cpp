#include "photos/working_files.h"

#include "audio/board_thumbnails.h"
#include "core/album_document.h"
#include "core/file_ops.h"
#include "photos/board_order.h"
#include "photos/photo_crop.h"
#include "photos/photo_deletion.h"
#include "photos/template_change.h"
#include "tests/photos/photo_fixtures.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace xc;
using namespace xc::test;

namespace {

// The working files the tables name: board thumbnails and tiles, the template work area (its
// scratch bitmaps are no file of any row).
QMap<QString, QByteArray> workingFiles(const TestTree& tree)
{
    QMap<QString, QByteArray> files;
    for (const QString& folder : {paths::thumbnailRoot, paths::templateWorkArea}) {
        const QMap<QString, QByteArray> part = snapshot(tree.path(folder));
        for (auto it = part.cbegin(); it != part.cend(); ++it) {
            if (QFileInfo(tree.path(folder + it.key())).isFile() && !it.key().startsWith(QStringLiteral("t_p_1.")))
                files.insert(folder + it.key(), it.value());
        }
    }
    return files;
}

QStringList names(const QMap<QString, QByteArray>& files) { return files.keys(); }

const TemplateRecord& templateNamed(const AlbumModel& model, const QString& stem)
{
    for (const TemplateRecord& t : model.catalogue) {
        if (QFileInfo(t.package).completeBaseName() == stem)
            return t;
    }
    ADD_FAILURE() << "no template " << stem.toStdString();
    return model.catalogue[0];
}

// L2 cropped to its green quadrant, then L1 given the three-slot template (it takes L2 and L3
// along), and one song on the music board.
void editAlbum(FiveLandscapeAlbum& album)
{
    const Workspace& workspace = album.tree.workspace();
    ASSERT_TRUE(setPhotoCrops(album.model, workspace, {{1, PhotoCrop{QRect(200, 0, 200, 150), 0}}}).ok());
    ScriptedRandom none({});
    ASSERT_TRUE(changeTemplate(album.model, workspace, 0, templateNamed(album.model, "c3"), none).ok());
    ASSERT_EQ(album.model.photos[1].templateFolder, QStringLiteral("1"));
    MusicRecord song;
    song.name = QStringLiteral("春天");
    album.model.music.append(song);
    ASSERT_TRUE(saveBoardTile(workspace, album.model.settings, AudioBoard::Music, 1, song.name).ok());
}

// An opened album (or a working folder that lost its files) gets every file again, equal to the
// ones the import, the crop and the template change made; files no row names go, the user's
// photos and the shipped data stay as they are.
TEST(WorkingFiles, ARemakeFromTheTablesGivesTheSameFilesAndNothingElse)
{
    FiveLandscapeAlbum album;
    editAlbum(album);
    const Workspace& workspace = album.tree.workspace();
    const QMap<QString, QByteArray> made = workingFiles(album.tree);
    ASSERT_TRUE(made.contains(paths::templateWorkArea + QStringLiteral("tp_wjj_1/picture_3.rar")));
    const QMap<QString, QByteArray> photos = snapshot(album.photoDir.path());
    const QMap<QString, QByteArray> shipped = snapshot(album.tree.path(QStringLiteral("smxcwjj/wj_0_or_2")));

    deleteTree(workspace, album.tree.path(paths::thumbnailRoot));
    deleteTree(workspace, album.tree.path(paths::templateRoot));
    album.tree.writeFile(paths::photoThumbnails + QStringLiteral("tp_slt_1_9.bmp"), "stale");
    album.tree.writeFile(paths::musicThumbnails + QStringLiteral("tp_slt_2_2.bmp"), "stale");
    album.tree.writeFile(paths::templateWorkArea + QStringLiteral("tp_wjj_7/picture_1.rar"), "stale");
    const Status remade = remakeWorkingFiles(album.model, workspace, noProgress());
    ASSERT_TRUE(remade.ok()) << remade.error().toStdString();

    const QMap<QString, QByteArray> again = workingFiles(album.tree);
    EXPECT_EQ(names(again), names(made));
    for (auto it = made.cbegin(); it != made.cend(); ++it)
        EXPECT_TRUE(again.value(it.key()) == it.value()) << it.key().toStdString();
    EXPECT_EQ(snapshot(album.photoDir.path()), photos);
    EXPECT_EQ(snapshot(album.tree.path(QStringLiteral("smxcwjj/wj_0_or_2"))), shipped);

    // Files that are there are taken as right: a second remake writes nothing.
    album.tree.writeFile(paths::photoThumbnails + QStringLiteral("tp_slt_1_1.bmp"), "kept");
    ASSERT_TRUE(remakeWorkingFiles(album.model, workspace, noProgress()).ok());
    EXPECT_EQ(readFile(album.thumbnail(1)), QByteArray("kept"));
}

// A missing photo file is named in the failure; every other file is still made.
TEST(WorkingFiles, APhotoFileGoneFailsWithItsNameAndTheRestIsMade)
{
    FiveLandscapeAlbum album;
    const Workspace& workspace = album.tree.workspace();
    ASSERT_TRUE(QFile::remove(album.paths[3]));
    deleteTree(workspace, album.tree.path(paths::thumbnailRoot));
    deleteTree(workspace, album.tree.path(paths::templateRoot));
    const Status remade = remakeWorkingFiles(album.model, workspace, noProgress());
    EXPECT_FALSE(remade.ok());
    EXPECT_TRUE(remade.error().contains(QStringLiteral("L4.jpg"))) << remade.error().toStdString();
    EXPECT_TRUE(QFileInfo::exists(album.thumbnail(5)));
    EXPECT_FALSE(QFileInfo::exists(album.thumbnail(4)));
    EXPECT_TRUE(QFileInfo::exists(album.instanceFile("2", "picture_2.rar")));
}

// Undo brings back the files of the rows it restores, equal to the originals; redo takes them
// away again; the first do is the operation's own.
TEST(WorkingFiles, UndoAndRedoOfADocumentStepBringTheFilesAlong)
{
    FiveLandscapeAlbum album;
    editAlbum(album);
    const Workspace& workspace = album.tree.workspace();
    ScriptedRandom none({});
    const struct {
        const char* name;
        std::function<void(AlbumModel&)> edit;
    } actions[] = {
        {"相片剪裁", [&](AlbumModel& a) { ASSERT_TRUE(setPhotoCrops(a, workspace, {{3, PhotoCrop{QRect(0, 0, 192, 108), 0}}}).ok()); }},
        {"更换模板", [&](AlbumModel& a) { ASSERT_TRUE(changeTemplate(a, workspace, 3, templateNamed(a, "b2"), none).ok()); }},
        {"交换相片", [&](AlbumModel& a) { exchangePhotos(a, workspace, 0, 4); }},
        {"删除 L4", [&](AlbumModel& a) { ASSERT_EQ(deletePhoto(a, workspace, 3), DeletionOutcome::Deleted); }},
        {"删除 L1 后重填", [&](AlbumModel& a) { ASSERT_TRUE(refillWithAlbumPhoto(a, workspace, 0, 4).ok()); }},
        {"全删", [&](AlbumModel& a) { ASSERT_TRUE(deleteAllPhotos(a, workspace).ok()); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        AlbumDocument document;
        document.startFrom(album.model);
        QStringList failures;
        followWorkingFiles(document, workspace, [&](const Status& s) { failures << s.error(); });
        const QMap<QString, QByteArray> before = workingFiles(album.tree);

        document.change(QString::fromUtf8(action.name), action.edit);
        const QMap<QString, QByteArray> after = workingFiles(album.tree);
        ASSERT_NE(after, before);

        document.undoStack().undo();
        EXPECT_EQ(names(workingFiles(album.tree)), names(before));
        EXPECT_TRUE(workingFiles(album.tree) == before);
        document.undoStack().redo();
        EXPECT_EQ(names(workingFiles(album.tree)), names(after));
        EXPECT_TRUE(workingFiles(album.tree) == after);
        document.undoStack().undo();
        EXPECT_TRUE(workingFiles(album.tree) == before);
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }
}

}  // namespace
