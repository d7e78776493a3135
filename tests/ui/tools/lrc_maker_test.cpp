/*
 * Tests the LRC maker window on a built data tree with one or two imported songs and a lyrics text
 * file. The tests cover stamping times on lines and the keys that stamp, nudge and clear. They
 * also cover the playing song's position, refusal of unusable files, saving an LRC the reader
 * parses back, and adding the saved lyrics to the album bound to one chosen song. The LrcMaker
 * fixture imports the music, starts the document from that model and only then makes the window,
 * so the window opens on that album. RecordingDialogs answers every file and confirm question.
 */
#include "ui/tools/lrc_maker_window.h"

#include "audio/lrc_reader.h"
#include "audio/music_import.h"
#include "audio/song_time_key.h"
#include "core/album_document.h"
#include "core/keywords.h"
#include "templates/startup.h"
#include "tests/support/test_tree.h"
#include "tests/ui/support/recording_dialogs.h"
#include "tests/ui/support/undo_steps.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Members are built in declaration order before the constructor body runs, so tree, document and
// dialogs exist when the body uses them. Being declared last, window is also destroyed first.
struct LrcMaker {
    explicit LrcMaker(int songs = 1)
    {
        AlbumModel model;
        startUp(model, tree.workspace());
        QStringList files{tree.path(QStringLiteral("yinyuegeci/甜蜜蜜.mp3"))};
        // For two songs the first mp3 is copied to a second path, giving two album songs with the
        // same sound but different files.
        if (songs > 1) {
            QFile::copy(files[0], tree.path(QStringLiteral("yinyuegeci/second.mp3")));
            files << tree.path(QStringLiteral("yinyuegeci/second.mp3"));
        }
        EXPECT_TRUE(importMusic(model, tree.workspace(), files).status().ok());
        // The text has four lines with one blank; the tests expect the import to keep three lines.
        tree.writeFile(QStringLiteral("lines.txt"), QStringLiteral("晚风轻轻吹过河岸\n\n星星一颗一颗点亮\n我们坐在小船上\n").toUtf8());
        document.startFrom(model);
        window = std::make_unique<LrcMakerWindow>(document, tree.workspace(), dialogs);
    }
    QString path(const char* relative) const { return tree.path(QString::fromUtf8(relative)); }
    // Each line's time, or nullopt for a line not yet stamped, in sheet order.
    QList<std::optional<qint64>> times() const
    {
        QList<std::optional<qint64>> all;
        for (const TimedLyricLine& line : window->sheet().lines)
            all << line.timeMs;
        return all;
    }
    QTreeWidget* table() const { return window->findChild<QTreeWidget*>(QStringLiteral("LrcMakerLines")); }

    test::TestTree tree{test::TestTree::Contents::BuiltDataTree};
    AlbumDocument document;
    test::RecordingDialogs dialogs;
    std::unique_ptr<LrcMakerWindow> window;
};

TEST(LrcMaker, StampedLinesSaveAsAnLrcTheReaderFindsAtTheirTimes)
{
    LrcMaker maker;
    maker.dialogs.files = {maker.path("lines.txt")};
    maker.window->importLyrics();
    ASSERT_EQ(maker.window->sheet().lines.size(), 3);
    EXPECT_EQ(maker.window->selectedLine(), 0);

    maker.window->stampAt(5230);
    maker.window->stampAt(10000);
    EXPECT_EQ(maker.window->selectedLine(), 2);
    // A line left without a time: saving is refused before any file is chosen.
    maker.dialogs.saveName = maker.path("made.lrc");
    EXPECT_FALSE(maker.window->save());
    EXPECT_EQ(maker.dialogs.messages, QStringList{QStringLiteral("还有 1 行歌词没有时间，全部打点后才能保存")});
    EXPECT_TRUE(maker.dialogs.saveFilters.isEmpty());

    maker.window->stampAt(15990);
    // Stamping the last line leaves no selection (-1), so the stamp at 20000 changes nothing.
    EXPECT_EQ(maker.window->selectedLine(), -1);
    maker.window->stampAt(20000);  // past the last line: nothing to stamp
    EXPECT_EQ(maker.times(), (QList<std::optional<qint64>>{5230, 10000, 15990}));

    // The preview follows the stamps.
    for (const auto& [at, line] : QList<std::pair<qint64, int>>{{0, -1}, {5229, -1}, {5230, 0}, {12000, 1}, {99000, 2}}) {
        maker.window->showAt(at);
        EXPECT_EQ(maker.window->previewLine(), line) << at;
    }

    // Named without an extension; the file is then read back from made.lrc.
    maker.dialogs.saveName = maker.path("made");  // the extension is added
    ASSERT_TRUE(maker.window->save()) << maker.dialogs.messages.join(' ').toStdString();
    LrcTimedLines read;
    ASSERT_TRUE(read.parse(maker.path("made.lrc")).ok());
    EXPECT_EQ(read.find(songTimeKeyOfMs(5230)), QStringLiteral("晚风轻轻吹过河岸"));
    EXPECT_EQ(read.find(songTimeKeyOfMs(10000)), QStringLiteral("星星一颗一颗点亮"));
    EXPECT_EQ(read.find(songTimeKeyOfMs(15990)), QStringLiteral("我们坐在小船上"));
    // Besides the timed lines, the file holds the song's name under the ti tag.
    EXPECT_EQ(read.find(QStringLiteral("ti")), QStringLiteral("甜蜜蜜"));  // the song's name
    const Result<LyricTimingSheet> again = readLyricsForTiming(maker.path("made.lrc"));
    ASSERT_TRUE(again.ok());
    // Reading the saved file for timing gives exactly the window's lines, so the times survive the
    // round trip.
    EXPECT_EQ(again.value().lines, maker.window->sheet().lines);
    // Saving alone touches neither the album's lyrics nor its undo stack.
    EXPECT_TRUE(maker.document.album().lyrics.isEmpty());
    EXPECT_TRUE(test::undoSteps(maker.document).isEmpty());

    // Saving again over its own earlier output asks first.
    maker.dialogs.confirmAnswer = false;
    // made.lrc now exists, so saving asks first, and the false answer cancels the save.
    EXPECT_FALSE(maker.window->save());
    EXPECT_EQ(maker.dialogs.confirmations.size(), 1);

    // Opened again for more work, the file it came from is never written over.
    maker.dialogs.confirmAnswer = true;
    maker.window->importLyrics(maker.path("made.lrc"));
    // Importing over stamped lines asks before replacing them; confirmAnswer true lets it go on.
    EXPECT_EQ(maker.dialogs.confirmations.size(), 2);  // the stamps made here would be replaced
    EXPECT_EQ(maker.window->sheet().lines, again.value().lines);
    const QByteArray saved = test::readFile(maker.path("made.lrc"));
    maker.window->selectLine(0);
    // After this change the save target is still made.lrc, the file the sheet was read from, so
    // saving is refused and its bytes on disk stay as they were.
    maker.window->nudge(100);
    EXPECT_FALSE(maker.window->save());
    EXPECT_TRUE(maker.dialogs.messages.last().contains(QStringLiteral("不能覆盖"))) << maker.dialogs.messages.last().toStdString();
    EXPECT_EQ(test::readFile(maker.path("made.lrc")), saved);
    maker.window->reject();
    // Nothing reached the album, so closing leaves the document unmodified.
    EXPECT_FALSE(maker.document.isModified());
}

TEST(LrcMaker, KeysStampNudgeAndClearTheSelectedLine)
{
    LrcMaker maker;
    maker.window->importLyrics(maker.path("lines.txt"));
    QTreeWidget* table = maker.table();
    ASSERT_NE(table, nullptr);

    // Space stamps only while the song plays.
    QTest::keyClick(table, Qt::Key_Space);
    // The song is not playing, so Space shows one message instead of stamping.
    EXPECT_EQ(maker.dialogs.messages.size(), 1);
    EXPECT_EQ(maker.times()[0], std::nullopt);

    maker.window->stampAt(300);
    maker.window->selectLine(0);
    const QList<std::tuple<Qt::Key, Qt::KeyboardModifiers, std::optional<qint64>>> steps{
        {Qt::Key_Left, Qt::NoModifier, 200},     {Qt::Key_Left, Qt::ShiftModifier, 0},      {Qt::Key_Left, Qt::NoModifier, 0},
        {Qt::Key_Right, Qt::NoModifier, 100},    {Qt::Key_Right, Qt::ShiftModifier, 1100}, {Qt::Key_Delete, Qt::NoModifier, std::nullopt},
        {Qt::Key_Right, Qt::NoModifier, std::nullopt},  // an unstamped line has nothing to nudge
    };
    for (const auto& [key, modifiers, expected] : steps) {
        QTest::keyClick(table, key, modifiers);
        EXPECT_EQ(maker.times()[0], expected) << key;
    }
    // A line without a time shows this placeholder in its time column.
    EXPECT_EQ(table->topLevelItem(0)->text(1), QStringLiteral("--:--.--"));
    maker.window->stampAt(2500);
    maker.window->selectLine(0);
    maker.window->nudge(-1000);
    // 2500 less 1000 is 1500 ms, shown as minutes, seconds and hundredths.
    EXPECT_EQ(table->topLevelItem(0)->text(1), QStringLiteral("00:01.50"));
}

TEST(LrcMaker, ThePlayingSongGivesTheStampItsPosition)
{
    LrcMaker maker;
    maker.window->importLyrics(maker.path("lines.txt"));
    ASSERT_EQ(maker.window->songPath(), maker.document.album().music[0].path);
    // Plays the album's first song for real; the 400 ms wait lets its position move on before
    // Space stamps.
    maker.window->play();
    ASSERT_TRUE(maker.window->isPlaying());
    QTest::qWait(400);
    QTest::keyClick(maker.table(), Qt::Key_Space);
    maker.window->pause();
    ASSERT_TRUE(maker.times()[0].has_value());
    EXPECT_GT(*maker.times()[0], 200);
    EXPECT_LT(*maker.times()[0], 3000);
    EXPECT_EQ(maker.window->selectedLine(), 1);
    EXPECT_TRUE(maker.dialogs.messages.isEmpty()) << maker.dialogs.messages.join(' ').toStdString();
}

TEST(LrcMaker, FilesThatCannotBeUsedAreNamedAndChangeNothing)
{
    LrcMaker maker;
    maker.window->importLyrics(maker.path("lines.txt"));
    maker.window->stampAt(1000);
    const LyricTimingSheet before = maker.window->sheet();
    // The second line's minutes field is not a number, so the file must be refused as a whole.
    maker.tree.writeFile(QStringLiteral("broken.lrc"), "[00:01.00]ok\n[0x:02.00]bad\n");

    // Both a missing file and a malformed one must be named in a message and leave the sheet and
    // its three table rows as they were.
    for (const char* bad : {"missing.txt", "broken.lrc"}) {
        maker.dialogs.files = {maker.path(bad)};
        maker.window->importLyrics();
        ASSERT_FALSE(maker.dialogs.messages.isEmpty()) << bad;
        EXPECT_TRUE(maker.dialogs.messages.last().contains(maker.path(bad))) << maker.dialogs.messages.last().toStdString();
        EXPECT_EQ(maker.window->sheet(), before) << bad;
        EXPECT_EQ(maker.table()->topLevelItemCount(), 3);
    }

    const QString song = maker.window->songPath();
    // A text file cannot be opened as the song: the message names it and the song path stays.
    maker.window->openSongFile(maker.path("lines.txt"));
    EXPECT_TRUE(maker.dialogs.messages.last().contains(maker.path("lines.txt")));
    EXPECT_EQ(maker.window->songPath(), song);
}

TEST(LrcMaker, AddingToTheAlbumBindsTheNewLyricsToTheChosenSongOnly)
{
    LrcMaker maker(2);
    ASSERT_EQ(maker.document.album().music.count(), 2);
    maker.window->importLyrics(maker.path("lines.txt"));
    // Chooses the second album song, so saving with the box checked must bind the lyrics to
    // music[1].
    maker.window->chooseAlbumSong(1);
    for (qint64 at : {1000, 2000, 3000})
        maker.window->stampAt(at);
    auto* add = maker.window->findChild<QCheckBox*>(QStringLiteral("LrcMakerAddToAlbum"));
    ASSERT_TRUE(add && add->isEnabled());
    add->setChecked(true);
    maker.dialogs.saveName = maker.path("second.lrc");
    ASSERT_TRUE(maker.window->save()) << maker.dialogs.messages.join(' ').toStdString();

    // Everything the add does is recorded as a single undo step.
    EXPECT_EQ(test::undoSteps(maker.document), QStringList{QStringLiteral("添加歌词")});  // import, unbind and bind
    ASSERT_EQ(maker.document.album().lyrics.count(), 1);
    EXPECT_EQ(maker.document.album().lyrics[0].path, maker.path("second.lrc"));
    EXPECT_NE(maker.document.album().music[1].lyricsKey, kw::none);
    EXPECT_EQ(maker.document.album().lyrics[0].musicKey, maker.document.album().music[1].lyricsKey);
    EXPECT_EQ(maker.document.album().lyrics[0].musicName, maker.document.album().music[1].name);
    // The import's pairing by position must not leave the first song bound as well.
    EXPECT_EQ(maker.document.album().music[0].lyricsKey, kw::none);

    // A song from outside the album cannot be bound.
    maker.window->openSongFile(maker.path("yinyuegeci/甜蜜蜜.mp3"));
    EXPECT_TRUE(add->isEnabled());  // the same file as an album song counts as that song
    QFile::copy(maker.path("yinyuegeci/甜蜜蜜.mp3"), maker.path("outside.mp3"));
    maker.window->openSongFile(maker.path("outside.mp3"));
    // A copy at another path counts as outside the album: the box is disabled and unchecked.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->isChecked());
}

}  // namespace
}  // namespace xc::ui
