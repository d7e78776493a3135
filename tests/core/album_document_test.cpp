/*
 * Tests AlbumDocument, which wraps an album in undo history. change() runs an edit on a copy of
 * the album and records one labelled undo step only when differingParts finds something changed.
 * Each do, undo and redo then emits changed with those parts, after isModified has been updated. A
 * merge key lets runs of settings edits fold into one step. startFrom replaces the album and drops
 * the history. differingParts is also checked on its own, once for each table.
 */
#include "core/album_document.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace xc {
namespace {

// Only the name is set and every other field keeps its default, so two songs built here differ by
// name alone.
MusicRecord song(const QString& name)
{
    MusicRecord row;
    row.name = name;
    return row;
}

// Each test gets a fresh document, and a spy that records every changed emission in order with its
// AlbumParts argument.
struct DocumentTest : ::testing::Test {
    AlbumDocument document;
    // Declared after the document so that it is built after it; members are initialised in
    // declaration order, so the spy sees every emission made from here on.
    QSignalSpy changes{&document, &AlbumDocument::changed};

    // Reads the first argument of the latest emission. It needs at least one recorded emission,
    // because last() on an empty spy is not allowed.
    AlbumParts lastParts() const { return changes.last().at(0).value<AlbumParts>(); }
};

// The working files follow undo and redo, before the windows are told; the first do made its own.
TEST_F(DocumentTest, AChangeIsOneStepThatUndoAndRedoWalk)
{
    // Holds the music counts of the before and after albums, one pair for each call of the
    // working-files callback.
    QList<std::pair<qsizetype, qsizetype>> followed;
    document.setWorkingFiles([&](const AlbumModel& from, const AlbumModel& to) {
        // The before album is the document's live album and not a copy, so the callback runs
        // before the new state replaces it.
        EXPECT_EQ(&from, &document.album());
        // The callback runs before its step's signal. At the undo, one signal (the do's) has been
        // emitted and nothing has been followed yet, so 1 == 0 + 1.
        EXPECT_EQ(changes.count(), followed.size() + 1);
        followed.append({from.music.count(), to.music.count()});
    });
    // The edit touches both a table and a setting, so the step reports both parts.
    document.change("添加音乐", [](AlbumModel& album) {
        album.music.append(song("甜蜜蜜"));
        album.settings.loopMusic = true;
    });
    ASSERT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(document.undoStack().undoText(), "添加音乐");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(lastParts(), AlbumPart::Music | AlbumPart::Settings);

    // Undo reports the same parts as the do, because the two albums differ in the same places
    // whichever way the step is walked.
    document.undoStack().undo();
    EXPECT_TRUE(document.album().music.isEmpty());
    EXPECT_FALSE(document.album().settings.loopMusic);
    // Undoing the only step returns the stack to its clean point, so the document no longer counts
    // as modified.
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(lastParts(), AlbumPart::Music | AlbumPart::Settings);

    document.undoStack().redo();
    ASSERT_EQ(document.album().music.count(), 1);
    EXPECT_EQ(document.album().music[0].name, "甜蜜蜜");
    // One signal each for the do, the undo and the redo.
    EXPECT_EQ(changes.count(), 3);
    // The undo walks from one song to none and the redo from none back to one.
    EXPECT_EQ(followed, (QList<std::pair<qsizetype, qsizetype>>{{1, 0}, {0, 1}}));
}

// Whoever is told of a change finds the document's saved state already matching it (the
// autosave and the title mark rely on it).
TEST_F(DocumentTest, TheUnsavedStateIsCurrentWhenAChangeIsTold)
{
    QList<bool> modifiedWhenTold;
    QObject::connect(&document, &AlbumDocument::changed, [&] { modifiedWhenTold << document.isModified(); });
    document.change("添加音乐", [](AlbumModel& album) { album.music.append(song("a")); });
    document.undoStack().undo();
    document.undoStack().redo();
    // Modified after the do, clean after the undo, and modified again after the redo. Each value
    // is read inside the slot, so it shows the state the listener sees.
    EXPECT_EQ(modifiedWhenTold, (QList<bool>{true, false, true}));
}

TEST_F(DocumentTest, AnEditThatChangesNothingRecordsNothing)
{
    // Appending and then removing index 0 leaves the music empty again, so the edit runs but there
    // is no difference to record.
    const int result = document.change("交换相片", [](AlbumModel& album) {
        album.music.append(song("x"));
        album.music.remove(0);
        return 7;
    });
    // change passes the edit's return value back even when no step is recorded.
    EXPECT_EQ(result, 7);
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(changes.count(), 0);
}

// Each part of the album is told apart, so a window redraws only what changed.
TEST(DifferingParts, NamesEachTableThatDiffers)
{
    // Each case starts from the default album and changes one field.
    const AlbumModel base;
    // Several tables map to one part: the photo swap list counts as Photos and the scan paths
    // count as Templates.
    const std::pair<std::function<void(AlbumModel&)>, AlbumParts> cases[] = {
        {[](AlbumModel& a) { a.photos.append(PhotoRecord{}); }, AlbumPart::Photos},
        {[](AlbumModel& a) { a.photoSwap.append(PhotoRecord{}); }, AlbumPart::Photos},
        {[](AlbumModel& a) { a.landscapePool.append(TemplateRecord{}); }, AlbumPart::Templates},
        {[](AlbumModel& a) { a.scanPaths << "x"; }, AlbumPart::Templates},
        {[](AlbumModel& a) { a.lyrics.append(LyricsRecord{}); }, AlbumPart::Lyrics},
        {[](AlbumModel& a) { a.karaoke.append(KaraokeStyleRecord{}); }, AlbumPart::KaraokeStyles},
        {[](AlbumModel& a) { a.textEffects.append(TextEffectRecord{}); }, AlbumPart::TextEffects},
        {[](AlbumModel& a) { a.pictureEffects.append(PictureEffectRecord{}); }, AlbumPart::PictureEffects},
        {[](AlbumModel& a) { a.settings.introVideo = "a.mp4"; }, AlbumPart::Settings},
    };
    for (const auto& [edit, parts] : cases) {
        // A fresh copy for each case keeps an earlier edit from adding its part to a later one.
        AlbumModel changed = base;
        edit(changed);
        // On failure the expected flags are printed as an integer.
        EXPECT_EQ(differingParts(base, changed), parts) << int(parts.toInt());
    }
    // Two equal albums give empty parts, which test as false.
    EXPECT_FALSE(differingParts(base, base));
}

// Changes of one setting in a row under one key are one step that undoes to the first value;
// a table change, another key or no key ends the run, and a run back to the start leaves no step.
TEST_F(DocumentTest, SettingsChangesUnderOneKeyFoldIntoOneStep)
{
    // The key is passed as change's third argument. A key of -1 never folds: "e" and "f" below
    // stay as two steps.
    const auto setQuality = [&](const QString& quality, int key) {
        document.change("画面质量", [&](AlbumModel& album) { album.settings.quality = quality; }, key);
    };
    const QString first = document.album().settings.quality;
    setQuality("a", 1);
    setQuality("b", 1);
    setQuality("c", 1);
    // "a", "b" and "c" under key 1 made a single step.
    EXPECT_EQ(document.undoStack().count(), 1);
    setQuality("d", 2);
    setQuality("e", -1);
    setQuality("f", -1);
    document.change("添加音乐", [](AlbumModel& album) {
        album.music.append(song("a"));
        album.settings.quality = "g";
    }, 2);
    setQuality("h", 2);
    // The six steps are a–c, d, e, f, the table edit that set "g", and h. "h" is its own step even
    // under key 2, because the table edit ended the run.
    EXPECT_EQ(document.undoStack().count(), 6);
    // Each undo returns to the value set just before the step being undone, from h back to the
    // folded step's last value.
    for (const char* expected : {"g", "f", "e", "d", "c"}) {
        document.undoStack().undo();
        EXPECT_EQ(document.album().settings.quality, expected);
    }
    // The folded step undoes straight to the value before "a", skipping "a" and "b".
    document.undoStack().undo();
    EXPECT_EQ(document.album().settings.quality, first);
    EXPECT_FALSE(document.isModified());
    document.undoStack().redo();
    // Redoing the folded step lands on its last value, not its first.
    EXPECT_EQ(document.album().settings.quality, "c");

    document.undoStack().clear();
    // Here the value was already "c" before "x", so the run under key 3 ends where it began and
    // the step is dropped, leaving no history at all.
    setQuality("x", 3);
    setQuality("c", 3);
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_EQ(document.album().settings.quality, "c");
}

// startFrom replaces the album and clears the history, so nothing is undoable and the document
// starts out unmodified.
TEST_F(DocumentTest, StartingFromAnAlbumLeavesNoHistory)
{
    document.change("添加音乐", [](AlbumModel& album) { album.music.append(song("a")); });
    AlbumModel fresh;
    fresh.music.append(song("b"));
    document.startFrom(fresh);
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.album().music[0].name, "b");
    // The old album had song "a" and the new one has "b", so the signal reports at least the Music
    // part.
    EXPECT_TRUE(lastParts().testFlag(AlbumPart::Music));
}

}  // namespace
}  // namespace xc
