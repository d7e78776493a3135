/*
 * Tests the intro-video window against a real AlbumDocument. An unreadable file is refused with a
 * message naming it. A readable video shows its picture but changes the album's settings only on
 * accept. Each accept that changes the intro adds one undo step, while an accept that changes
 * nothing adds none.
 */
#include "ui/tools/intro_video_window.h"

#include "core/album_document.h"
#include "tests/conversion/test_video.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/undo_steps.h"

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

TEST(IntroVideoWindow, AReadableVideoIsTakenWithItsSoundChoiceOnlyOnOk)
{
    QTemporaryDir dir;
    AlbumDocument document;
    const AlbumSettings& settings = document.album().settings;
    test::RecordingDialogs dialogs;
    IntroVideoWindow window(document, dialogs);

    const QString broken = dir.filePath(QStringLiteral("坏.mp4"));
    QFile file(broken);
    // Text bytes under a video name, so choosing it fails on reading rather than on a missing
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("no video here") > 0);
    file.close();
    EXPECT_FALSE(window.chooseVideo(broken));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("无法读取片头视频文件：坏.mp4")});
    EXPECT_TRUE(window.video().isEmpty());

    const QString video = test::writeTestVideo(dir.filePath(QStringLiteral("片头.avi")), 50, QSize(320, 180), Qt::blue, Qt::blue);
    ASSERT_TRUE(window.chooseVideo(video));
    // Every frame was written blue, so the shown picture must be near pure blue at this point,
    // within 30 of 255.
    EXPECT_LT(std::abs(window.shownPicture().pixelColor(240, 135).blue() - 255), 30);
    EXPECT_TRUE(settings.introVideo.isEmpty());  // waits for "确定"
    window.reject();
    EXPECT_TRUE(test::undoSteps(document).isEmpty());
    // The music option is picked by its button label after the reject, so the accept below records
    // it together with the video.
    for (QRadioButton* button : window.findChildren<QRadioButton*>())
        if (button->text().startsWith(QStringLiteral("相册音乐从第一帧开始")))
            button->setChecked(true);
    window.accept();
    EXPECT_EQ(settings.introVideo, video);
    EXPECT_EQ(settings.introFrames, 50);
    EXPECT_TRUE(settings.musicFromStart);
    EXPECT_EQ(test::undoSteps(document), QStringList{QStringLiteral("片头视频")});

    IntroVideoWindow same(document, dialogs);
    EXPECT_EQ(same.video(), video);  // opens on the album's intro
    same.accept();
    EXPECT_EQ(document.undoStack().count(), 1);  // the same choice is no step

    IntroVideoWindow again(document, dialogs);
    again.removeVideo();
    again.accept();
    EXPECT_TRUE(settings.introVideo.isEmpty());
    EXPECT_EQ(settings.introFrames, 0);
    EXPECT_EQ(document.undoStack().count(), 2);
}

}  // namespace
}  // namespace xc::ui
