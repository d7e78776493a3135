/*
 * Calls the render layer's output helpers directly, with no render run. It checks how an album
 * kind maps to its save filter, file extension, frame sizes and size notes; the rule that an
 * image-sequence folder must be new; and the rules that decide whether LRC lines or karaoke are
 * shown. The StagedOutput tests go through claim, writePath, commit and destruction in that order.
 * They then list the folder to check that a target appears only after commit, and that an
 * abandoned or dead run leaves nothing under the target's name.
 */
#include "render/lyrics_type_choice.h"
#include "render/output_settings.h"
#include "render/staged_output.h"
#include "tests/support/test_tree.h"

#include "core/album_model.h"
#include "core/keywords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

TEST(OutputSettings, LaunchersAndTheirFilters)
{
    // There are five video launchers. IMAGES has none, since it writes pictures rather than one
    // video file.
    ASSERT_EQ(videoLaunchers().size(), 5);
    EXPECT_EQ(videoLauncher(kw::kindDvd)->saveFilter(), QStringLiteral("DVD 格式相册|*.mpg"));
    EXPECT_EQ(videoLauncher(kw::kindAvi)->saveFilter(), QStringLiteral("AVI 格式相册|*.avi"));
    EXPECT_EQ(videoLauncher(kw::kindMp4)->saveFilter(), QStringLiteral("MP4 格式相册|*.mp4"));
    EXPECT_FALSE(videoLauncher(kw::kindImages));
}

TEST(OutputSettings, ExtensionIsAppendedOnlyWhenMissing)
{
    // Each path is given the launcher's extension unless it already ends with it, compared without
    // regard to case, so .MPG is kept. A different extension is not replaced: album.avi becomes
    // album.avi.mpg.
    const VideoLauncher dvd = *videoLauncher(kw::kindDvd);
    EXPECT_EQ(videoOutputPath(dvd, QStringLiteral("/out/album")), QStringLiteral("/out/album.mpg"));
    EXPECT_EQ(videoOutputPath(dvd, QStringLiteral("/out/album.mpg")), QStringLiteral("/out/album.mpg"));
    EXPECT_EQ(videoOutputPath(dvd, QStringLiteral("/out/album.MPG")), QStringLiteral("/out/album.MPG"));
    EXPECT_EQ(videoOutputPath(dvd, QStringLiteral("/out/album.avi")), QStringLiteral("/out/album.avi.mpg"));
    // The display name drops both the folder and the extension.
    EXPECT_EQ(videoOutputDisplayName(QStringLiteral("/out/我的相册.mpg")), QStringLiteral("我的相册"));
}

TEST(OutputSettings, SizeListsAndDefaults)
{
    const OutputSizeList vcd = outputSizeList(kw::kindVcd);
    // The VCD list has five sizes with a 1280x720 default. The other kinds have eight and default
    // to 1920x1080.
    EXPECT_EQ(vcd.sizes.size(), 5);
    EXPECT_EQ(vcd.defaultSize(), QSize(1280, 720));
    for (const QString& kind : {kw::kindSvcd, kw::kindDvd, kw::kindAvi, kw::kindImages}) {
        const OutputSizeList list = outputSizeList(kind);
        EXPECT_EQ(list.sizes.size(), kind == kw::kindDvd ? 10 : 8);  // DVD adds the disc's two sizes
        EXPECT_EQ(list.sizes[5], QSize(1440, 816));
        EXPECT_EQ(list.defaultSize(), QSize(1920, 1080));
    }
    // The two disc sizes are appended after the eight shared sizes, at positions 8 and 9.
    EXPECT_EQ(outputSizeList(kw::kindDvd).sizes.mid(8), (QList<QSize>{{720, 576}, {720, 480}}));
    EXPECT_EQ(outputSizeEntry({800, 480}), QStringLiteral("800 × 480"));
    EXPECT_EQ(outputSizeEntry({720, 576}), QStringLiteral("720 × 576（DVD播放机可播放，PAL）"));
    EXPECT_EQ(outputSizeEntry({720, 480}), QStringLiteral("720 × 480（DVD播放机可播放，NTSC）"));
}

// Only the two DVD-Video sizes make a disc; the DVD kind's default makes a file, and says so.
TEST(OutputSettings, DvdSizesSayWhetherTheyMakeADisc)
{
    const OutputSizeList dvd = outputSizeList(kw::kindDvd);
    for (const QSize& size : dvd.sizes) {
        // A size counts as a disc size exactly when it is 720x576 or 720x480. Every DVD size's
        // note mentions either a burnable disc or an HD MPEG-2 file, never both.
        const bool disc = size == QSize(720, 576) || size == QSize(720, 480);
        EXPECT_EQ(isDvdDiscSize(size), disc) << size.width() << "x" << size.height();
        const QString note = outputSizeNote(kw::kindDvd, size);
        EXPECT_EQ(note.contains(QStringLiteral("可以刻录成DVD光盘")), disc) << note.toStdString();
        EXPECT_EQ(note.contains(QStringLiteral("高清MPEG-2视频文件")), !disc) << note.toStdString();
    }
    EXPECT_FALSE(isDvdDiscSize(dvd.defaultSize()));
    // Kinds other than DVD get an empty note, even at a disc size.
    for (const QString& kind : {kw::kindVcd, kw::kindSvcd, kw::kindAvi, kw::kindMp4, kw::kindImages})
        EXPECT_TRUE(outputSizeNote(kind, QSize(720, 576)).isEmpty()) << kind.toStdString();
}

TEST(OutputSettings, NoPhotosNoRender)
{
    AlbumModel model;
    EXPECT_EQ(checkPhotosPresent(model).error(), QStringLiteral("没有添加相片文件！"));
    model.photos.append(PhotoRecord{});
    // One default-constructed PhotoRecord is enough to pass, so the check goes by the list not
    // being empty.
    EXPECT_TRUE(checkPhotosPresent(model).ok());
}

TEST(OutputSettings, ImageSequenceFolderMustBeNew)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/album");
    // The returned path is the first picture, 01 plus the format, inside a folder that does not
    // exist yet.
    const Result<QString> path = prepareImageSequenceFolder(folder, QStringLiteral("JPG"));
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(path.value(), folder + QStringLiteral("/01.JPG"));
    EXPECT_FALSE(QDir(folder).exists());  // made by the render, once the pictures are complete
    ASSERT_TRUE(QDir().mkdir(folder));
    // Once the folder exists, the same call is refused.
    EXPECT_EQ(prepareImageSequenceFolder(folder, QStringLiteral("JPG")).error(),
              QStringLiteral("输入的文件名存在, 请更换保存的文件名！"));
    EXPECT_EQ(imageSequenceFormats().first(), QStringLiteral("JPG"));
    EXPECT_EQ(imageSequenceSaveFilter(QStringLiteral("PCX")), QStringLiteral("生成 PCX 序列图片|*.PCX"));
}

// What a folder holds besides the given names: hidden entries included.
QStringList entriesOf(const QString& folder)
{
    // Hidden entries are listed so staged temporaries and locks show up; sorting by name keeps
    // comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test
    // carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An output is written beside its target under a hidden name and appears under the target's name
// only when committed; one never committed leaves nothing. For a picture sequence the folder is
// the target.
TEST(StagedOutput, TheTargetAppearsOnlyWhenCommitted)
{
    // Each case gives the path handed to claim, whether it is a picture sequence, and the name
    // that should appear in the folder.
    struct Case { const char* outputName; bool sequence; const char* target; };
    for (const Case c : {Case{"album.mpg", false, "album.mpg"}, Case{"seq/01.JPG", true, "seq"}}) {
        SCOPED_TRACE(c.target);
        QTemporaryDir dir;
        const QString output = dir.filePath(QString::fromUtf8(c.outputName));
        const QString target = dir.filePath(QString::fromUtf8(c.target));
        // An unrelated file checks that neither abandonment nor commit touches other entries.
        writeFile(dir.filePath(QStringLiteral("other.mpg")), "someone else's");
        {
            // This block ends with the StagedOutput destroyed uncommitted.
            Result<std::unique_ptr<StagedOutput>> staged = StagedOutput::claim(output, c.sequence);
            ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
            const QFileInfo written(staged.value()->writePath());
            // The write path is in the same folder as the target, starts with a dot, and carries
            // this process's id after .part-.
            EXPECT_TRUE(written.absoluteFilePath().startsWith(dir.path() + QStringLiteral("/.")));
            EXPECT_TRUE(written.absoluteFilePath().contains(QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid())));
            writeFile(staged.value()->writePath(), "unfinished");
            EXPECT_FALSE(QFileInfo::exists(target));
        }
        // After the uncommitted destruction, the folder holds only the unrelated file again.
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("other.mpg")});  // abandoned: nothing left

        Result<std::unique_ptr<StagedOutput>> staged = StagedOutput::claim(output, c.sequence);
        ASSERT_TRUE(staged.ok());
        writeFile(staged.value()->writePath(), "complete");
        ASSERT_TRUE(staged.value()->commit().ok());
        // After commit and destruction, the folder holds the target and the unrelated file, with
        // no temporary or lock. In the sequence case the output is read as seq/01.JPG inside the
        // published folder.
        staged.value().reset();
        EXPECT_EQ(test::readFile(output), QByteArray("complete"));
        QStringList expected{QString::fromUtf8(c.target), QStringLiteral("other.mpg")};
        expected.sort();
        EXPECT_EQ(entriesOf(dir.path()), expected);
    }
}

// While one run writes a target a second is refused; once the first is gone (even killed, its
// lock and its temporary left behind) the next run takes the target over and clears what the
// dead run left, but not the temporaries of other targets.
TEST(StagedOutput, OneWriterPerTargetAndWhatDeadRunsLeftIsCleared)
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("album.avi"));
    {
        // The first claim is held while the second is tried, so the target is locked.
        Result<std::unique_ptr<StagedOutput>> first = StagedOutput::claim(output, false);
        ASSERT_TRUE(first.ok());
        const Result<std::unique_ptr<StagedOutput>> second = StagedOutput::claim(output, false);
        ASSERT_FALSE(second.ok());
        EXPECT_TRUE(second.error().contains(QStringLiteral("正在由另一次制作写入"))) << second.error().toStdString();
        EXPECT_TRUE(second.error().contains(output));
        // Locks are per target, so another name can be claimed at the same time.
        EXPECT_TRUE(StagedOutput::claim(dir.filePath(QStringLiteral("other.avi")), false).ok());  // another target is free
    }
    // A run killed with process id 999999999: its lock names a process that does not exist.
    const qint64 deadPid = 999999999;
    // The lock beside the target is named .album.avi.lock and holds a process id, a program name
    // and the host name, one per line.
    writeFile(dir.filePath(QStringLiteral(".album.avi.lock")),
              QByteArray::number(deadPid) + "\nxiangce-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // Two temporaries are left by the dead run: one for this target and one for another target.
    writeFile(dir.filePath(QStringLiteral(".album.part-%1.avi").arg(deadPid)), "half an album");
    writeFile(dir.filePath(QStringLiteral(".other.part-%1.avi").arg(deadPid)), "another target's");
    Result<std::unique_ptr<StagedOutput>> next = StagedOutput::claim(output, false);
    ASSERT_TRUE(next.ok()) << next.error().toStdString();
    // The new claim removes the dead run's temporary for album.avi but keeps the one for
    // other.avi.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral(".album.part-%1.avi").arg(deadPid))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".other.part-%1.avi").arg(deadPid))));
}

TEST(LyricsTypeChoice, AskedOnlyWithSongsAndKaraoke)
{
    AlbumModel model;
    model.lyrics.append(LyricsRecord{});
    model.music.append(MusicRecord{});
    // Songs and LRC lyrics without karaoke rows do not call for the choice.
    EXPECT_FALSE(lyricsTypeChoiceNeeded(model));
    // Without karaoke rows the LRC lines show whatever the choice says.
    EXPECT_TRUE(lrcLinesShown(model, lyricsType::karaoke));
    EXPECT_FALSE(karaokeShown(model, lyricsType::both));

    // Adding one karaoke row makes the choice needed and lets it take effect. The karaoke choice
    // hides LRC lines, both shows both, and the LRC choice hides karaoke.
    model.karaoke.append(KaraokeStyleRecord{});
    EXPECT_TRUE(lyricsTypeChoiceNeeded(model));
    EXPECT_FALSE(lrcLinesShown(model, lyricsType::karaoke));
    EXPECT_TRUE(karaokeShown(model, lyricsType::karaoke));
    EXPECT_TRUE(lrcLinesShown(model, lyricsType::both));
    EXPECT_TRUE(karaokeShown(model, lyricsType::both));
    EXPECT_FALSE(karaokeShown(model, lyricsType::lrc));
}

}  // namespace
}  // namespace xc
