/*
 * Tests AlbumAutosave, which writes a recovery copy of an AlbumDocument into a temporary folder,
 * together with the scan, recovery and discard functions for copies left by ended runs. The
 * fixture attaches an autosave with chosen delays. Tests change the document, run the event loop
 * through QSignalSpy waits on written or failed, and read the copy back with readAlbumFile. Ended
 * runs are staged with a lock naming a child process that has already been reaped.
 */
#include "core/album_autosave.h"
#include "core/album_file.h"
#include "core/album_recovery.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace xc {
namespace {

using namespace std::chrono_literals;

using test::writeFile;

PhotoRecord photo(int seq)
{
    // Fixed field values shared by every row, with only seq, path and name set per call.
    PhotoRecord row{"", "", "", ".jpg", "4000", "3000", "heng_zhao", "1", "3", "fit", "2", "picture_1.rar", "/opt/xiangce/wjj_01/a.rar",
                    "800", "600", "|800|600|", "|600|800|", "|heng|shu|", "|picture_1.rar|picture_2.rar|", "250", "jiancai_yes",
                    "jiancai_yes", "10,20,300,200,1"};
    row.seq = QString::number(seq);
    row.path = QStringLiteral("/照片/%1.jpg").arg(seq);
    row.name = QString::number(seq);
    return row;
}

void addPhotos(AlbumDocument& document, int count)
{
    // All photos go in as one change. seq continues from the current count, so three photos added
    // to an empty album get 1, 2 and 3. The tests expect this change to be written after the short
    // bulk delay, unlike a settings change.
    document.change(QStringLiteral("导入照片"), [&](AlbumModel& album) {
        for (int i = 0; i < count; ++i)
            album.photos.append(photo(int(album.photos.count()) + 1));
    });
}

void expectStoredEqual(const AlbumModel& read, const AlbumModel& album)
{
    EXPECT_EQ(read.photos.count(), album.photos.count());
    // Stops at the shorter list, so a count mismatch is reported once instead of indexing past the
    // end.
    for (qsizetype i = 0; i < read.photos.count() && i < album.photos.count(); ++i)
        EXPECT_EQ(read.photos[i], album.photos[i]);
    EXPECT_EQ(read.settings, album.settings);
}

class AlbumAutosaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AlbumDocument document;

    // The 60 s default keeps ordinary changes from being written during a test, while bulk changes
    // wait only 20 ms.
    std::unique_ptr<AlbumAutosave> attach(std::chrono::milliseconds regular = 60s, std::chrono::milliseconds bulk = 20ms)
    {
        auto autosave = std::make_unique<AlbumAutosave>(document, dir.path());
        autosave->setDelays(regular, bulk);
        return autosave;
    }
};

TEST_F(AlbumAutosaveTest, WritesSoonAfterBulkChangesAndOnlyAtTheIntervalOtherwise)
{
    auto autosave = attach(60s, 20ms);
    QSignalSpy written(autosave.get(), &AlbumAutosave::written);
    document.change(QStringLiteral("设置"), [](AlbumModel& album) { album.settings.loopMusic = true; });
    // Runs the event loop for 200 ms, far short of the 60 s interval.
    QTest::qWait(200);
    EXPECT_EQ(written.count(), 0);  // an ordinary change waits for the interval
    EXPECT_FALSE(QFile::exists(autosave->recoveryPath()));

    addPhotos(document, 3);
    ASSERT_TRUE(written.wait(5000));
    const Result<AlbumModel> read = readAlbumFile(autosave->recoveryPath());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    expectStoredEqual(read.value(), document.album());

    // The short interval of a test stands for the minute.
    autosave->setDelays(30ms, 30ms);
    document.change(QStringLiteral("设置"), [](AlbumModel& album) { album.settings.loopPictures = true; });
    ASSERT_TRUE(written.wait(5000));
    EXPECT_TRUE(readAlbumFile(autosave->recoveryPath()).value().settings.loopPictures);
}

TEST_F(AlbumAutosaveTest, SavingOrACleanEndRemovesTheCopy)
{
    auto autosave = attach(20ms, 20ms);
    QSignalSpy written(autosave.get(), &AlbumAutosave::written);
    addPhotos(document, 1);
    ASSERT_TRUE(written.wait(5000));
    // The copy is expected gone at once, without waiting for a signal.
    document.undoStack().setClean();  // saved
    EXPECT_FALSE(QFile::exists(autosave->recoveryPath()));

    // Leaves the clean state, so the document differs from the saved album and is written again.
    document.undoStack().undo();  // away from the saved album again
    ASSERT_TRUE(written.wait(5000));
    EXPECT_TRUE(QFile::exists(autosave->recoveryPath()));

    autosave->discard();
    EXPECT_FALSE(QFile::exists(autosave->recoveryPath()));
    addPhotos(document, 1);
    // After discard, later changes are expected to write nothing.
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(autosave->recoveryPath()));
    EXPECT_TRUE(findAbandonedRecoveries(dir.path()).files.isEmpty());
}

// A run that died: its lock names a process that is gone.
void plantDeadRun(const QString& folder, const QString& stem, const QByteArray& album)
{
    // The child exits at once and is reaped, so the pid in the lock names no running process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    // Lock lines: pid, a fixed name, then the host name.
    writeFile(folder + "/" + stem + ".lock", QByteArray::number(child) + "\nxiangce\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    writeFile(folder + "/" + stem + "." + albumFileSuffix, album);
}

TEST_F(AlbumAutosaveTest, OnlyEndedRunsAreOfferedAndARecoveredAlbumStaysUnsaved)
{
    auto live = attach(20ms, 20ms);
    QSignalSpy written(live.get(), &AlbumAutosave::written);
    addPhotos(document, 2);
    ASSERT_TRUE(written.wait(5000));
    const QString livePath = live->recoveryPath();
    const QByteArray liveText = test::readFile(livePath);
    EXPECT_TRUE(findAbandonedRecoveries(dir.path()).files.isEmpty());  // its run is still going

    // Holds the live copy's text, so two photos are read back from it.
    plantDeadRun(dir.path(), "autosave-1-1", liveText);
    RecoveryScan scan = findAbandonedRecoveries(dir.path());
    ASSERT_EQ(scan.files.size(), 1);
    EXPECT_EQ(scan.files[0].path, dir.filePath("autosave-1-1.xcalbum"));
    EXPECT_EQ(scan.files[0].photoCount, 2);

    // Destroying the autosave without discard leaves its copy, and the scan then counts that run
    // as ended too.
    live.reset();  // the run ends without a clean stop
    scan = findAbandonedRecoveries(dir.path());
    ASSERT_EQ(scan.files.size(), 2);
    EXPECT_TRUE(scan.notes.isEmpty());

    // A new run takes over the dead run's album, unsaved; the old copy goes once its own is written.
    AlbumDocument next;
    AlbumAutosave autosave(next, dir.path());
    autosave.setDelays(20ms, 20ms);
    QSignalSpy nextWritten(&autosave, &AlbumAutosave::written);
    const Result<AlbumModel> recovered = recoverAlbum(livePath);
    ASSERT_TRUE(recovered.ok()) << recovered.error().toStdString();
    next.startFrom(recovered.value());
    // resetClean leaves no clean state, so the recovered album counts as modified.
    next.undoStack().resetClean();
    // The superseded copy is deleted only after this run's own copy is written, as checked below.
    autosave.supersede(livePath);
    EXPECT_TRUE(next.isModified());
    ASSERT_TRUE(nextWritten.wait(5000));
    EXPECT_FALSE(QFile::exists(livePath));
    expectStoredEqual(readAlbumFile(autosave.recoveryPath()).value(), recovered.value());

    discardRecovery(dir.filePath("autosave-1-1.xcalbum"));
    EXPECT_TRUE(findAbandonedRecoveries(dir.path()).files.isEmpty());
}

TEST_F(AlbumAutosaveTest, ABrokenCopyIsRemovedWithANoteAndNeverOfferedAgain)
{
    // A truncated album under a copy name is removed with a note. The suffixed partial write is
    // removed without one, leaving the folder empty and a second scan with nothing to report.
    writeFile(dir.filePath("autosave-7-7.xcalbum"), "{\"format\": \"xiangce-album\", \"sch");
    writeFile(dir.filePath("autosave-8-8.xcalbum.Ab12Cd"), "{\"format\"");  // a write cut short
    const RecoveryScan first = findAbandonedRecoveries(dir.path());
    EXPECT_TRUE(first.files.isEmpty());
    ASSERT_EQ(first.notes.size(), 1);
    EXPECT_TRUE(first.notes[0].contains("autosave-7-7")) << first.notes[0].toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    const RecoveryScan second = findAbandonedRecoveries(dir.path());
    EXPECT_TRUE(second.files.isEmpty());
    EXPECT_TRUE(second.notes.isEmpty());

    writeFile(dir.filePath("autosave-9-9.xcalbum"), "not an album");
    // A failed recovery also deletes the file.
    EXPECT_FALSE(recoverAlbum(dir.filePath("autosave-9-9.xcalbum")).ok());
    EXPECT_FALSE(QFile::exists(dir.filePath("autosave-9-9.xcalbum")));
}

TEST_F(AlbumAutosaveTest, AWriteCutShortLeavesThePreviousCopy)
{
    auto autosave = attach(20ms, 20ms);
    QSignalSpy written(autosave.get(), &AlbumAutosave::written);
    QSignalSpy failed(autosave.get(), &AlbumAutosave::failed);
    addPhotos(document, 1);
    ASSERT_TRUE(written.wait(5000));
    const QByteArray old = test::readFile(autosave->recoveryPath());

    // The disk fills a few bytes past the old copy's size while the next one is written.
    bool failedInTime = false;
    {
        // The limit lasts only for this block, so the reads and scan below run without it.
        const test::FileSizeLimit full(old.size() + 16);
        addPhotos(document, 50);
        failedInTime = failed.wait(5000);
    }
    ASSERT_TRUE(failedInTime);
    // The failed write leaves the old copy byte for byte.
    EXPECT_EQ(test::readFile(autosave->recoveryPath()), old);
    const RecoveryScan scan = findAbandonedRecoveries(dir.path());
    EXPECT_TRUE(scan.files.isEmpty());  // still its live run's
}

}  // namespace
}  // namespace xc
