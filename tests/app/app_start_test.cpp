#include "core/album_file.h"
#include "core/album_recovery.h"
#include "tests/support/test_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace xc {
namespace {

// Runs the desktop program on the offscreen platform with its own runtime folder (where the
// single-instance lock lives), its own data folder and its own copy of the data tree.
class DesktopProgram {
public:
    explicit DesktopProgram(const QString& runtimeFolder, const QString& appDir)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        // Recovery copies of this test's runs stay in the test's folder: a copy a killed run left
        // would otherwise be offered by the next test's program.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), runtimeFolder + QStringLiteral("/data"));
        m_process.setProcessEnvironment(environment);
        m_appDir = appDir;
    }
    ~DesktopProgram()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void start(QStringList arguments)
    {
        m_process.start(test::builtPath(QStringLiteral("xiangce")), arguments << QStringLiteral("--app-dir") << m_appDir);
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_appDir;
};

// The program works in a folder of its own under the runtime folder, gone when it ends, and
// removes the one a crashed run left; the program folder it reads is left as it was.
TEST(DesktopStart, ShowsTheReadyWindowAndWorksInAFolderOfItsOwn)
{
    QTemporaryDir runtime;
    test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    const QString abandoned = runtime.path() + QStringLiteral("/xiangce/run-999999999/smxcwjj/tp_wjj/tp_wjj/tp_wjj_7");
    QDir().mkpath(abandoned);
    const QStringList before = QDir(tree.path(QStringLiteral("smxcwjj"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    DesktopProgram program(runtime.path(), tree.workspace().appDir());
    program.start({QStringLiteral("--quit-when-ready")});
    ASSERT_TRUE(program.process().waitForFinished(60000));
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_TRUE(program.process().readAllStandardOutput().startsWith("ready after "));
    EXPECT_EQ(QDir(tree.path(QStringLiteral("smxcwjj"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QDir(runtime.path() + QStringLiteral("/xiangce")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The first copy holds the single-instance lock once its lock file exists.
bool holdsTheLock(const QString& runtime)
{
    const QString lock = runtime + QStringLiteral("/相册工坊.lock");
    for (int i = 0; i < 100 && !QFile::exists(lock); ++i)
        QThread::msleep(50);
    return QFile::exists(lock);
}

TEST(DesktopStart, ASecondCopyLeavesAtOnceWithCodeZero)
{
    QTemporaryDir runtime;
    test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    DesktopProgram first(runtime.path(), tree.workspace().appDir());
    first.start({});
    ASSERT_TRUE(first.process().waitForStarted());
    ASSERT_TRUE(holdsTheLock(runtime.path()));

    DesktopProgram second(runtime.path(), tree.workspace().appDir());
    second.start({});
    ASSERT_TRUE(second.process().waitForFinished(10000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(second.process().readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.process().state(), QProcess::Running);  // undisturbed
}

// Logout (SIGTERM), a closed terminal (SIGHUP) and Ctrl-C end the desktop cleanly: its working
// folder and the single-instance lock are gone, and the code tells which signal it was.
TEST(DesktopStart, EndsCleanlyOnATerminationSignal)
{
    struct Case { int signal; int code; };
    for (const Case c : {Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGINT, 130}}) {
        SCOPED_TRACE(c.signal);
        QTemporaryDir runtime;
        test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
        DesktopProgram program(runtime.path(), tree.workspace().appDir());
        program.start({});
        ASSERT_TRUE(program.process().waitForStarted());
        // Running its event loop once start-up has made the data tree in its working folder.
        const QString runFolder = runtime.path() + QStringLiteral("/xiangce/run-%1").arg(program.process().processId());
        for (int i = 0; i < 200 && !QDir(runFolder + QStringLiteral("/smxcwjj")).exists(); ++i)
            QThread::msleep(50);
        ASSERT_TRUE(QDir(runFolder + QStringLiteral("/smxcwjj")).exists());
        ::kill(pid_t(program.process().processId()), c.signal);
        ASSERT_TRUE(program.process().waitForFinished(10000));
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), c.code);
        EXPECT_FALSE(QDir(runFolder).exists());
        EXPECT_FALSE(QFile::exists(runtime.path() + QStringLiteral("/相册工坊.lock")));
    }
}

// A second start with a photo (a file manager's "open with") hands it to the running copy, which
// adds it to its album; the second copy leaves.
TEST(DesktopStart, ASecondStartHandsItsFilesToTheRunningCopy)
{
    QTemporaryDir runtime;
    test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    DesktopProgram first(runtime.path(), tree.workspace().appDir());
    first.start({});
    ASSERT_TRUE(first.process().waitForStarted());
    ASSERT_TRUE(holdsTheLock(runtime.path()));

    // From another working folder, with a relative name.
    QTemporaryDir elsewhere;
    QFile::copy(tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg")), elsewhere.filePath(QStringLiteral("海.jpg")));
    DesktopProgram second(runtime.path(), tree.workspace().appDir());
    second.process().setWorkingDirectory(elsewhere.path());
    second.start({QStringLiteral("海.jpg")});
    ASSERT_TRUE(second.process().waitForFinished(20000));
    EXPECT_EQ(second.process().exitCode(), 0);

    const QString thumbnail = runtime.path() + QStringLiteral("/xiangce/run-%1/smxcwjj/tp_wj/tp_slt_1/tp_slt_1_1.bmp")
                                                   .arg(first.process().processId());
    for (int i = 0; i < 400 && !QFile::exists(thumbnail); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(thumbnail));
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

// The desktop open on a program folder while a command-line run makes an album from it: the
// album is the one made with the desktop closed, and the desktop's working files are untouched.
TEST(DesktopStart, RunsBesideACommandLineAlbum)
{
    QTemporaryDir runtime;
    QTemporaryDir out;
    test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    const QString photo = tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"));
    DesktopProgram desktop(runtime.path(), tree.workspace().appDir());
    desktop.start({photo});
    ASSERT_TRUE(desktop.process().waitForStarted());
    // Ready once its photo has a board thumbnail in its own working folder.
    const QString thumbnail = runtime.path() + QStringLiteral("/xiangce/run-%1/smxcwjj/tp_wj/tp_slt_1/tp_slt_1_1.bmp")
                                                   .arg(desktop.process().processId());
    for (int i = 0; i < 200 && !QFile::exists(thumbnail); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(thumbnail));

    const auto make = [&](const QString& name) {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        cli.setProcessEnvironment(environment);
        cli.start(test::builtPath(QStringLiteral("xiangce-cli")),
                  {"make", "--app-dir", tree.workspace().appDir(), "--photos", photo, "--kind", "AVI", "--size", "320x176",
                   "--seed", "4", "-o", out.filePath(name)});
        cli.waitForFinished(300000);
        return cli.exitCode();
    };
    ASSERT_EQ(make(QStringLiteral("beside")), 0);
    EXPECT_TRUE(QFile::exists(thumbnail));  // the desktop's working files are still there
    EXPECT_EQ(desktop.process().state(), QProcess::Running);
    desktop.process().kill();
    desktop.process().waitForFinished(5000);
    ASSERT_EQ(make(QStringLiteral("alone")), 0);
    const QByteArray beside = test::readFile(out.filePath(QStringLiteral("beside.avi")));
    EXPECT_GT(beside.size(), 10000);
    EXPECT_TRUE(beside == test::readFile(out.filePath(QStringLiteral("alone.avi"))));
}

// Killed outright after a change to an opened album: the album file is as the user saved it, and
// the recovery copy the run wrote after the change holds it, is offered as abandoned, and once
// given up is offered no more.
TEST(DesktopStart, AKilledRunLeavesTheSavedAlbumAndARecoveryCopyWithItsChanges)
{
    QTemporaryDir runtime;
    QTemporaryDir albums;
    test::TestTree tree(test::TestTree::Contents::BuiltDataTree);
    const QString albumPath = albums.filePath(QStringLiteral("旅行.xcalbum"));
    ASSERT_TRUE(writeAlbumFile(AlbumModel(), albumPath).ok());
    const QByteArray saved = test::readFile(albumPath);
    DesktopProgram desktop(runtime.path(), tree.workspace().appDir());
    desktop.start({albumPath, tree.path(QStringLiteral("smxcwjj/samples/landscape_sunset_sea.jpg"))});
    ASSERT_TRUE(desktop.process().waitForStarted());

    const QString folder = runtime.path() + QStringLiteral("/data/xiangce/recovery");
    const auto copies = [&] { return QDir(folder).entryList({QStringLiteral("autosave-*.xcalbum")}, QDir::Files); };
    for (int i = 0; i < 400 && copies().isEmpty(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(copies().size(), 1);
    ::kill(pid_t(desktop.process().processId()), SIGKILL);
    ASSERT_TRUE(desktop.process().waitForFinished(10000));

    EXPECT_EQ(test::readFile(albumPath), saved);
    const RecoveryScan scan = findAbandonedRecoveries(folder);
    ASSERT_EQ(scan.files.size(), 1);
    EXPECT_EQ(scan.files[0].photoCount, 1);
    const Result<AlbumModel> recovered = recoverAlbum(scan.files[0].path);
    ASSERT_TRUE(recovered.ok()) << recovered.error().toStdString();
    EXPECT_EQ(recovered.value().photos.count(), 1);
    discardRecovery(scan.files[0].path);
    EXPECT_TRUE(findAbandonedRecoveries(folder).files.isEmpty());
}

}  // namespace
}  // namespace xc
