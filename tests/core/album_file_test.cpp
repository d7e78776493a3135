/*
 * Tests the album file. writeAlbumFile stores an album as JSON: its tables, its settings, and a
 * files list with a size and fingerprint stamp for each referenced file. readAlbumFile and
 * readAlbumFileContents check every key, type, value and cross-reference, and refuse a bad file
 * with one line that names it. Paths are resolved again beside the album's current folder when its
 * files moved with it. Writing replaces the old file only when the whole save succeeds, even under
 * a full disk, a read-only folder or a killed process.
 */
#include "core/album_document.h"
#include "core/album_file.h"
#include "core/album_references.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace xc {
namespace {

using test::writeFile;

// An album with a row in every stored table and every setting away from its default; its files
// live under `folder` (the lyrics file is missing, as a deleted file is).
AlbumModel fullAlbum(const QString& folder)
{
    // A 3 MiB file, larger than the other files here.
    writeFile(folder + "/photos/春节.jpg", QByteArray(3 * 1024 * 1024, 'p'));  // beyond two MiB: head and tail
    writeFile(folder + "/photos/b.jpg", "bb");
    writeFile(folder + "/songs/甜蜜蜜.mp3", "song");
    writeFile(folder + "/songs/甜蜜蜜.ksc", "karaoke");
    writeFile(folder + "/effects/heart.png", "png");
    writeFile(folder + "/intro.mp4", "video");

    AlbumModel album;
    // The fields are filled by position, so the order must follow PhotoRecord's declaration. The
    // last value is the crop, which the second row clears.
    PhotoRecord photo{"1", folder + "/photos/春节.jpg", "春节", ".jpg", "4000", "3000", "heng_zhao", "1", "3", "fit", "2",
                      "picture_1.rar", "/opt/xiangce/wjj_01/a.rar", "800", "600", "|800|600|", "|600|800|", "|heng|shu|",
                      "|picture_1.rar|picture_2.rar|", "250", "jiancai_yes", "jiancai_yes", "10,20,300,200,1"};
    album.photos.append(photo);
    // The second and third rows both point at b.jpg and have no crop. Only seq keeps them from
    // being identical rows, which the reader refuses as duplicates.
    photo.seq = "2";
    photo.path = folder + "/photos/b.jpg";
    photo.crop.clear();
    album.photos.append(photo);
    photo.seq = "3";  // the same photo twice in an album is the user's choice
    album.photos.append(photo);
    album.music.append({"1", "甜蜜蜜", ".mp3", folder + "/songs/甜蜜蜜.mp3", "03:25", "5125", "1", "甜蜜蜜"});
    album.lyrics.append({"1", "甜蜜蜜", ".lrc", folder + "/songs/甜蜜蜜.lrc", "1", "甜蜜蜜", "红色", "255", "20", "黑体", "T", "F",
                         "F", "juzhong", "xiamian"});
    album.karaoke.append({"1", "甜蜜蜜", "白色", "红色", "宋体", "24", "T", "F", "F", folder + "/songs/甜蜜蜜.ksc", "16777215", "255",
                          "fanti"});
    album.textEffects.append({"新年快乐", "00:05", "暂无", "tingzhi", "从左到右", "100", "200", "新年快乐", "红色", "黑体", "30", "T",
                              "F", "F", "255"});
    album.pictureEffects.append({"1", "2.5", "7.5", "tingzhi", "heart.png", "1", folder + "/effects/heart.png", "10", "-20", "300",
                                 "200", "80"});
    // Every setting is moved off its default, so a setting dropped on the round trip shows up in
    // the settings comparison.
    AlbumSettings& s = album.settings;
    s.outputKind = kw::kindMp4;
    s.tvSystem = kw::tvNtsc;
    s.quality = kw::qualityNormal;
    s.syncMode = kw::syncMusic;
    s.landscapeCrop = kw::landscapeCropTemplate;
    s.portraitCrop = kw::portraitCropTemplate;
    s.templateCounter = "2";
    s.introVideo = folder + "/intro.mp4";
    s.introFrames = 125;
    s.musicFromStart = true;
    s.loopMusic = true;
    s.loopPictures = true;
    return album;
}

// QJsonDocument::fromJson returns a null document on a parse error, and its object() is then
// empty.
QJsonObject jsonOf(const QString& path)
{
    return QJsonDocument::fromJson(test::readFile(path)).object();
}

struct AlbumFileTest : ::testing::Test {
    QTemporaryDir dir;
    // A non-ASCII file name checks that paths are encoded correctly on the way to the file system.
    QString albumPath() const { return dir.filePath("相册.xcalbum"); }
};

TEST_F(AlbumFileTest, EveryStoredTableAndSettingComesBackEqual)
{
    AlbumModel album = fullAlbum(dir.path());
    // The catalogue is the installed templates', made again at start-up: it is not stored.
    TemplateRecord installed;
    installed.package = "/opt/xiangce/wjj_01/a.rar";
    album.catalogue.append(installed);
    // The landscape list is given a row as well. Templates is the only part expected to differ
    // after reading.
    album.landscapeTemplates.append(installed);

    ASSERT_TRUE(writeAlbumFile(album, albumPath()).ok());
    const Result<AlbumFileContents> read = readAlbumFileContents(albumPath());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    // Every stored part except Templates comes back equal.
    EXPECT_EQ(differingParts(album, read.value().album), AlbumParts(AlbumPart::Templates));
    EXPECT_EQ(read.value().album.settings, album.settings);
    EXPECT_EQ(read.value().schemaVersion, albumSchemaVersion);
    EXPECT_FALSE(read.value().writtenBy.isEmpty());

    // One entry per file, the missing lyrics without a stamp, the others with theirs.
    const QList<AlbumFileEntry>& files = read.value().files;
    // Seven distinct files: two photos, since both later rows share b.jpg, then the song, lyrics,
    // karaoke script, effect image and intro video.
    ASSERT_EQ(files.size(), 7);
    // Entries follow row order and keep a path relative to the album's folder as well as the
    // absolute one.
    EXPECT_EQ(files[0].relativePath, "photos/春节.jpg");
    EXPECT_EQ(files[0].stamp, stampFile(dir.filePath("photos/春节.jpg")));
    // The recorded size is the whole file's size.
    EXPECT_EQ(files[0].stamp->size, 3 * 1024 * 1024);
    const auto lyrics = std::find_if(files.begin(), files.end(), [](const AlbumFileEntry& e) { return e.path.endsWith(".lrc"); });
    ASSERT_NE(lyrics, files.end());
    // The lyrics file does not exist, so its entry has no stamp.
    EXPECT_FALSE(lyrics->stamp);
    ASSERT_EQ(missingFiles(read.value().album).size(), 1);
    EXPECT_EQ(missingFiles(read.value().album)[0].kind, ReferenceKind::Lyrics);

    // Written again, the text is the same: nothing is lost or reordered on the way.
    const QByteArray first = test::readFile(albumPath());
    // Writing the read album again must give the same bytes, so output order and stamps have to be
    // deterministic.
    ASSERT_TRUE(writeAlbumFile(read.value().album, albumPath()).ok());
    EXPECT_EQ(test::readFile(albumPath()), first);
}

TEST_F(AlbumFileTest, TheFingerprintSeesAChangeInTheTailOfALargeFile)
{
    // A 5 MiB file with one byte changed ten bytes from the end. The size stays the same, so only
    // a fingerprint that covers the tail can tell the two apart.
    const QString path = dir.filePath("song.mp3");
    QByteArray bytes(5 * 1024 * 1024, 'a');
    writeFile(path, bytes);
    const std::optional<FileStamp> before = stampFile(path);
    bytes[bytes.size() - 10] = 'b';
    writeFile(path, bytes);
    ASSERT_TRUE(before);
    EXPECT_NE(stampFile(path), before);
    // isFingerprint checks the form of the stored fingerprint value.
    EXPECT_TRUE(isFingerprint(before->fingerprint));
    EXPECT_FALSE(stampFile(dir.path()));  // a folder has none
}

TEST_F(AlbumFileTest, AnAlbumMovedWithItsFilesFindsThemBesideIt)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath("搬走");
    ASSERT_TRUE(writeAlbumFile(fullAlbum(dir.path()), albumPath()).ok());
    // The whole temporary folder is renamed, so every file keeps its place relative to the album.
    ASSERT_TRUE(QDir().rename(dir.path(), moved));
    const Result<AlbumModel> read = readAlbumFile(moved + "/相册.xcalbum");
    // Renamed back before the ASSERTs, because a failing ASSERT returns early and would leave the
    // folder where QTemporaryDir no longer deletes it.
    ASSERT_TRUE(QDir().rename(moved, dir.path()));  // for the temporary folder's clean-up
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read.value().photos[0].path, moved + "/photos/春节.jpg");
    EXPECT_EQ(read.value().settings.introVideo, moved + "/intro.mp4");
    // The missing lyrics file stays where it was.
    EXPECT_EQ(read.value().lyrics[0].path, dir.filePath("songs/甜蜜蜜.lrc"));
}

TEST(AlbumFileFixture, AnAlbumOfTheFirstFormatStillOpens)
{
    // A version-1 album kept in the source tree. Values from every table and from the settings are
    // checked.
    const QString path = test::sourcePath("tests/core/data/album_v1.xcalbum");
    const Result<AlbumFileContents> read = readAlbumFileContents(path);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    const AlbumModel& album = read.value().album;
    EXPECT_EQ(read.value().schemaVersion, 1);
    ASSERT_EQ(album.photos.count(), 3);
    EXPECT_EQ(album.photos[0].crop, "10,20,300,200,1");
    EXPECT_EQ(album.photos[2].templateFolder, "1");
    ASSERT_EQ(album.music.count(), 1);
    EXPECT_EQ(album.music[0].lyricsKey, "1");
    EXPECT_EQ(album.lyrics[0].musicName, "甜蜜蜜");
    EXPECT_EQ(album.karaoke[0].script, kw::scriptTraditional);
    EXPECT_EQ(album.textEffects[0].text, "新年快乐");
    EXPECT_EQ(album.pictureEffects[0].opacity, "80");
    EXPECT_EQ(album.settings.outputKind, kw::kindMp4);
    EXPECT_EQ(album.settings.introFrames, 125);
    EXPECT_TRUE(album.settings.loopPictures);
    EXPECT_EQ(missingFiles(album).size(), 7);  // the files of the machine it was made on
}

// Each bad file is refused with one message naming the file and the fault.
TEST_F(AlbumFileTest, BadFilesAreRefusedWithTheirFault)
{
    // Each case below is derived from this valid file.
    ASSERT_TRUE(writeAlbumFile(fullAlbum(dir.path()), albumPath()).ok());
    const QByteArray good = test::readFile(albumPath());
    const QJsonObject top = jsonOf(albumPath());
    // Reads one row of a table from the unedited document.
    const auto rowOf = [&top](const QString& table, int row) { return top[table].toArray()[row].toObject(); };
    // Qt's toArray and toObject return copies, so each level has to be written back up to the top
    // object for the edit to take effect.
    const auto withRow = [](QJsonObject& t, const QString& table, int row, const QString& key, const QJsonValue& value) {
        QJsonArray rows = t[table].toArray();
        QJsonObject object = rows[row].toObject();
        object[key] = value;
        rows[row] = object;
        t[table] = rows;
    };
    const auto withSetting = [](QJsonObject& t, const QString& key, const QJsonValue& value) {
        QJsonObject settings = t["settings"].toObject();
        settings[key] = value;
        t["settings"] = settings;
    };
    const auto addFile = [](QJsonObject& t, const QString& path) {
        QJsonArray files = t["files"].toArray();
        files.append(QJsonObject{{"path", path}, {"relativePath", path}, {"size", QJsonValue()}, {"fingerprint", QJsonValue()}});
        t["files"] = files;
    };

    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        const char* fault;
    };
    // Each case captures its own copy of the top object and is built only when run, so one case's
    // edits never reach another.
    const auto edited = [&top](std::function<void(QJsonObject&)> edit) {
        return [top, edit] {
            QJsonObject t = top;
            edit(t);
            return QJsonDocument(t).toJson();
        };
    };
    // Each case has a name, the bytes to write, and a fragment its error message must contain.
    const QList<Case> cases{
        {"empty", [] { return QByteArray(); }, "文件是空的"},
        {"truncated", [&] { return good.left(good.size() / 2); }, "不完整"},
        {"garbage", [] { return QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 18); }, "不完整"},
        {"a list", [] { return QByteArray("[1, 2]"); }, "不是相册文件"},
        {"another format", edited([](QJsonObject& t) { t["format"] = "xiangce-template"; }), "不是相册文件"},
        {"newer format", edited([](QJsonObject& t) { t["schemaVersion"] = 2; }), "较新版本（格式 2）保存，本程序只能打开格式 1"},
        {"version as text", edited([](QJsonObject& t) { t["schemaVersion"] = "1"; }), "schemaVersion"},
        {"unknown key", edited([](QJsonObject& t) { t["extra"] = 1; }), "未知的项“extra”"},
        {"missing table", edited([](QJsonObject& t) { t.remove("music"); }), "缺少“music”"},
        {"table not a list", edited([](QJsonObject& t) { t["photos"] = QJsonObject(); }), "“photos”应为列表"},
        {"column of a wrong type", edited([&](QJsonObject& t) { withRow(t, "music", 0, "frames", 5125); }), "music 第 1 行的“frames”应为文字"},
        {"unknown column", edited([&](QJsonObject& t) { withRow(t, "lyrics", 0, "colour", "red"); }), "lyrics 第 1 行有未知的项“colour”"},
        {"duplicate row", edited([&](QJsonObject& t) {
             QJsonArray rows = t["photos"].toArray();
             rows.append(rowOf("photos", 0));
             t["photos"] = rows;
         }), "photos 第 4 行与前面的行重复"},
        {"photo without size", edited([&](QJsonObject& t) { withRow(t, "photos", 1, "width", "0"); }), "photos 第 2 行的 width"},
        {"opacity beyond 100", edited([&](QJsonObject& t) { withRow(t, "pictureEffects", 0, "opacity", "150"); }), "opacity"},
        {"effect ending before it starts", edited([&](QJsonObject& t) { withRow(t, "pictureEffects", 0, "endTime", "1"); }), "endTime"},
        {"unknown tv system", edited([&](QJsonObject& t) { withSetting(t, "tvSystem", "SECAM"); }), "“tvSystem”不能是“SECAM”"},
        {"negative intro length", edited([&](QJsonObject& t) { withSetting(t, "introFrames", -5); }), "“introFrames”应为"},
        {"intro length without an intro", edited([&](QJsonObject& t) { withSetting(t, "introVideo", ""); }), "没有片头视频"},
        {"flag as text", edited([&](QJsonObject& t) { withSetting(t, "loopMusic", "yes"); }), "“loopMusic”应为 true 或 false"},
        {"fractional size", edited([&](QJsonObject& t) {
             QJsonArray files = t["files"].toArray();
             QJsonObject entry = files[0].toObject();
             entry["size"] = 1.5;
             files[0] = entry;
             t["files"] = files;
         }), "“size”应为"},
        {"file listed twice", edited([&](QJsonObject& t) {
             QJsonArray files = t["files"].toArray();
             files.append(files[0]);
             t["files"] = files;
         }), "重复列出"},
        {"file no row holds", edited([&](QJsonObject& t) { addFile(t, "/tmp/其它.jpg"); }), "不属于相册中的任何一行"},
        {"row file not listed", edited([&](QJsonObject& t) { withRow(t, "photos", 0, "path", "/tmp/别的.jpg"); }), "没有列在“files”中"},
        {"photo that is a folder", edited([&](QJsonObject& t) {
             withRow(t, "photos", 0, "path", QDir::tempPath());
             addFile(t, QDir::tempPath());
         }), "不是普通文件"},
        {"song that is a device", edited([&](QJsonObject& t) {
             withRow(t, "music", 0, "path", "/dev/null");
             addFile(t, "/dev/null");
         }), "不是普通文件"},
    };
    const QString bad = dir.filePath("坏.xcalbum");
    // Every case overwrites the same bad file.
    for (const Case& c : cases) {
        writeFile(bad, c.bytes());
        const Result<AlbumModel> read = readAlbumFile(bad);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_TRUE(read.error().contains(bad)) << c.name << ": " << read.error().toStdString();
        EXPECT_TRUE(read.error().contains(QString::fromUtf8(c.fault))) << c.name << ": " << read.error().toStdString();
        // The message must be a single line.
        EXPECT_EQ(read.error().count(QLatin1Char('\n')), 0) << c.name;
    }

    // A folder and a missing path are refused with their own messages.
    EXPECT_TRUE(readAlbumFile(dir.path()).error().contains("不是一个普通文件"));
    EXPECT_TRUE(readAlbumFile(dir.filePath("没有.xcalbum")).error().contains("文件不存在"));
}

// A save that cannot complete leaves the album that was saved before exactly as it was.
TEST_F(AlbumFileTest, AFailedSaveLeavesTheOldFileIntact)
{
    // The old file holds an empty album, so the new save is much larger.
    ASSERT_TRUE(writeAlbumFile(AlbumModel(), albumPath()).ok());
    const QByteArray old = test::readFile(albumPath());
    const AlbumModel larger = fullAlbum(dir.path());

    // A full disk: the file system takes no more than a few bytes past the old file's size.
    const Status full = [&] {
        // The limit lasts only inside the lambda, so the checks below read the file without it.
        const test::FileSizeLimit limit(old.size() + 16);
        return writeAlbumFile(larger, albumPath());
    }();
    ASSERT_FALSE(full.ok());
    EXPECT_TRUE(full.error().contains(albumPath())) << full.error().toStdString();
    EXPECT_EQ(test::readFile(albumPath()), old);
    EXPECT_EQ(QDir(dir.path()).entryList({"相册*"}, QDir::Files).size(), 1);  // no temporary file left behind

    EXPECT_FALSE(writeAlbumFile(larger, dir.path()).ok());  // a folder is not replaced by an album
}

// A process killed outright at any moment of saving, again and again: the album file is always
// one whole album, the old or the new one.
TEST_F(AlbumFileTest, AKillDuringSavingLeavesTheOldOrTheNewAlbumWhole)
{
    // The two albums are easy to tell apart by photo count: none or three.
    const AlbumModel small;
    const AlbumModel large = fullAlbum(dir.path());
    ASSERT_TRUE(writeAlbumFile(small, albumPath()).ok());
    // The kill moves 1.5 ms later each round, from 2 ms to 30.5 ms, so it lands at different
    // points of a save.
    for (int round = 0; round < 20; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        // The child alternates saves forever and never returns into the test framework. Only the
        // SIGKILL ends it.
        if (saver == 0) {
            for (;;) {
                (void)writeAlbumFile(large, albumPath());
                (void)writeAlbumFile(small, albumPath());
            }
        }
        ::usleep(useconds_t(2000 + round * 1500));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // The child has been reaped, so no writer is running while the file is read.
        const Result<AlbumModel> read = readAlbumFile(albumPath());
        ASSERT_TRUE(read.ok()) << "round " << round << ": " << read.error().toStdString();
        // The file is either the small album or the large one. A mix of the two, or part of one,
        // would fail here or in the read above.
        EXPECT_TRUE(read.value().photos.isEmpty() || read.value().photos.count() == large.photos.count());
    }
}

TEST_F(AlbumFileTest, ASaveIntoAReadOnlyFolderLeavesTheOldFileIntact)
{
    // Permission bits do not stop root, so the test cannot fail the save that way.
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write into read-only folders";
    ASSERT_TRUE(writeAlbumFile(AlbumModel(), albumPath()).ok());
    const QByteArray old = test::readFile(albumPath());
    const AlbumModel larger = fullAlbum(dir.path());
    // Without write permission on the folder, no new file can be created or renamed in it.
    // Permissions are restored before any ASSERT, so an early return still lets QTemporaryDir
    // remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const Status readOnly = writeAlbumFile(larger, albumPath());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(readOnly.ok());
    EXPECT_TRUE(readOnly.error().contains(albumPath()));
    EXPECT_EQ(test::readFile(albumPath()), old);
}

}  // namespace
}  // namespace xc
