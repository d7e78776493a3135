/*
 * Checks what opening a saved album does when some of its media files are gone, moved or changed.
 * SavedAlbum writes a real album file in a temporary folder from copied sample photos, a song and
 * its lyrics. Each test then deletes, moves or edits those files and opens the album through
 * AlbumWindow, whose open runs the OpenAlbum command while a modal answerer clicks buttons in the
 * missing-files window. The checks read the window's list, the recorded messages and folder
 * questions, the opened model, the thumbnails on disk and the album file itself.
 */
#include "audio/binding.h"
#include "audio/lyrics_import.h"
#include "audio/music_import.h"
#include "core/album_document.h"
#include "core/album_file.h"
#include "core/progress.h"
#include "core/workspace.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/modal_answer.h"
#include "tests/ui/support/recording_dialogs.h"
#include "ui/shell/main_window.h"
#include "ui/shell/missing_files_window.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// The target's folder is created first because QFile::copy makes none. A failed ASSERT here
// returns only from this helper, so the calling test goes on.
void copyInto(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
}

// A main window over an album as start-up leaves it, answered by recording dialogs.
struct AlbumWindow {
    AlbumWindow() : window(document, tree.workspace(), dialogs, *random)
    {
        AlbumModel album;
        startUp(album, tree.workspace());
        document.startFrom(album);
    }
    // Opens `path` as 打开相册 does, answering the missing-files window with `answer`; false
    // when no such window asked (it comes before the progress window of the working files).
    bool open(const QString& path, const std::function<void(MissingFilesWindow&)>& answer = {})
    {
        // The recording open dialog answers with this path when the command asks for a file.
        dialogs.files = {path};
        bool asked = false;
        // The first callback sees each modal dialog shown while the second runs the command. Only
        // a MissingFilesWindow sets asked and reaches answer, so answer must be given whenever
        // that window can appear; calling an empty std::function throws.
        test::answeringModal(
            [&](QDialog& shown) {
                if (auto* missing = qobject_cast<MissingFilesWindow*>(&shown)) {
                    asked = true;
                    answer(*missing);
                }
            },
            [&] { window.runCommand(Command::OpenAlbum); });
        return asked;
    }
    qsizetype photoThumbnails() const
    {
        // Counts thumbnail files matching the pattern in the workspace's photo thumbnail folder,
        // which the tests compare with the number of photos opened.
        return QDir(tree.path(paths::photoThumbnails)).entryList({QStringLiteral("tp_slt_1_*")}, QDir::Files).size();
    }

    // Declaration order builds tree, dialogs, random and document before window, which takes them
    // by reference.
    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    test::RecordingDialogs dialogs;
    std::unique_ptr<RandomSource> random = seededRandomSource(5);
    AlbumDocument document;
    MainWindow window;
};

// Joins column 0 and column 3 of each top-level row, for example landscape_spring_hills.jpg|找不到.
QStringList names(const QTreeWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(0) + QLatin1Char('|') + list.topLevelItem(i)->text(3);
    return out;
}

void click(MissingFilesWindow& window, const char* button)
{
    // Looks the button up by object name; a missing one fails and returns before any click.
    auto* found = window.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

// Three photos (one template each), a song and its lyrics, saved as an album in `folder`/album
// with the media in `folder`/media.
struct SavedAlbum {
    // The model is built through a separate AlbumWindow with its own workspace, imported in one
    // document change and written to path(). saved keeps a copy of that model after maker is
    // destroyed.
    explicit SavedAlbum(const QString& where) : folder(where)
    {
        const QStringList samples{QStringLiteral("landscape_mountain_lake.jpg"), QStringLiteral("landscape_spring_hills.jpg"),
                                  QStringLiteral("landscape_sunset_sea.jpg")};
        QStringList photos;
        for (const QString& name : samples) {
            copyInto(test::builtPath(QStringLiteral("smxcwjj/samples/") + name), media(name));
            photos << media(name);
        }
        copyInto(test::builtPath(QStringLiteral("yinyuegeci/甜蜜蜜.mp3")), media(QStringLiteral("甜蜜蜜.mp3")));
        copyInto(test::builtPath(QStringLiteral("yinyuegeci/甜蜜蜜.lrc")), media(QStringLiteral("甜蜜蜜.lrc")));
        AlbumWindow maker;
        maker.document.change(QStringLiteral("添加"), [&](AlbumModel& album) {
            // Each import reports how many files it took: three photos, one song and one lyrics
            // file.
            EXPECT_EQ(importPhotos(album, maker.tree.workspace(), photos, noProgress(), *maker.random).added, 3);
            EXPECT_EQ(importMusic(album, maker.tree.workspace(), {media(QStringLiteral("甜蜜蜜.mp3"))}).added, 1);
            EXPECT_EQ(importLyrics(album, maker.tree.workspace(), {media(QStringLiteral("甜蜜蜜.lrc"))}).added, 1);
        });
        // The lyrics at row 0 must come out bound to a song, so that later tests can see the
        // binding dropped once the song is missing.
        EXPECT_TRUE(boundSongRow(maker.document.album(), 0).has_value());
        EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/album")));
        EXPECT_TRUE(writeAlbumFile(maker.document.album(), path()).ok());
        saved = maker.document.album();
    }
    QString media(const QString& name) const { return folder + QStringLiteral("/media/") + name; }
    QString path() const { return folder + QStringLiteral("/album/旅行.xcalbum"); }

    QString folder;
    AlbumModel saved;
};

TEST(MissingFilesWindow, FindsMovedFilesAndSkipsTheRest)
{
    QTemporaryDir dir;
    SavedAlbum saved(dir.path());
    const QString search = dir.filePath(QStringLiteral("search"));
    // The first photo is deleted; a different picture of its name waits in the search folder.
    // The second moved deeper below it; the song is gone.
    QFile::remove(saved.media(QStringLiteral("landscape_mountain_lake.jpg")));
    // The copy is a different picture under the deleted photo's name, so a search that matched
    // names alone would take it.
    copyInto(saved.media(QStringLiteral("landscape_sunset_sea.jpg")), search + QStringLiteral("/landscape_mountain_lake.jpg"));
    const QString moved = search + QStringLiteral("/2024/春/landscape_spring_hills.jpg");
    copyInto(saved.media(QStringLiteral("landscape_spring_hills.jpg")), moved);
    QFile::remove(saved.media(QStringLiteral("landscape_spring_hills.jpg")));
    QFile::remove(saved.media(QStringLiteral("甜蜜蜜.mp3")));

    AlbumWindow w;
    // The snapshot lets the cancelled opening be shown to change no part of the album.
    const AlbumModel before = w.document.album();
    // 取消 leaves the album on screen.
    EXPECT_TRUE(w.open(saved.path(), [&](MissingFilesWindow& window) {
        EXPECT_EQ(names(*window.list()), (QStringList{QStringLiteral("landscape_mountain_lake.jpg|找不到"),
                                                      QStringLiteral("landscape_spring_hills.jpg|找不到"),
                                                      QStringLiteral("甜蜜蜜.mp3|找不到")}));
        click(window, "Button_quxiao");
    }));
    EXPECT_EQ(differingParts(before, w.document.album()), AlbumParts{});
    EXPECT_TRUE(w.document.filePath().isEmpty());

    // 查找… finds the moved photo, not the same-named other one; 跳过 opens without the rest.
    w.dialogs.folder = search;
    EXPECT_TRUE(w.open(saved.path(), [&](MissingFilesWindow& window) {
        click(window, "Button_chazhao");
        EXPECT_EQ(names(*window.list()),
                  (QStringList{QStringLiteral("landscape_mountain_lake.jpg|找不到"), QStringLiteral("甜蜜蜜.mp3|找不到")}));
        EXPECT_TRUE(window.isVisible());
        click(window, "Button_tiaoguo");
    }));
    // The message lists each skipped file by kind, in album order.
    EXPECT_EQ(w.dialogs.folderQuestions, 1);
    EXPECT_EQ(w.dialogs.messages, QStringList{QStringLiteral("已略去：相片 landscape_mountain_lake.jpg、音乐 甜蜜蜜.mp3")});
    const AlbumModel& opened = w.document.album();
    ASSERT_EQ(opened.photos.count(), 2);
    // The moved photo keeps its place ahead of the sunset photo; it is now first because the
    // mountain photo was dropped.
    EXPECT_EQ(opened.photos[0].path, moved);
    EXPECT_EQ(opened.photos[1].path, saved.media(QStringLiteral("landscape_sunset_sea.jpg")));
    // The groups were fitted again as a deletion leaves them: numbered 1 … K with the counter K.
    QSet<QString> groups;
    for (const PhotoRecord& row : opened.photos)
        groups.insert(row.templateFolder);
    EXPECT_EQ(groups, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(opened.settings.templateCounter, QStringLiteral("2"));
    // Only the two opened photos have thumbnails in the working folder.
    EXPECT_EQ(w.photoThumbnails(), 2);
    EXPECT_TRUE(opened.music.isEmpty());
    ASSERT_EQ(opened.lyrics.count(), 1);
    // The lyrics stay but lose their binding, since the bound song was skipped.
    EXPECT_FALSE(boundSongRow(opened, 0).has_value());
    // The album differs from its file, which is as it was until saved.
    EXPECT_TRUE(w.document.isModified());
    EXPECT_EQ(w.document.filePath(), saved.path());
    // Reading the file again shows it still holds all three photos.
    const Result<AlbumModel> file = readAlbumFile(saved.path());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.value().photos.count(), 3);
}

TEST(MissingFilesWindow, EverythingFoundOpensTheAlbum)
{
    QTemporaryDir dir;
    SavedAlbum saved(dir.path());
    const QString search = dir.filePath(QStringLiteral("search"));
    const QString moved = search + QStringLiteral("/landscape_sunset_sea.jpg");
    copyInto(saved.media(QStringLiteral("landscape_sunset_sea.jpg")), moved);
    QFile::remove(saved.media(QStringLiteral("landscape_sunset_sea.jpg")));

    AlbumWindow w;
    w.dialogs.folder = search;
    // When the search finds every missing file, the album opens with no message and its path
    // points to the found copy. It counts as modified because that path differs from the file.
    EXPECT_TRUE(w.open(saved.path(), [&](MissingFilesWindow& window) { click(window, "Button_chazhao"); }));
    EXPECT_EQ(w.dialogs.messages, QStringList{});
    ASSERT_EQ(w.document.album().photos.count(), 3);
    EXPECT_EQ(w.document.album().photos[2].path, moved);
    EXPECT_EQ(w.photoThumbnails(), 3);
    EXPECT_TRUE(w.document.isModified());
}

TEST(MissingFilesWindow, AlbumMovedWithItsMediaOpensWithoutAQuestionAndNotesChangedFiles)
{
    QTemporaryDir dir;
    { SavedAlbum saved(dir.filePath(QStringLiteral("before"))); }
    // The braces have already ended SavedAlbum and its maker's window before the folder is
    // renamed.
    ASSERT_TRUE(QDir().rename(dir.filePath(QStringLiteral("before")), dir.filePath(QStringLiteral("after"))));
    const QString after = dir.filePath(QStringLiteral("after"));
    // Edited in another program: the JPEG keeps decoding with bytes after its end.
    QFile edited(after + QStringLiteral("/media/landscape_sunset_sea.jpg"));
    // Appending changes the file's contents without moving it, so only the changed-files note
    // should follow, not the missing-files window.
    ASSERT_TRUE(edited.open(QIODevice::Append));
    edited.write("trailing bytes");
    edited.close();

    AlbumWindow w;
    EXPECT_FALSE(w.open(after + QStringLiteral("/album/旅行.xcalbum")));
    ASSERT_EQ(w.dialogs.messages.size(), 1);
    EXPECT_TRUE(w.dialogs.messages.first().contains(QStringLiteral("已在别处修改")));
    EXPECT_TRUE(w.dialogs.messages.first().contains(QStringLiteral("相片 landscape_sunset_sea.jpg")));
    ASSERT_EQ(w.document.album().photos.count(), 3);
    EXPECT_EQ(w.document.album().photos[2].path, after + QStringLiteral("/media/landscape_sunset_sea.jpg"));
    // Despite the new folder and the edited photo, the document opens unmodified.
    EXPECT_FALSE(w.document.isModified());
}

}  // namespace
}  // namespace xc::ui
