/*
 * Drives a MainWindow over an album as start-up leaves it. Recording dialogs, render windows and
 * tool windows note each message, question, file filter and window name instead of showing
 * anything. The fixture builds the album, hands it to the document and plugs the recorders in
 * before any test acts. Each test then acts through buttons, commands or addFiles and reads the
 * recorders, the document and the window's geometry. Two further tests check SidePanel on its own.
 */
#include "ui/shell/main_window.h"

#include "core/album_document.h"
#include "core/keywords.h"
#include "photos/random_source.h"
#include "tests/support/test_tree.h"
#include "templates/startup.h"
#include "ui/boards/board_area.h"
#include "ui/shell/side_panel.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/recording_render_windows.h"
#include "tests/ui/support/recording_tool_windows.h"
#include "ui/render/render_launcher.h"
#include "ui/widgets/hint_button.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QMap>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so tree, document, the recorders and random all
    // exist before window, which is declared last and takes them by reference. Moving window above
    // any of them would hand it an object not yet built.
    MainWindowTest() : window(document, tree.workspace(), dialogs, *random)
    {
        // startUp fills a fresh model from the workspace and the document starts from it. Each
        // test therefore begins with no photos, songs or lyrics, which is why the rendering
        // commands below only complain.
        AlbumModel started;
        startUp(started, tree.workspace());
        document.startFrom(started);
        // From here on, clicks record window names in renderWindows and toolWindows.
        window.renderLauncher().setWindows(renderWindows);
        window.setToolWindows(toolWindows);
    }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    test::RecordingRenderWindows renderWindows;
    test::RecordingToolWindows toolWindows;
    // Seed 1 gives the same random choices on every run.
    std::unique_ptr<RandomSource> random = seededRandomSource(1);
    MainWindow window;
};

// Each value selects which recorder or window state the switch in the command test checks after
// the click.
enum class Outcome { Karaoke, MusicDialog, LyricsDialog, TextEffects, PictureEffects, IntroVideo, LyricsMaker, NeedsPhotos, PhotoDialog, ExitQuestion, ShowsMusic, ShowsLyrics, ShowsPhotos, Layout, AlbumLength, OtherSettings };

struct CommandCase {
    Command command;
    const char* caption;
    const char* hint;
    Outcome outcome;
};

TEST_F(MainWindowTest, EveryCommandShowsItsCaptionAndHintAndActs)
{
    // An empty caption marks a button that shows no text; those cases are told apart by their
    // hint.
    const QList<CommandCase> cases{
        {Command::AddPhotos, "添加相片", "支持多个相片文件一起添加使用", Outcome::PhotoDialog},
        {Command::AddMusic, "添加音乐", "支持多个音乐文件一起添加使用", Outcome::MusicDialog},
        {Command::AddLyrics, "添加歌词", "支持多个歌词文件一起添加使用", Outcome::LyricsDialog},
        {Command::AlbumLength, "相册长度", "两种同步：以相册长度为准,以音乐长度为准", Outcome::AlbumLength},
        {Command::TextEffects, "文字特效", "支持多条文字特效,支持指定时间显示,颜色,字体,大小,字型等设置", Outcome::TextEffects},
        {Command::Karaoke, "卡拉OK设置", "", Outcome::Karaoke},
        {Command::OtherSettings, "其它设置", "支持PAL,NTSC电视制式,画质效果支持一般画质,高清画质", Outcome::OtherSettings},
        {Command::MakeVcd, "VCD", "画面效果最高达到1280*720", Outcome::NeedsPhotos},
        {Command::MakeSvcd, "SVCD", "画面效果最高达到1280*720", Outcome::NeedsPhotos},
        {Command::MakeDvd, "DVD",
         "画面效果最高达到1920*1080；默认尺寸生成高清MPEG-2视频文件，不是DVD光盘\n"
         "DVD播放机只接受720*576（PAL）和720*480（NTSC），刻录光盘请选这两种尺寸",
         Outcome::NeedsPhotos},
        {Command::MakeAvi, "AVI", "画面效果最高达到1920*1080", Outcome::NeedsPhotos},
        {Command::MakeMp4, "MP4", "适合手机、电脑和网络播放，画面效果最高达到1920*1080", Outcome::NeedsPhotos},
        {Command::MakeImageSequence, "序列图", "生成序列图片, 支持输出JPG,BMP,TGA,PCX, 画面效果最高达到1920*1080", Outcome::NeedsPhotos},
        {Command::PictureEffects, "画面特效", "支持多条画面特效,支持指定时间显示", Outcome::PictureEffects},
        {Command::PhotoCropping, "相片剪裁", "对相片剪裁处理,达到高清最佳显示效果", Outcome::NeedsPhotos},
        {Command::TemplateManager, "模板管理", "对模板进行了横照,竖照,单张,多张,全屏效果等更多分类,为相片更换模板或模板指定相片",
         Outcome::NeedsPhotos},
        {Command::IntroVideo, "片头视频", "添加片头视频文件,支持AVI格式的视频文件", Outcome::IntroVideo},
        {Command::LyricsMaker, "歌词制作", "LRC歌词制作,支持导入txt文件,lrc文件,更改歌词时间,预览歌词", Outcome::LyricsMaker},
        {Command::ShowMusic, "音乐区域", "显示音乐文件的缩略图区域", Outcome::ShowsMusic},
        {Command::ShowLyrics, "歌词区域", "显示歌词文件的缩略图区域", Outcome::ShowsLyrics},
        {Command::ShowPhotos, "相片区域", "显示相片文件的缩略图区域", Outcome::ShowsPhotos},
        {Command::StartLayout, "", "启动窗体", Outcome::Layout},
        {Command::RestoredLayout, "", "窗体放大", Outcome::Layout},
        {Command::FullScreenLayout, "", "全屏", Outcome::Layout},
        {Command::Exit, "", "退出软件", Outcome::ExitQuestion},
    };
    // A refused answer lets the Exit button record its question while the window and the test keep
    // running.
    dialogs.confirmAnswer = false;
    window.applyLayout(QStringLiteral("kaishibuju"));
    for (const CommandCase& c : cases) {
        // Uses the caption when there is one, otherwise the hint, so every failure names its
        // button.
        SCOPED_TRACE(c.caption[0] ? c.caption : c.hint);
        HintButton* button = window.commandButton(c.command);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button->hint(), QString::fromUtf8(c.hint));
        // Other tests find buttons with findChild by object name, so each command button must have
        // one.
        EXPECT_FALSE(button->objectName().isEmpty());

        // Every recorder is emptied before each click; otherwise records from earlier buttons
        // would break the exact list comparisons below.
        dialogs.messages.clear();
        dialogs.confirmations.clear();
        dialogs.photoDialogsOpened = 0;
        renderWindows.opened.clear();
        toolWindows.opened.clear();
        dialogs.openFilters.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        switch (c.outcome) {
        case Outcome::PictureEffects:
            EXPECT_EQ(toolWindows.opened, QStringList{QStringLiteral("pictureEffects")});
            break;
        case Outcome::IntroVideo:
            EXPECT_EQ(toolWindows.opened, QStringList{QStringLiteral("introVideo")});
            break;
        case Outcome::LyricsMaker:
            EXPECT_EQ(toolWindows.opened, QStringList{QStringLiteral("lyricsMaker")});
            break;
        // The started album has no photos, so each command that needs them stops at this one
        // message before any size, render or tool window.
        case Outcome::NeedsPhotos:
            EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("没有添加相片文件！")});
            EXPECT_TRUE(renderWindows.opened.isEmpty());  // neither the size nor the render window
            EXPECT_TRUE(toolWindows.opened.isEmpty());
            break;
        case Outcome::PhotoDialog:
            EXPECT_EQ(dialogs.photoDialogsOpened, 1);
            EXPECT_TRUE(dialogs.messages.isEmpty());
            break;
        case Outcome::ExitQuestion:
            EXPECT_EQ(dialogs.confirmations, QStringList{QStringLiteral("确定要退出本软件吗？")});
            break;
        case Outcome::ShowsMusic:
            EXPECT_EQ(window.shownBoard(), BoardKind::Music);
            break;
        case Outcome::ShowsLyrics:
            EXPECT_EQ(window.shownBoard(), BoardKind::Lyrics);
            break;
        case Outcome::ShowsPhotos:
            EXPECT_EQ(window.shownBoard(), BoardKind::Photos);
            break;
        case Outcome::Layout:
            EXPECT_TRUE(dialogs.messages.isEmpty());
            break;
        case Outcome::Karaoke:
            EXPECT_EQ(renderWindows.opened, QStringList{QStringLiteral("karaoke")});
            break;
        case Outcome::MusicDialog:
            EXPECT_EQ(dialogs.openFilters, QStringList{QStringLiteral("添加音乐文件(MP3)|*.mp3;")});
            EXPECT_TRUE(dialogs.messages.isEmpty());
            break;
        case Outcome::LyricsDialog:
            EXPECT_EQ(dialogs.openFilters, QStringList{QStringLiteral("添加歌词文件(LRC)|*.lrc;")});
            EXPECT_TRUE(dialogs.messages.isEmpty());
            break;
        case Outcome::TextEffects:
            EXPECT_EQ(renderWindows.opened, QStringList{QStringLiteral("textEffects")});
            break;
        case Outcome::AlbumLength:
            EXPECT_EQ(renderWindows.opened, QStringList{QStringLiteral("albumLength")});
            break;
        case Outcome::OtherSettings:
            EXPECT_EQ(renderWindows.opened, QStringList{QStringLiteral("otherSettings")});
            break;
        }
    }
}

TEST_F(MainWindowTest, MusicAndLyricsCommandsOnEmptyTablesAndSwitchingForgetsTheSelection)
{
    // A selected id is set first so the next showBoard has something to forget; it must fall back
    // to kw::none.
    window.viewState().selectedId = QStringLiteral("2");
    window.showBoard(BoardKind::Music);
    EXPECT_EQ(window.viewState().selectedId, kw::none);
    // With no songs and no lyrics most commands do nothing; binding from the lyrics board says the
    // songs are missing, the previews say what is missing.
    const QMap<QString, QString> notices{{QStringLiteral("音乐预览"), QStringLiteral("没有添加音乐文件,不能音乐预览！")},
                                         {QStringLiteral("歌词预览"), QStringLiteral("没有添加歌词文件,不能歌词预览！")},
                                        };
    const QStringList needSongs{QStringLiteral("绑定"), QStringLiteral("解绑"), QStringLiteral("自动绑")};
    for (BoardKind kind : {BoardKind::Music, BoardKind::Lyrics}) {
        for (HintButton* button : window.boardArea(kind)->buttons()) {
            dialogs.messages.clear();
            dialogs.confirmations.clear();
            // The board is shown again before each click, so every button is clicked with its own
            // board on screen.
            window.showBoard(kind);
            QTest::mouseClick(button, Qt::LeftButton);
            // Expected messages are built in order: the preview notice if the caption names one,
            // then the missing-songs message for binding buttons on the lyrics board. For example,
            // 绑定 expects only 没有找到音乐文件！ on the lyrics board and nothing on the music board.
            QStringList expected;
            if (notices.contains(button->text()))
                expected << notices.value(button->text());
            if (kind == BoardKind::Lyrics && needSongs.contains(button->text()))
                expected << QStringLiteral("没有找到音乐文件！");
            EXPECT_EQ(dialogs.messages, expected) << button->text().toStdString();
            EXPECT_TRUE(dialogs.confirmations.isEmpty()) << button->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ConfirmedExitCleansTheWorkingFolders)
{
    dialogs.confirmAnswer = true;
    bool finished = false;
    // Connected before requestExit so that a signal sent during the call or on a later tick is
    // caught.
    QObject::connect(&window, &MainWindow::exitFinished, [&] { finished = true; });
    window.requestExit();
    EXPECT_TRUE(QDir(tree.path(QStringLiteral("smxcwjj/tp_wj"))).exists());  // the clean-up waits for the next tick
    // qWaitFor processes events for up to 2000 ms, which lets the deferred clean-up run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 2000));
    EXPECT_FALSE(QDir(tree.path(QStringLiteral("smxcwjj/tp_wj"))).exists());
    EXPECT_FALSE(QDir(tree.path(QStringLiteral("smxcwjj/tp_wjj"))).exists());
}

TEST_F(MainWindowTest, CancelledExitTouchesNothing)
{
    dialogs.confirmAnswer = false;
    bool finished = false;
    QObject::connect(&window, &MainWindow::exitFinished, [&] { finished = true; });
    window.requestExit();
    // 50 ms of event processing gives any deferred step a chance to run; none may, so the signal
    // stays silent and the thumbnail folder remains.
    QTest::qWait(50);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(QDir(tree.path(QStringLiteral("smxcwjj/tp_wj/tp_slt_1"))).exists());
}

TEST_F(MainWindowTest, FilesFromOutsideGoToTheirBoards)
{
    // A lone unsupported file adds nothing and gets one message listing the accepted kinds.
    window.addFiles({QStringLiteral("/notes/readme.txt")});
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("没有可以添加的文件：支持JPG相片、MP3音乐、LRC歌词、KSC卡拉OK歌词、XCALBUM相册文件和XCPACK相册包。")});
    EXPECT_TRUE(document.album().photos.isEmpty());

    dialogs.messages.clear();
    window.showBoard(BoardKind::Lyrics);
    const QString sample = test::builtPath(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"));
    // Mixed with a usable photo, the unsupported file is skipped without a message. The photo goes
    // in as one undoable step, and the window moves from the lyrics board to the photo board.
    window.addFiles({QStringLiteral("/notes/readme.txt"), sample});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(' ').toStdString();
    ASSERT_EQ(document.album().photos.count(), 1);
    EXPECT_EQ(document.album().photos[0].path, sample);
    EXPECT_EQ(document.undoStack().undoText(), QStringLiteral("添加相片"));
    EXPECT_EQ(dialogs.photoDialogsOpened, 0);  // named files need no dialog
    EXPECT_EQ(window.shownBoard(), BoardKind::Photos);
}

TEST_F(MainWindowTest, BoardMenuCroppingIsTheCommandsCropping)
{
    // The board's own cropping command meets the same no-photos message as the PhotoCropping
    // button.
    window.boardArea(BoardKind::Photos)->commandTriggered(AreaCommand::Cropping);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("没有添加相片文件！")});
}

// A window made smaller by the window system stops at the size where every command of the column,
// of each board's row and of the bottom row is whole.
TEST_F(MainWindowTest, ShrunkByTheWindowSystemNothingIsCut)
{
    window.show();
    window.resize(900, 560);
    const QSize least = window.minimumSize();
    // A request below the minimum is clamped per side, because expandedTo takes the larger width
    // and the larger height. With a minimum of 800×500 the window stays 900×560; with 1000×600 it
    // ends at 1000×600.
    EXPECT_EQ(window.size(), least.expandedTo(QSize(900, 560)));
    window.resize(least);
    // The bottom 40 pixels are taken as the bottom command row; for example, a minimum height of
    // 600 puts its top at 560.
    const int stripTop = least.height() - 40;
    for (const auto& [kind, show] : {std::pair{BoardKind::Photos, Command::ShowPhotos}, std::pair{BoardKind::Music, Command::ShowMusic},
                                     std::pair{BoardKind::Lyrics, Command::ShowLyrics}}) {
        // runCommand shows each board, and processEvents lets its layout settle before any
        // geometry is read.
        window.runCommand(show);
        QApplication::processEvents();
        BoardArea* area = window.boardArea(kind);
        // No button may reach past its board's right edge or be narrower than its size hint,
        // either of which would cut its caption.
        for (QPushButton* button : area->findChildren<QPushButton*>()) {
            EXPECT_LE(button->geometry().right(), area->width()) << button->text().toStdString();
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
    // Only the window's own buttons are checked. Column buttons, marked by the commandColumn
    // property, must end above the strip; any other button lying inside the strip belongs to the
    // bottom row and must be whole.
    for (QPushButton* button : window.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->property("commandColumn").toBool()) {
            EXPECT_LT(button->geometry().bottom(), stripTop) << button->text().toStdString();
        } else if (button->geometry().top() > stripTop) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

TEST(SidePanel, HelpTextScrollsUpAndStartsAgainBelowTheTop)
{
    SidePanel panel;
    panel.resize(206, 560);
    panel.show();
    // Each scrollHelp moves the text up by one pixel.
    const int start = panel.helpTop();
    panel.scrollHelp();
    EXPECT_EQ(panel.helpTop(), start - 1);
    // Stepping on until the top reaches 50 shows the text restarting below the top. The 5000-step
    // bound ends the loop if that never happens, and the next check then fails.
    for (int i = 0; i < 5000 && panel.helpTop() != 50; ++i)
        panel.scrollHelp();
    EXPECT_EQ(panel.helpTop(), 50);
}

TEST(SidePanel, LabelsFollowTheSettings)
{
    EXPECT_EQ(qualityLabel(kw::qualityNormal), QStringLiteral("一般画质"));
    EXPECT_EQ(qualityLabel(kw::qualityHigh), QStringLiteral("高清画质"));
    EXPECT_EQ(tvSystemLabel(kw::tvPal), QStringLiteral("PAL制式"));
    EXPECT_EQ(tvSystemLabel(kw::tvNtsc), QStringLiteral("NTSC制式"));
    // The music rule without songs is not what the album does: the photos set its length.
    AlbumModel model;
    // Without songs the music rule reads 相片为准; one song turns it into 音乐为准, and the photo rule
    // reads 相片为准 either way.
    model.settings.syncMode = kw::syncMusic;
    EXPECT_EQ(albumLengthLabel(model), QStringLiteral("相片为准"));
    model.music.append(MusicRecord{});
    EXPECT_EQ(albumLengthLabel(model), QStringLiteral("音乐为准"));
    model.settings.syncMode = kw::syncPhotos;
    EXPECT_EQ(albumLengthLabel(model), QStringLiteral("相片为准"));
}

}  // namespace
}  // namespace xc::ui
