/*
 * Tests RenderLauncher, which leads the album from an AlbumDocument through the output-size
 * choice, the save dialog, an overwrite confirmation and, only when songs and karaoke are present,
 * the lyrics-type choice, before it opens the render window. RecordingRenderWindows records each
 * window opened as text such as "output DVD" or "render 假日", returns the OutputChoice that a test
 * sets, and renders only while renderForReal is true. RecordingDialogs supplies the save name and
 * confirm answer and records filters, confirmations and messages. The file also covers
 * RenderWindow's stop button, the undo steps made by the settings windows, and LyricsTypeWindow.
 */
#include "ui/render/render_launcher.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "core/progress.h"
#include "core/workspace.h"
#include "effects/album_length.h"
#include "photos/photo_import.h"
#include "photos/random_source.h"
#include "render/lyrics_type_choice.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/modal_answer.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/recording_render_windows.h"
#include "tests/ui/support/undo_steps.h"
#include "ui/render/render_window.h"
#include "ui/render/settings_windows.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// One sample photo in a copy of the built data tree: the smallest album with real templates.
struct OnePhotoAlbum {
    // launcher is declared last, so document, dialogs and windows are built before its constructor
    // takes them.
    OnePhotoAlbum() : launcher(document, tree.workspace(), dialogs, nullptr)
    {
        AlbumModel model;
        startUp(model, tree.workspace());
        // The fixed seed makes the template drawn for the single photo the same on every run.
        const std::unique_ptr<RandomSource> random = seededRandomSource(5);
        const Status imported = importPhotos(model, tree.workspace(), {test::builtPath(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"))},
                                             noProgress(), *random).status();
        EXPECT_TRUE(imported.ok()) << imported.error().toStdString();
        document.startFrom(model);
        // The windows are attached after construction, and the output answer defaults to 1920 ×
        // 1080 JPG until a test changes it.
        launcher.setWindows(windows);
        windows.output = OutputChoice{QSize(1920, 1080), QStringLiteral("JPG")};
    }

    QString out(const QString& name) const { return output.filePath(name); }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    // The QTemporaryDir and everything rendered into it are deleted along with the album.
    QTemporaryDir output;
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    test::RecordingRenderWindows windows;
    RenderLauncher launcher;
};

TEST(RenderLauncher, MakesTheAlbumUnderTheChosenNameWithItsExtension)
{
    OnePhotoAlbum album;
    // The name is given without an extension; the launcher adds .mpg, as the file checked below
    // shows.
    album.dialogs.saveName = album.out(QStringLiteral("假日"));
    album.launcher.makeVideo(kw::kindDvd);
    // The order matters: the output size is asked for before the render window opens, with no
    // lyrics-type window because the album has no songs.
    EXPECT_EQ(album.windows.opened, (QStringList{QStringLiteral("output DVD"), QStringLiteral("render 假日")}));
    EXPECT_EQ(album.dialogs.saveFilters, QStringList{QStringLiteral("DVD 格式相册|*.mpg")});
    EXPECT_TRUE(album.dialogs.messages.isEmpty()) << album.dialogs.messages.join(' ').toStdString();
    EXPECT_GT(QFileInfo(album.out(QStringLiteral("假日.mpg"))).size(), 0);
    EXPECT_EQ(album.windows.renderedKind, kw::kindDvd);
    EXPECT_FALSE(album.document.isModified());  // making an album only reads it
    // The render scratch folder must be empty once the render is finished.
    EXPECT_TRUE(QDir(album.tree.path(paths::renderScratch)).isEmpty());  // working files gone
}

TEST(RenderLauncher, AFailedRenderIsToldAndLeavesNoFile)
{
    OnePhotoAlbum album;
    QFile blocker(album.out(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Because a plain file takes the place of the parent folder, the render cannot write its
    // output.
    album.dialogs.saveName = album.out(QStringLiteral("not-a-folder/album"));  // a file stands where the folder should be
    album.launcher.makeVideo(kw::kindMp4);
    // Exactly one message is shown, and no half-written album is left under the chosen name.
    ASSERT_EQ(album.dialogs.messages.size(), 1);
    EXPECT_FALSE(album.dialogs.messages[0].isEmpty());
    EXPECT_FALSE(QFile::exists(album.out(QStringLiteral("not-a-folder/album.mp4"))));
    EXPECT_TRUE(QDir(album.tree.path(paths::renderScratch)).isEmpty());
}

TEST(RenderLauncher, StopsBeforeRenderingWhenTheUserSaysSo)
{
    OnePhotoAlbum album;
    album.windows.renderForReal = false;
    // Without an output choice the launcher stops at once, so the save dialog never opens and no
    // filter is recorded.
    album.windows.output.reset();  // the output-size window closed
    album.launcher.makeVideo(kw::kindVcd);
    EXPECT_EQ(album.windows.opened, QStringList{QStringLiteral("output VCD")});
    EXPECT_TRUE(album.dialogs.saveFilters.isEmpty());

    album.windows.output = OutputChoice{QSize(1280, 720), {}};
    album.windows.opened.clear();
    // An empty save name counts as a cancelled dialog: only the output window was opened, and
    // nothing was rendered.
    album.dialogs.saveName.clear();  // the save dialog cancelled
    album.launcher.makeVideo(kw::kindAvi);
    EXPECT_EQ(album.windows.opened, QStringList{QStringLiteral("output AVI")});

    QFile earlier(album.out(QStringLiteral("旅行.avi")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an album made earlier");
    earlier.close();
    album.windows.opened.clear();
    album.dialogs.saveName = album.out(QStringLiteral("旅行.avi"));  // the extension is not added twice
    album.dialogs.confirmAnswer = false;
    album.launcher.makeVideo(kw::kindAvi);
    // Refusing the overwrite confirmation stops the launch before the render window, and the
    // earlier file keeps its bytes.
    EXPECT_EQ(album.dialogs.confirmations.size(), 1);
    EXPECT_EQ(album.windows.opened, QStringList{QStringLiteral("output AVI")});
    EXPECT_EQ(test::readFile(album.out(QStringLiteral("旅行.avi"))), QByteArray("an album made earlier"));
}

TEST(RenderLauncher, AnImageSequenceNeedsANewFolder)
{
    OnePhotoAlbum album;
    album.windows.renderForReal = false;
    album.windows.output = OutputChoice{QSize(1920, 1080), QStringLiteral("BMP")};
    QDir().mkpath(album.out(QStringLiteral("已有")));
    album.dialogs.saveName = album.out(QStringLiteral("已有"));
    album.launcher.makeImageSequence();
    // An image sequence goes into a folder of that name, so an existing folder is refused with a
    // notice and nothing more opens.
    EXPECT_EQ(album.dialogs.messages, QStringList{QStringLiteral("输入的文件名存在, 请更换保存的文件名！")});
    // The filter names the format chosen in the output window and uses it, in capitals, as the
    // extension.
    EXPECT_EQ(album.dialogs.saveFilters, QStringList{QStringLiteral("生成 BMP 序列图片|*.BMP")});

    album.dialogs.messages.clear();
    album.dialogs.saveName = album.out(QStringLiteral("新相册"));
    album.launcher.makeImageSequence();
    EXPECT_TRUE(album.dialogs.messages.isEmpty());
    // The folder takes its name only when the render completes (not run here).
    EXPECT_FALSE(QDir(album.out(QStringLiteral("新相册"))).exists());
    EXPECT_EQ(album.windows.opened.last(), QStringLiteral("render 新相册"));
    EXPECT_EQ(album.windows.renderedKind, kw::kindImages);
}

TEST(RenderWindow, StopEndsTheRenderAndRemovesTheUnfinishedOutput)
{
    OnePhotoAlbum album;
    const QString output = album.out(QStringLiteral("stopped.mpg"));
    RenderWindow window(album.document.album(), album.tree.workspace(), RenderRequest{output, QSize(1920, 1080), lyricsType::both},
                        QStringLiteral("stopped"));
    // Were the render to finish before the stop, no file manager would answer here and the
    // notice saying so would wait for a click: the test fails instead of hanging.
    window.findChild<QCheckBox*>()->setChecked(false);
    QTimer poll;
    int pressedAt = -1;
    // Polls every 20 ms inside the modal loop that exec runs. Stop is clicked on the first tick on
    // which it is enabled, and pressedAt keeps it to that single click.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.stopButton()->isEnabled() && pressedAt < 0) {
            pressedAt = 1;
            QTest::mouseClick(window.stopButton(), Qt::LeftButton);
        }
    });
    poll.start(20);
    window.exec();
    EXPECT_EQ(pressedAt, 1);
    EXPECT_EQ(window.result().outcome, RenderOutcome::Stopped);
    // A stopped render removes its unfinished output as well as its working files.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_TRUE(QDir(album.tree.path(paths::renderScratch)).isEmpty());
}

// 其它设置 applies each choice at once as its own step; choosing again in the same group folds
// into that step. 相册时长 works on a copy whose choices reach the album as one step on leaving.
TEST(SettingsWindows, OtherSettingsStepsEachChoiceAndAlbumLengthStepsOnLeaving)
{
    AlbumDocument document;
    RenderWindows windows;
    const auto click = [](const QWidget& window, const QString& text) {
        for (QRadioButton* button : window.findChildren<QRadioButton*>())
            if (button->text() == text)
                button->click();
    };
    // answeringModal returns whether a modal window opened. Leaving 其它设置 without a click adds no
    // step.
    EXPECT_TRUE(test::answeringModal([](QDialog& window) { window.reject(); },
                                     [&] { windows.otherSettings(nullptr, document); }));
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_TRUE(test::answeringModal([&](QDialog& window) {
        click(window, QStringLiteral("NTSC制式"));
        EXPECT_EQ(document.album().settings.tvSystem, kw::tvNtsc);  // at once
        click(window, QStringLiteral("PAL制式"));
        click(window, QStringLiteral("NTSC制式"));  // folded into the one TV-system step
        click(window, kw::portraitCropTemplate);
        click(window, QStringLiteral("一般画质"));
        click(window, QStringLiteral("高清画质"));  // back where it was: no step left
        window.reject();
    },
                                     [&] { windows.otherSettings(nullptr, document); }));
    EXPECT_EQ(document.album().settings.tvSystem, kw::tvNtsc);
    EXPECT_EQ(document.album().settings.portraitCrop, kw::portraitCropTemplate);
    EXPECT_EQ(document.album().settings.quality, kw::qualityHigh);
    // Steps are listed oldest first. The quality clicks cancelled each other out, so only two
    // steps are left.
    EXPECT_EQ(test::undoSteps(document), (QStringList{QStringLiteral("电视制式"), QStringLiteral("对竖照片的剪裁效果")}));
    document.undoStack().undo();
    // Undo takes back only the newest step, the crop, and restores the starting zoom crop; the TV
    // system stays.
    EXPECT_EQ(document.album().settings.portraitCrop, kw::portraitCropZoom);
    EXPECT_EQ(document.album().settings.tvSystem, kw::tvNtsc);

    const auto musicRule = [](const QWidget& window) {
        for (QRadioButton* button : window.findChildren<QRadioButton*>())
            if (button->text() == QStringLiteral("以音乐时间长度为准"))
                return button;
        return static_cast<QRadioButton*>(nullptr);
    };
    AlbumModel model;
    chooseMusicLengthRule(model.settings);  // left from songs the album no longer has
    document.startFrom(model);
    EXPECT_TRUE(test::answeringModal([&](QDialog& length) {  // no songs: the photo rule shown, and no other to choose
        EXPECT_EQ(document.album().settings.syncMode, kw::syncMusic);  // opening alone changes nothing
        // With no songs the music rule is shown disabled, so clicking it does nothing, and
        // accepting stores the photo rule.
        QRadioButton* music = musicRule(length);
        EXPECT_TRUE(music && !music->isEnabled());
        if (music)
            music->click();
        length.accept();
    },
                                     [&] { windows.albumLength(nullptr, document); }));
    EXPECT_EQ(document.album().settings.syncMode, kw::syncPhotos);
    model.music.append(MusicRecord{});
    chooseMusicLengthRule(model.settings);
    model.settings.loopPictures = true;
    // startFrom gives a fresh history, so the reject below is measured against zero steps.
    document.startFrom(model);
    EXPECT_TRUE(test::answeringModal([](QDialog& length) { length.reject(); },
                                     [&] { windows.albumLength(nullptr, document); }));
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_TRUE(test::answeringModal([&](QDialog& length) {
        click(length, QStringLiteral("以相片时间长度为准"));
        EXPECT_EQ(document.album().settings.syncMode, kw::syncMusic);  // not before leaving
        length.accept();
    },
                                     [&] { windows.albumLength(nullptr, document); }));
    EXPECT_EQ(document.album().settings.syncMode, kw::syncPhotos);
    // Choosing the photo rule also clears the looping of pictures set above, and both reach the
    // album together in the single 相册时长 step.
    EXPECT_FALSE(document.album().settings.loopPictures);
    EXPECT_EQ(document.undoStack().undoText(), QStringLiteral("相册时长"));

    LyricsTypeWindow lyrics;
    EXPECT_EQ(lyrics.choice(), lyricsType::both);
    // The note's lines each fit the window whole: no word wraps alone onto a line of its own.
    lyrics.show();
    int notes = 0;
    for (QLabel* label : lyrics.findChildren<QLabel*>()) {
        if (label->text() != lyricsTypeNote)
            continue;
        ++notes;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    }
    // Exactly one label carries the note, so a second copy or a missing one both fail.
    EXPECT_EQ(notes, 1);
    for (QRadioButton* button : lyrics.findChildren<QRadioButton*>())
        if (button->text() == QStringLiteral("使用卡拉OK歌词"))
            button->click();
    EXPECT_EQ(lyrics.choice(), lyricsType::karaoke);
    EXPECT_EQ(LyricsTypeWindow().choice(), lyricsType::both);  // every time anew
}

TEST(RenderLauncher, AsksForTheLyricsTypeOnlyWithSongsAndKaraoke)
{
    OnePhotoAlbum album;
    album.windows.renderForReal = false;
    album.dialogs.saveName = album.out(QStringLiteral("a"));
    album.launcher.makeVideo(kw::kindDvd);
    // An album with no songs opens no lyrics-type window.
    EXPECT_FALSE(album.windows.opened.contains(QStringLiteral("lyricsType")));

    MusicRecord song;
    song.path = QStringLiteral("/music/a.mp3");
    AlbumModel withKaraoke = album.document.album();
    withKaraoke.music.append(song);
    withKaraoke.karaoke.append(KaraokeStyleRecord{});
    album.document.startFrom(withKaraoke);
    album.windows.opened.clear();
    album.dialogs.saveName = album.out(QStringLiteral("b"));
    album.launcher.makeVideo(kw::kindDvd);
    // With a song and a karaoke style, the lyrics type is asked for between the output size and
    // the render window.
    EXPECT_EQ(album.windows.opened, (QStringList{QStringLiteral("output DVD"), QStringLiteral("lyricsType"), QStringLiteral("render b")}));
}

}  // namespace
}  // namespace xc::ui
