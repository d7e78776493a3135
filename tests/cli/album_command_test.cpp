/*
 * Runs the command-line tool through runCli and checks three commands. The album command saves the
 * inputs of a make run into an .xcalbum file, inspect lists that file as text or JSON, and make
 * --album renders a saved album. Each test works in a built data tree and a temporary output
 * folder, where SetUp copies one photo so that a test can delete it to make a file missing. In
 * these tests exit code 0 is success, 1 comes with unreadable or unwritable files, and 2 with a
 * wrong command line; every error is a single line naming its cause.
 */
#include "core/album_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

using test::TestTree;

struct CliAlbum : ::testing::Test {
    // The built tree holds the sample media under yinyuegeci/ and smxcwjj/samples/ and a workspace
    // whose appDir every run passes as --app-dir.
    TestTree tree{TestTree::Contents::BuiltDataTree};
    QTemporaryDir out;

    // The inputs of make's sample album, with a photo of its own that a test may take away.
    QStringList sampleAlbum(const QString& output) const
    {
        // Each input kind appears, so the saved album gets two photos and one each of song,
        // lyrics, karaoke script, text effect and picture overlay. "-o" and the output path come
        // last, so a test can strip both.
        const QString samples = tree.path(QStringLiteral("yinyuegeci/"));
        return {"album", "--app-dir", tree.workspace().appDir(),
                "--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_mountain_lake.jpg")),
                "--photos", photoCopy(),
                "--music", samples + QStringLiteral("甜蜜蜜.mp3"), "--lyrics", samples + QStringLiteral("甜蜜蜜.lrc"),
                "--karaoke", samples + QStringLiteral("甜蜜蜜.ksc"),
                "--text", QStringLiteral("00:02|相册工坊|从左上向右下|clYellow|黑体|20"),
                "--overlay", tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")) + QStringLiteral("|1|2.5|1500,60,360,400|80"),
                "--kind", "MP4", "--tv", "NTSC", "--sync", "music", "--loop-pictures", "--portrait-crop", "template", "--seed", "3",
                "-o", output};
    }
    // The copy lives in the temporary output folder, not the shared tree, so deleting it affects
    // only this test.
    QString photoCopy() const { return out.filePath(QStringLiteral("灯笼.jpg")); }

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without the copy.
        ASSERT_TRUE(QFile::copy(tree.path(QStringLiteral("smxcwjj/samples/portrait_lanterns.jpg")), photoCopy()));
    }
};

TEST_F(CliAlbum, SavesTheAlbumMakeWouldRenderAndInspectShowsIt)
{
    const test::CliRun run = test::runCli(sampleAlbum(out.filePath(QStringLiteral("春节"))));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An output name without extension gets ".xcalbum" added, and the command prints the saved
    // path.
    const QString file = out.filePath(QStringLiteral("春节.xcalbum"));
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(file));

    const Result<AlbumModel> album = readAlbumFile(file);
    ASSERT_TRUE(album.ok()) << album.error().toStdString();
    const AlbumModel& a = album.value();
    ASSERT_EQ(a.photos.count(), 2);
    EXPECT_FALSE(a.photos[0].templatePackage.isEmpty());
    EXPECT_EQ(a.photos[1].path, photoCopy());
    ASSERT_EQ(a.music.count(), 1);
    ASSERT_EQ(a.lyrics.count(), 1);
    EXPECT_EQ(a.music[0].lyricsKey, a.lyrics[0].musicKey);  // the binding survives
    EXPECT_EQ(a.karaoke.count(), 1);
    EXPECT_EQ(a.textEffects.count(), 1);
    EXPECT_EQ(a.pictureEffects.count(), 1);
    EXPECT_EQ(a.settings.outputKind, kw::kindMp4);
    EXPECT_EQ(a.settings.tvSystem, kw::tvNtsc);
    EXPECT_EQ(a.settings.syncMode, kw::syncMusic);
    EXPECT_TRUE(a.settings.loopPictures);
    EXPECT_EQ(a.settings.portraitCrop, kw::portraitCropTemplate);

    test::CliRun inspect = test::runCli({"inspect", "album", file, "--json"});
    ASSERT_EQ(inspect.exitCode, 0) << inspect.err.toStdString();
    QJsonObject json = QJsonDocument::fromJson(inspect.out).object();
    EXPECT_EQ(json["schemaVersion"].toInt(), albumSchemaVersion);
    EXPECT_EQ(json["photos"].toArray().size(), 2);
    // Six files: the two photos, the song, the lyrics, the karaoke script and the overlay picture.
    EXPECT_EQ(json["files"].toArray().size(), 6);
    EXPECT_TRUE(json["missing"].toArray().isEmpty());

    // A photo taken away is named as missing, in both listings.
    ASSERT_TRUE(QFile::remove(photoCopy()));
    inspect = test::runCli({"inspect", "album", file, "--json"});
    json = QJsonDocument::fromJson(inspect.out).object();
    ASSERT_EQ(json["missing"].toArray().size(), 1);
    EXPECT_EQ(json["missing"][0]["kind"].toString(), "photo");
    EXPECT_EQ(json["missing"][0]["path"].toString(), photoCopy());
    inspect = test::runCli({"inspect", "album", file});
    ASSERT_EQ(inspect.exitCode, 0);
    // The plain listing gives the count, then one indented line per missing file: its kind label,
    // a tab and the path.
    EXPECT_TRUE(QString::fromUtf8(inspect.out).contains(QStringLiteral("Missing files (1)\n  相片\t") + photoCopy()));
}

TEST_F(CliAlbum, ABadAlbumFileIsOneLineAndExitOne)
{
    const QString bad = out.filePath(QStringLiteral("坏.xcalbum"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON stops after the schema version, so the file cannot be parsed.
    file.write("{\"format\": \"xiangce-album\", \"schemaVersion\": 1, ");
    file.close();
    const test::CliRun run = test::runCli({"inspect", "album", bad});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(bad));
}

TEST_F(CliAlbum, RefusesWhatItCannotSave)
{
    // Dropping the last two arguments removes "-o" and its value, a command-line error with exit
    // 2.
    QStringList noOutput = sampleAlbum(QString());
    noOutput.removeLast();
    noOutput.removeLast();
    EXPECT_EQ(test::runCli(noOutput).exitCode, 2);

    // The parent folder does not exist, so saving fails with exit 1 and an error naming the path.
    const test::CliRun nowhere = test::runCli(sampleAlbum(out.filePath(QStringLiteral("没有/相册.xcalbum"))));
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(nowhere.err).contains(QStringLiteral("没有/相册.xcalbum")));

    QStringList unreadable = sampleAlbum(out.filePath(QStringLiteral("a")));
    // With --strict and a picture path that cannot be read, the album is refused and no a.xcalbum
    // is left behind.
    unreadable << "--strict" << out.filePath(QStringLiteral("不存在.jpg"));
    EXPECT_EQ(test::runCli(unreadable).exitCode, 1);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("a.xcalbum"))));
}

// Every file under `folder` by its relative path, with its bytes.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), test::readFile(path));
    }
    return files;
}

TEST_F(CliAlbum, MakeRendersASavedAlbumAsItRendersTheSameInputs)
{
    const QStringList inputs{"--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_mountain_lake.jpg")), "--photos", photoCopy(),
                             "--text", QStringLiteral("00:01|相册工坊|从左上向右下|clYellow|黑体|20"), "--kind", "IMAGES", "--seed", "3"};
    // "-o" ends the list, so each run appends its own output folder.
    const QStringList render{"--size", "64x36", "-o"};
    const QString appDir = tree.workspace().appDir();
    test::CliRun run = test::runCli(QStringList{"make", "--app-dir", appDir} + inputs + render + QStringList{out.filePath("direct")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QMap<QString, QByteArray> direct = folderContents(out.filePath("direct"));
    // More than ten files shows the IMAGES render produced a real sequence to compare against.
    ASSERT_GT(direct.size(), 10);

    const QString album = out.filePath(QStringLiteral("相册.xcalbum"));
    // Saves the same inputs, without the render options, to an album file.
    run = test::runCli(QStringList{"album", "--app-dir", appDir} + inputs + QStringList{"-o", album});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Another run on the same data folder, then one on another data folder once the first's
    // templates are gone: the album names its packages by where they were installed.
    const test::TestTree otherTree{test::TestTree::Contents::BuiltDataTree};
    const QStringList dataFolders{appDir, otherTree.workspace().appDir()};
    for (const QString& dataFolder : dataFolders) {
        // Outputs are numbered by the data folder's place in the list: from-album-0, then
        // from-album-1.
        const QString output = out.filePath(QStringLiteral("from-album-%1").arg(dataFolders.indexOf(dataFolder)));
        run = test::runCli(QStringList{"make", "--app-dir", dataFolder, "--album", album} + render + QStringList{output});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Either data folder must reproduce the direct render byte for byte.
        EXPECT_TRUE(folderContents(output) == direct) << dataFolder.toStdString();
        // After the first run the first tree's wj_0_or_2 folder is removed, so the run on the
        // other data folder cannot take templates from it.
        ASSERT_TRUE(QDir(tree.path(QStringLiteral("smxcwjj/wj_0_or_2"))).removeRecursively());
    }
}

TEST_F(CliAlbum, MakeRefusesABadAlbumOrOneGivenWithInputsInOneLine)
{
    const QString bad = out.filePath(QStringLiteral("坏.xcalbum"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Truncated after the format field, so the file cannot be parsed.
    file.write("{\"format\": \"xiangce-album\", ");
    file.close();
    const QString output = out.filePath(QStringLiteral("成品"));
    // Each case gives extra arguments, the exit code and a text the one-line error must contain. A
    // bad or missing album gives exit 1 naming the file; an album given with --photos or with a
    // bare photo path gives exit 2 naming that argument.
    const struct {
        QStringList args;
        int exitCode;
        QString named;
    } cases[] = {
        {{"--album", bad}, 1, bad},
        {{"--album", out.filePath(QStringLiteral("没有.xcalbum"))}, 1, out.filePath(QStringLiteral("没有.xcalbum"))},
        {{"--album", bad, "--photos", photoCopy()}, 2, "--photos"},
        {{"--album", bad, photoCopy()}, 2, photoCopy()},
    };
    for (const auto& c : cases) {
        const test::CliRun run = test::runCli(QStringList{"make", "--app-dir", tree.workspace().appDir(), "--kind", "IMAGES", "-o", output} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.named)) << run.err.toStdString();
        // No case may create the output folder.
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

}  // namespace
}  // namespace xc
