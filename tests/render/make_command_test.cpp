/*
 * Runs the built command-line program's make command end to end on a freshly built data tree, then
 * checks what the run leaves behind: the video file or picture folder, its messages, its exit
 * code, and the contents of the data tree, the output folder and the runtime folder. Most tests
 * build their arguments with sampleAlbum and go through runCli, which waits for the program to
 * exit. Tests that must signal a run, race two runs or watch a run while it writes start the
 * program through QProcess directly. Videos are judged by probing them for streams and decoded
 * frames, not by file size alone.
 */
#include "tests/cli/cli_runner.h"
#include "tests/conversion/media_probe.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace xc {
namespace {

using test::TestTree;

// One sample photo, the sample song with its lyrics and karaoke script, a small AVI.
QStringList sampleAlbum(const TestTree& tree, const QString& output)
{
    // The trailing slash lets the song, lyrics and karaoke file names be appended directly.
    const QString samples = tree.path(QStringLiteral("yinyuegeci/"));
    // A fixed seed is passed so that two runs with the same arguments can be expected to write the
    // same bytes, which the concurrent test compares. The text and overlay specs are each one
    // pipe-separated argument that the program splits into fields.
    return {"make", "--app-dir", tree.workspace().appDir(),
            "--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_mountain_lake.jpg")),
            "--music", samples + QStringLiteral("甜蜜蜜.mp3"), "--lyrics", samples + QStringLiteral("甜蜜蜜.lrc"),
            "--karaoke", samples + QStringLiteral("甜蜜蜜.ksc"),
            "--text", QStringLiteral("00:02|相册工坊|从左上向右下|clYellow|黑体|20"),
            "--overlay", tree.path(QStringLiteral("smxcwjj/samples/portrait_lanterns.jpg")) + QStringLiteral("|1|2.5|1500,60,360,400|80"),
            "--kind", "AVI", "--size", "320x176", "--seed", "3", "-o", output};
}

TEST(CliMake, MakesTheSampleAlbumAndCleansTheDataTree)
{
    // Each test builds its own data tree, so the cleanup checks at the end see only this run's
    // leftovers.
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    // Nothing creates the nested folder beforehand, so the run has to make it. The name has no
    // extension, and the file is looked for with .avi added.
    const QString output = out.filePath(QStringLiteral("nested/album"));
    // 300000 ms gives a full render five minutes before runCli gives up.
    const test::CliRun run = test::runCli(sampleAlbum(tree, output), 300000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString file = output + QStringLiteral(".avi");
    // Standard output must name the written file, and standard error must carry the progress text
    // checked on the next line.
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(file));
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("剩余")));
    // Probing opens the file and decodes it; more than 100 decoded frames shows the render was not
    // cut short.
    const test::ProbedFile probed = test::probeFile(file);
    ASSERT_TRUE(probed.opened);
    ASSERT_NE(probed.stream("video"), nullptr);
    ASSERT_NE(probed.stream("audio"), nullptr);
    EXPECT_EQ(probed.stream("video")->codec, "mpeg4");
    EXPECT_GT(probed.stream("video")->decodedFrames, 100);
    // Both paths inside the data tree must be absent once the run has finished, showing that it
    // cleared its working files there.
    EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("smxcwjj/tp_wjj/pic/picture_0.rar"))));
    EXPECT_FALSE(QDir(tree.path(QStringLiteral("smxcwjj/tp_wjj/tp_wjj/tp_wjj_1"))).exists());
}

// Two runs on the same program folder at once each work in their own folder: their albums are
// byte for byte the albums the same runs make one after the other.
TEST(CliMake, TwoRunsAtOnceMakeTheAlbumsTheyMakeOneAfterTheOther)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    // The second album uses different photos, size and seed from sampleAlbum, so the two runs do
    // different work while sharing one app dir.
    const auto second = [&](const QString& output) {
        return QStringList{"make", "--app-dir", tree.workspace().appDir(),
                           "--photos", tree.path(QStringLiteral("smxcwjj/samples/portrait_lanterns.jpg")),
                           "--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")),
                           "--kind", "AVI", "--size", "480x272", "--seed", "8", "-o", output};
    };
    // Both runs are started through QProcess so they overlap; runCli would wait for each one in
    // turn.
    QProcess a, b;
    a.start(test::builtPath(QStringLiteral("xiangce-cli")), sampleAlbum(tree, out.filePath(QStringLiteral("a_together"))));
    b.start(test::builtPath(QStringLiteral("xiangce-cli")), second(out.filePath(QStringLiteral("b_together"))));
    // Each run may take up to five minutes. If a does not finish, b is not waited on, but the
    // assertion fails either way.
    ASSERT_TRUE(a.waitForFinished(300000) && b.waitForFinished(300000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    // The same arguments are run again one at a time under other names to get the reference bytes.
    ASSERT_EQ(test::runCli(sampleAlbum(tree, out.filePath(QStringLiteral("a_alone"))), 300000).exitCode, 0);
    ASSERT_EQ(test::runCli(second(out.filePath(QStringLiteral("b_alone"))), 300000).exitCode, 0);
    for (const char* album : {"a", "b"}) {
        const QByteArray together = test::readFile(out.filePath(QStringLiteral("%1_together.avi").arg(album)));
        // The size floor keeps two empty or tiny files from passing the comparison by being equal.
        ASSERT_GT(together.size(), 10000) << album;
        // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a mismatch does not print both whole
        // files.
        EXPECT_TRUE(together == test::readFile(out.filePath(QStringLiteral("%1_alone.avi").arg(album)))) << album;
    }
    // The concurrently made second album must still decode past 300 frames.
    EXPECT_GT(test::probeFile(out.filePath(QStringLiteral("b_together.avi"))).stream("video")->decodedFrames, 300);
}

// A DVD at the disc's own size is written for the disc: the authoring tool takes it as it is.
TEST(CliMake, ADvdAtTheDiscSizeAuthorsWithoutAnError)
{
    // dvdauthor is found on PATH; the test fails instead of being skipped when it is missing.
    const QString dvdauthor = QStandardPaths::findExecutable(QStringLiteral("dvdauthor"));
    ASSERT_FALSE(dvdauthor.isEmpty()) << "dvdauthor is installed by scripts/install-deps.sh";
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    const QString album = out.filePath(QStringLiteral("disc.mpg"));
    // 720x576 is one of the two DVD disc sizes, so this album is expected to be accepted by the
    // disc authoring tool.
    const test::CliRun made = test::runCli({"make", "--app-dir", tree.workspace().appDir(), "--photos",
                                            tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")), "--music",
                                            tree.path(QStringLiteral("yinyuegeci/甜蜜蜜.mp3")), "--kind", "DVD", "--size", "720x576",
                                            "--seed", "2", "-o", album},
                                           300000);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // VIDEO_FORMAT tells dvdauthor the disc standard, matching the 576-line frame size.
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    const QString disc = out.filePath(QStringLiteral("disc"));
    // dvdauthor runs twice on the same disc folder. The first pass adds the album as a title with
    // -t, and the second writes the table of contents with -T. Each pass must exit 0 and print no
    // ERR: line.
    for (const QStringList& arguments : {QStringList{"-o", disc, "-t", album}, QStringList{"-o", disc, "-T"}}) {
        QProcess author;
        author.setProcessEnvironment(environment);
        // The channels are merged so the ERR: check sees both standard output and standard error.
        author.setProcessChannelMode(QProcess::MergedChannels);
        author.start(dvdauthor, arguments);
        ASSERT_TRUE(author.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(author.readAll());
        EXPECT_EQ(author.exitCode(), 0) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("ERR:"))) << said.toStdString();
    }
    // The title's VOB and VIDEO_TS.IFO appear only when both passes have done their work.
    EXPECT_TRUE(QFile::exists(disc + QStringLiteral("/VIDEO_TS/VTS_01_1.VOB")));
    EXPECT_TRUE(QFile::exists(disc + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO")));
}

TEST(CliMake, AnUnreadablePhotoIsSkippedWithAWarningUnlessStrict)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    // A .jpg name holding plain text stands for a photo that cannot be decoded. The non-ASCII name
    // also checks that warnings reproduce such names.
    tree.writeFile(QStringLiteral("photos/坏.jpg"), "not a photo at all");
    // One good photo keeps the album makeable once the bad one is skipped.
    QFile::copy(tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")), tree.path(QStringLiteral("photos/good.jpg")));
    // --photos is given the folder, so the program finds both files by listing it.
    const QStringList args{"make", "--app-dir", tree.workspace().appDir(), "--photos", tree.path(QStringLiteral("photos")),
                           "--kind", "AVI", "--size", "320x176", "--seed", "1", "-o", out.filePath(QStringLiteral("album"))};
    // Without --strict, the bad photo is skipped: exit 0, a warning naming it, and the album still
    // written.
    const test::CliRun skipped = test::runCli(args, 300000);
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(skipped.err).contains(QStringLiteral("警告：已跳过相片："))) << skipped.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(skipped.err).contains(QStringLiteral("坏.jpg")));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("album.avi"))));

    // The same arguments are reused with --strict and a new output name added, under runCli's
    // default timeout. This run must exit 1, name the bad file, and write nothing under the new
    // name.
    const test::CliRun strict = test::runCli(QStringList(args) << "--strict" << "-o" << out.filePath(QStringLiteral("strict")));
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(strict.err).contains(QStringLiteral("坏.jpg")));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("strict.avi"))));
}

// A damaged song makes FFmpeg's decoder complain in English on every damaged frame: those lines
// belong in the render's log (shown by --verbose), not between our messages.
TEST(CliMake, FfmpegsOwnMessagesGoToTheLogNotTheTerminal)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    QByteArray song = test::readFile(tree.path(QStringLiteral("yinyuegeci/甜蜜蜜.mp3")));
    // Bytes 100000 to 139999 (40,000 bytes) are overwritten with a fixed pattern, so decoding hits
    // damaged frames the same way on every run. This relies on the sample song being longer than
    // 140000 bytes.
    for (int i = 100000; i < 140000; ++i)
        song[i] = char((i * 7919) & 0xFF);
    tree.writeFile(QStringLiteral("damaged.mp3"), song);
    const QStringList args{"make", "--app-dir", tree.workspace().appDir(), "--photos",
                           tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")), "--music", tree.path(QStringLiteral("damaged.mp3")),
                           "--kind", "AVI", "--size", "320x176", "--seed", "1"};
    // Without --verbose, standard error must contain no " @ 0x", the address part that FFmpeg log
    // lines carry in their context tag.
    const test::CliRun quiet = test::runCli(QStringList(args) << "-o" << out.filePath(QStringLiteral("quiet")), 300000);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_FALSE(quiet.err.contains(" @ 0x")) << quiet.err.toStdString();
    // With --verbose, the render log is shown, and FFmpeg's lines appear in it behind an "FFmpeg:
    // " prefix.
    const test::CliRun verbose = test::runCli(QStringList(args) << "--verbose" << "-o" << out.filePath(QStringLiteral("verbose")), 300000);
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_TRUE(verbose.err.contains("FFmpeg: [mp3")) << verbose.err.toStdString();
}

TEST(CliMake, InterruptStopsTheRenderAndRemovesTheUnfinishedOutput)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("album.avi"));
    QProcess process;
    // Standard error is the read channel so waitForReadyRead wakes on the program's progress
    // messages.
    process.setReadChannel(QProcess::StandardError);
    process.start(test::builtPath(QStringLiteral("xiangce-cli")), sampleAlbum(tree, output));
    QByteArray err;
    // The loop reads until the start-of-render message appears, so the interrupt lands during the
    // render and not during argument checks. Each wait allows 60 seconds.
    while (!err.contains("制作相册") && process.waitForReadyRead(60000))
        err += process.readAllStandardError();
    ASSERT_TRUE(err.contains("制作相册")) << err.toStdString();
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    // The interrupt is handled rather than fatal: the program exits normally with 130, which is
    // 128 plus SIGINT's number 2.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_TRUE(QString::fromUtf8(err).contains(QStringLiteral("已停止制作")));
    // Both the unfinished output and the working file in the data tree must be gone.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(tree.path(QStringLiteral("smxcwjj/tp_wjj/pic/picture_0.rar"))));
}

// Every entry of a folder, hidden ones too.
QStringList entriesOf(const QString& folder)
{
    // Hidden and system entries are included so that dot-prefixed temporaries and locks count as
    // leftovers. Sorting by name makes the lists comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts the sample album and returns once frames are being written (its hidden temporary beside
// the target has grown), or fails.
bool startedWriting(QProcess& process, const QStringList& args, const QString& outFolder)
{
    // The caller's QProcess is used, so the caller can later signal it and read its output.
    process.start(test::builtPath(QStringLiteral("xiangce-cli")), args);
    // The loop polls up to 1200 times at 100 ms each, about two minutes, before giving up.
    for (int i = 0; i < 1200; ++i) {
        for (const QFileInfo& entry : QDir(outFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
            // A staged temporary has ".part-" in its name. Once it passes 50000 bytes the render
            // is well under way, so a signal sent now falls mid-render.
            if (entry.fileName().contains(QStringLiteral(".part-")) && entry.size() > 50000)
                return true;
        }
        // waitForFinished(100) doubles as the poll delay. A run that ends before writing that much
        // counts as a failure to start.
        if (process.waitForFinished(100))
            return false;
    }
    return false;
}

// Killed halfway (kill -9, or the terminal closed under it), a run leaves nothing under the
// album's name. A closed terminal ends it as Ctrl-C does (code 129): the unfinished file, the
// folder the run made for it and its working folder are gone. After kill -9 the next run to
// the same name makes the whole album and clears what the killed one left.
TEST(CliMake, KilledHalfwayLeavesNoFileUnderTheAlbumsName)
{
    struct Case { int signal; const char* name; };
    for (const Case c : {Case{SIGKILL, "kill -9"}, Case{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(c.name);
        TestTree tree(TestTree::Contents::BuiltDataTree);
        // runtime becomes the run's XDG_RUNTIME_DIR, so its working folder under runtime/xiangce
        // can be inspected afterwards.
        QTemporaryDir out, runtime;
        const QString folder = out.filePath(QStringLiteral("new"));  // made by the run
        const QString album = folder + QStringLiteral("/album.avi");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(environment);
        // On failure, the run's standard error is printed to show why it stopped early.
        ASSERT_TRUE(startedWriting(process, sampleAlbum(tree, album), folder)) << process.readAllStandardError().toStdString();
        ::kill(pid_t(process.processId()), c.signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_FALSE(QFile::exists(album));
        // SIGHUP can be caught, so the run cleans up. It exits normally with 129 (128 plus
        // SIGHUP's 1) and prints the stop message. out is left empty, meaning the "new" folder the
        // run made is removed too, and the working folder is emptied.
        if (c.signal == SIGHUP) {
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 129);
            EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("已停止制作")));
            EXPECT_TRUE(entriesOf(out.path()).isEmpty()) << entriesOf(out.path()).join(' ').toStdString();
            EXPECT_TRUE(entriesOf(runtime.path() + QStringLiteral("/xiangce")).isEmpty());
            continue;
        }
        // SIGKILL cannot be caught, so the killed run's temporary and lock remain. The next run to
        // the same path must succeed and leave only album.avi in the folder.
        const test::CliRun again = test::runCli(sampleAlbum(tree, album), 300000);
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("album.avi")});
        const test::ProbedFile probed = test::probeFile(album);
        ASSERT_NE(probed.stream("video"), nullptr);
        EXPECT_GT(probed.stream("video")->decodedFrames, 100);
        // probed.messages collects decoder complaints; an empty list means the album decodes
        // cleanly from start to end.
        EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
    }
}

// Two runs started at once with the same output: one makes the album, the other is refused
// with a message (or, had the first finished already, makes it again); never a file that is
// reported as made and does not play.
TEST(CliMake, TwoRunsToOneAlbumGiveOneWholeAlbumOrARefusal)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    const QString album = out.filePath(QStringLiteral("same.avi"));
    QProcess a, b;
    a.start(test::builtPath(QStringLiteral("xiangce-cli")), sampleAlbum(tree, album));
    // Which run claims the target first is not fixed, so the loop accepts either outcome for each
    // run.
    b.start(test::builtPath(QStringLiteral("xiangce-cli")), sampleAlbum(tree, album));
    ASSERT_TRUE(a.waitForFinished(300000) && b.waitForFinished(300000));
    int made = 0;
    for (QProcess* run : {&a, &b}) {
        const QString err = QString::fromUtf8(run->readAllStandardError());
        // Any run that exits 0 counts as made. Any other run must be refused with exit 1 and the
        // target-in-use message, and must print no success line.
        if (run->exitCode() == 0) {
            ++made;
            continue;
        }
        EXPECT_EQ(run->exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("正在由另一次制作写入"))) << err.toStdString();
        EXPECT_FALSE(QString::fromUtf8(run->readAllStandardOutput()).contains(QStringLiteral("相册已生成")));
    }
    // At least one run made the album, and the folder holds only same.avi, so neither run left a
    // temporary or lock behind.
    EXPECT_GE(made, 1);
    EXPECT_EQ(entriesOf(out.path()), QStringList{QStringLiteral("same.avi")});
    const test::ProbedFile probed = test::probeFile(album);
    ASSERT_NE(probed.stream("video"), nullptr);
    EXPECT_GT(probed.stream("video")->decodedFrames, 100);
    EXPECT_TRUE(probed.messages.isEmpty()) << probed.messages.join('\n').toStdString();
}

// Broken songs, lyrics and karaoke scripts are skipped with a warning as broken photos are, with
// what belongs to a skipped song; --strict refuses and names every bad file.
TEST(CliMake, BadFilesOfEveryKindAreSkippedOrUnderStrictAllNamed)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    const QString samples = tree.path(QStringLiteral("yinyuegeci/"));
    tree.writeFile(QStringLiteral("bad/坏相片.jpg"), "not a photo");
    tree.writeFile(QStringLiteral("bad/坏歌曲.mp3"), "not a song");
    // This lyrics file is well formed and named after the broken song, so it is bad only because
    // its song is skipped.
    tree.writeFile(QStringLiteral("bad/坏歌曲.lrc"), "[00:01.00]its song is broken");
    // With no timed line, this file holds no lyrics at all.
    tree.writeFile(QStringLiteral("bad/空歌词.lrc"), "no timed line here");
    // missing.ksc is never written, so the karaoke argument names a file that does not exist.
    const QStringList args{"make", "--app-dir", tree.workspace().appDir(),
                           "--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")), "--photos", tree.path(QStringLiteral("bad/坏相片.jpg")),
                           "--music", tree.path(QStringLiteral("bad/坏歌曲.mp3")), "--music", samples + QStringLiteral("甜蜜蜜.mp3"),
                           "--lyrics", tree.path(QStringLiteral("bad/坏歌曲.lrc")), "--lyrics", tree.path(QStringLiteral("bad/空歌词.lrc")),
                           "--karaoke", tree.path(QStringLiteral("bad/missing.ksc")),
                           "--kind", "AVI", "--size", "320x176", "--seed", "5"};
    // There are five bad files, one per way of failing, and every one must be named.
    const QStringList bad{"坏相片.jpg", "坏歌曲.mp3", "坏歌曲.lrc", "空歌词.lrc", "missing.ksc"};

    const test::CliRun skipped = test::runCli(QStringList(args) << "-o" << out.filePath(QStringLiteral("skipped")), 300000);
    ASSERT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
    const QString warnings = QString::fromUtf8(skipped.err);
    for (const QString& file : bad)
        EXPECT_TRUE(warnings.contains(QRegularExpression(QStringLiteral("警告：已跳过[^\n]*") + QRegularExpression::escape(file)))) << file.toStdString();
    const test::ProbedFile probed = test::probeFile(out.filePath(QStringLiteral("skipped.avi")));
    // An audio stream shows the good song was kept after the bad one was dropped.
    ASSERT_NE(probed.stream("audio"), nullptr);  // the good song is in it

    // Under --strict, the run exits 1, names all five files rather than only the first, and writes
    // no album.
    const test::CliRun strict = test::runCli(QStringList(args) << "--strict" << "-o" << out.filePath(QStringLiteral("strict")), 300000);
    EXPECT_EQ(strict.exitCode, 1);
    for (const QString& file : bad)
        EXPECT_TRUE(QString::fromUtf8(strict.err).contains(file)) << file.toStdString();
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("strict.avi"))));
}

// A CMYK photo (print shops, some cameras) makes an album like any other.
TEST(CliMake, ACmykPhotoMakesAnAlbum)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    // --strict turns a failed decode of the CMYK photo into an error instead of a skip. IMAGES
    // writes a picture folder under the -o name, and the 64x36 size keeps the run short.
    const test::CliRun run = test::runCli({"make", "--app-dir", tree.workspace().appDir(), "--photos",
                                           test::sourcePath(QStringLiteral("tests/photos/data/cmyk_adobe.jpg")), "--strict", "--kind",
                                           "IMAGES", "--size", "64x36", "--seed", "1", "-o", out.filePath(QStringLiteral("cmyk"))},
                                          300000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList pictures = QDir(out.filePath(QStringLiteral("cmyk"))).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(pictures.isEmpty());
    // The first picture's name must end in 1.JPG, matching the 01.JPG naming that the output
    // settings tests expect.
    EXPECT_TRUE(pictures.first().endsWith(QStringLiteral("1.JPG"))) << pictures.first().toStdString();
    // Only the picture folder is left in out, with no staged temporary or lock beside it.
    EXPECT_EQ(entriesOf(out.path()), QStringList{QStringLiteral("cmyk")});
}

// Without XDG_RUNTIME_DIR a runtime folder in the temporary folder that another user made open
// to all is not used (nor changed); the private one made instead is gone after the run.
TEST(CliMake, AForeignRuntimeFolderIsNotUsed)
{
    QTemporaryDir temp;
    // The folder is made in advance under the name the run would look for in TMPDIR for this user
    // id.
    const QString foreign = temp.filePath(QStringLiteral("xiangce-runtime-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkdir(foreign));
    ::chmod(QFile::encodeName(foreign).constData(), 0777);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0) << "the tests run as root";
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With XDG_RUNTIME_DIR removed and TMPDIR pointed at temp, the run has to pick its runtime
    // folder inside temp.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    process.setProcessEnvironment(environment);
    TestTree tree(TestTree::Contents::BuiltDataTree);
    process.start(test::builtPath(QStringLiteral("xiangce-cli")),
                  {"plan", "--app-dir", tree.workspace().appDir(), "--photos", tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"))});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The foreign folder must stay empty and keep its owner. temp must hold nothing else
    // afterwards, so whatever folder the run made for itself has been removed.
    EXPECT_TRUE(entriesOf(foreign).isEmpty());
    EXPECT_EQ(QFileInfo(foreign).ownerId(), 65534u);
    EXPECT_EQ(entriesOf(temp.path()), QStringList{QFileInfo(foreign).fileName()});
}

// A runtime folder on a full disk is named as the reason, and the album is said not to be made.
TEST(CliMake, AFullRuntimeFolderIsNamedAsTheReason)
{
    QTemporaryDir runtime;
    const QByteArray where = QFile::encodeName(runtime.path());
    // A 1 MiB tmpfs with mode 0700 is mounted over the temporary folder. The test is skipped when
    // mount fails, as it does without root.
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m,mode=0700", "tmpfs", runtime.path()}) != 0)
        GTEST_SKIP() << "a small disk needs mount (root)";
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With its runtime folder on the tiny disk, a full render runs out of space there.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(test::builtPath(QStringLiteral("xiangce-cli")), sampleAlbum(tree, out.filePath(QStringLiteral("full"))));
    const bool finished = process.waitForFinished(300000);
    // The tmpfs is unmounted before any assertion, so an assertion that fails cannot leave it
    // mounted over the temporary folder.
    QProcess::execute(QStringLiteral("umount"), {runtime.path()});
    ASSERT_TRUE(finished);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The run exits 1, and its messages name the full temporary folder and say the album was not
    // made. Standard output must not claim success, and out must stay empty.
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("临时文件夹空间不足"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("相册未生成")));
    EXPECT_FALSE(QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("相册已生成")));
    EXPECT_TRUE(entriesOf(out.path()).isEmpty());
}

TEST(CliMake, BadInputGetsOneLineAndANonZeroCode)
{
    TestTree tree(TestTree::Contents::BuiltDataTree);
    QTemporaryDir out;
    const QString appDir = tree.workspace().appDir();
    const QString photos = tree.path(QStringLiteral("smxcwjj/samples"));
    // Each case holds its arguments, the expected exit code and a fragment that standard error
    // must contain.
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // taken already exists as a folder, so the XLTP and lowercase images cases find their target
    // name taken. This means the lowercase images is accepted as a kind.
    QDir().mkpath(out.filePath(QStringLiteral("taken")));
    // Wrong or missing options and values expect code 2; problems with named files or the target
    // expect code 1. The 99999x99999 case gives no --kind yet gets the DVD size message, so DVD is
    // the kind used by default.
    const Case cases[] = {
        {{"make", "--app-dir", appDir, "-o", out.filePath("a")}, 2, "没有给出相片"},
        {{"make", "--app-dir", appDir, "--photos", photos}, 2, "没有给出输出"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--kind", "BLURAY", "-o", out.filePath("a")}, 2, "--kind"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--kind", "VCD", "--size", "17x17", "-o", out.filePath("a")}, 2, "VCD 的画面尺寸须在 320x176 到 1280x720 之间"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--size", "99999x99999", "-o", out.filePath("a")}, 2, "DVD 的画面尺寸须在 32x32 到 1920x1080 之间"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--text", "1:00|x|从左上向右下|clRed|黑体|20", "-o", out.filePath("a")}, 2, "分:秒"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--overlay", "x.png|1|2|0,0,10", "-o", out.filePath("a")}, 2, "x,y,w,h"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--overlay", tree.path("gone.png") + "|1|2|0,0,10,10|50", "-o", out.filePath("a")}, 1, "gone.png"},
        {{"make", "--app-dir", appDir, "--photos", tree.path("missing.jpg"), "-o", out.filePath("a")}, 1, "missing.jpg"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--kind", "XLTP", "-o", out.filePath("taken")}, 1, "输入的文件名存在"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--kind", "images", "-o", out.filePath("taken")}, 1, "输入的文件名存在"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--text", "00:01|x|从左上向右下|紫红|黑体|20", "-o", out.filePath("a")}, 2, "没有这种颜色"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--bogus", "-o", out.filePath("a")}, 2, "没有选项 --bogus"},
        {{"make", "--app-dir", appDir, "--photos", photos, "--kind"}, 2, "选项 --kind 后面缺少值"},
        {{"make", "--app-dir", appDir, "--photos", photos, "-o", out.filePath("no/such/a")}, 1, "上一级文件夹不存在"},
    };
    for (const Case& c : cases) {
        // These runs use runCli's default timeout, since each case is expected to stop before
        // rendering.
        const test::CliRun run = test::runCli(c.args);
        EXPECT_EQ(run.exitCode, c.code) << c.says;
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    }
    // With the default DVD kind the target would be a.mpg. No case may write it, and the missing
    // no folder must not be created.
    EXPECT_FALSE(QFile::exists(out.filePath("a.mpg")));
    EXPECT_FALSE(QFileInfo::exists(out.filePath("no")));
}

}  // namespace
}  // namespace xc
