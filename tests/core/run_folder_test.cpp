/*
 * Tests where the program's files live. A Workspace maps relative names either to the read-only
 * data folder or to the writable work folder. A RunFolder makes a private folder per process under
 * the runtime folder, removes it when destroyed, and clears leftovers of processes that no longer
 * run. fallbackRuntimeFolder picks a runtime folder in the temporary folder, accepting the usual
 * one only if it is this user's private directory.
 */
#include "core/run_folder.h"
#include "core/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace xc {
namespace {

TEST(Workspace, ShippedDataIsReadFromTheDataFolderAndEverythingElseWrittenToTheWorkFolder)
{
    const Workspace workspace(QStringLiteral("/opt/data"), QStringLiteral("/run/work"));
    struct Case {
        QString relative;
        QString expected;
    };
    // Shipped packages, pictures, samples and songs resolve under the data folder; scratch and
    // template areas resolve under the work folder. samplesX shows the match is on the whole
    // folder name, not on a text prefix.
    const Case cases[] = {
        {paths::parameterPackages + QStringLiteral("/wj_1.rar"), QStringLiteral("/opt/data/smxcwjj/wj_0_or_2/wjj_02/wj_1.rar")},
        {paths::closingPackage, QStringLiteral("/opt/data/smxcwjj/wj_0_or_1/wj_1.rar")},
        {QStringLiteral("smxcwjj/pictures/start.jpg"), QStringLiteral("/opt/data/smxcwjj/pictures/start.jpg")},
        {QStringLiteral("yinyuegeci/甜蜜蜜.mp3"), QStringLiteral("/opt/data/yinyuegeci/甜蜜蜜.mp3")},
        {paths::parameterScratch, QStringLiteral("/run/work/smxcwjj/wj_0_or_2/wjj_00_j_y/")},
        {QStringLiteral("smxcwjj/wj_0_or_1/wj_1_jy.rar"), QStringLiteral("/run/work/smxcwjj/wj_0_or_1/wj_1_jy.rar")},
        {paths::templateWorkArea, QStringLiteral("/run/work/smxcwjj/tp_wjj/tp_wjj/")},
        {QStringLiteral("smxcwjj/samples"), QStringLiteral("/opt/data/smxcwjj/samples")},
        {QStringLiteral("smxcwjj/samplesX/a"), QStringLiteral("/run/work/smxcwjj/samplesX/a")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workspace.path(c.relative), c.expected) << c.relative.toStdString();
    // containsPath answers for the work folder only; a path under the data folder is not counted.
    EXPECT_TRUE(workspace.containsPath(QStringLiteral("/run/work/smxcwjj/tp_wj")));
    EXPECT_FALSE(workspace.containsPath(QStringLiteral("/opt/data/smxcwjj/pictures")));
}

TEST(RunFolder, IsPrivateGoesWithItsRunAndClearsTheFoldersOfRunsThatAreGone)
{
    QTemporaryDir runtime;
    // Pointing XDG_RUNTIME_DIR at a temporary folder keeps run folders out of the real one; it is
    // unset at the end so later tests see the usual environment.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString base = runtime.path() + QStringLiteral("/xiangce/");
    // A process id above the kernel's limit belongs to no process; process 1 is always there.
    QDir().mkpath(base + QStringLiteral("run-999999999/smxcwjj"));
    QDir().mkpath(base + QStringLiteral("run-1"));
    QString path;
    {
        Result<std::unique_ptr<RunFolder>> run = RunFolder::create();
        ASSERT_TRUE(run.ok()) << run.error().toStdString();
        path = run.value()->path();
        EXPECT_EQ(path, base + QStringLiteral("run-%1/").arg(QCoreApplication::applicationPid()));
        EXPECT_TRUE(QFileInfo(path).isDir());
        // The masked bits must all be clear: no read for group or others, and no write for others.
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("run-999999999")));
        EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("run-1")));
        // A nested folder inside shows that destroying the RunFolder removes the folder together
        // with its contents.
        QDir().mkpath(path + QStringLiteral("smxcwjj/tp_wjj/pic"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    qunsetenv("XDG_RUNTIME_DIR");
}

// Without XDG_RUNTIME_DIR the usual folder in the temporary folder is used only when it is a real
// folder of this user that nobody else may enter; anything else (another user's, one open to
// all, a link planted in its place) gives a fresh private folder and is left as it was.
TEST(RunFolder, FallbackRuntimeFolderIsUsedOnlyWhenItIsOursAndPrivate)
{
    struct Case {
        const char* what;
        std::function<void(const QString& usual, const QString& elsewhere)> prepare;
        bool usedAsItIs;
    };
    const auto makeFolder = [](const QString& path, mode_t mode) {
        ::mkdir(QFile::encodeName(path).constData(), 0700);
        ::chmod(QFile::encodeName(path).constData(), mode);
    };
    const Case cases[] = {
        {"missing: made", [](const QString&, const QString&) {}, true},
        {"ours, 0700", [&](const QString& usual, const QString&) { makeFolder(usual, 0700); }, true},
        {"ours, open to all", [&](const QString& usual, const QString&) { makeFolder(usual, 0777); }, false},
        {"another user's, open to all",
         [&](const QString& usual, const QString&) {
             makeFolder(usual, 0777);
             // Giving the folder to another user id needs root rights, as the message notes.
             ASSERT_EQ(::chown(QFile::encodeName(usual).constData(), 65534, 65534), 0) << "the tests run as root";
         },
         false},
        {"another user's, private",
         [&](const QString& usual, const QString&) {
             makeFolder(usual, 0700);
             ASSERT_EQ(::chown(QFile::encodeName(usual).constData(), 65534, 65534), 0);
         },
         false},
        {"a link to a folder of ours",
         [&](const QString& usual, const QString& elsewhere) {
             makeFolder(elsewhere, 0700);
             // A symbolic link in the usual place must not be taken, even though its target is
             // ours and private.
             ASSERT_TRUE(QFile::link(elsewhere, usual));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        // The usual name carries the user id, so each user has a name of their own.
        const QString usual = temp.filePath(QStringLiteral("xiangce-runtime-%1").arg(::getuid()));
        c.prepare(usual, temp.filePath(QStringLiteral("elsewhere")));
        const QFileInfo before(usual);
        const Result<FallbackRuntimeFolder> folder = fallbackRuntimeFolder(temp.path());
        ASSERT_TRUE(folder.ok()) << folder.error().toStdString();
        EXPECT_EQ(folder.value().path == usual, c.usedAsItIs);
        EXPECT_EQ(folder.value().fresh, !c.usedAsItIs);
        struct stat info {};
        // lstat rather than stat, so a link in the chosen place would show as a link and fail the
        // directory check. The chosen folder must be this user's directory with mode exactly 0700.
        ASSERT_EQ(::lstat(QFile::encodeName(folder.value().path).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_uid, ::getuid());
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        if (!c.usedAsItIs) {
            EXPECT_EQ(QFileInfo(usual).ownerId(), before.ownerId());  // left as it was
            EXPECT_EQ(QFileInfo(usual).permissions(), before.permissions());
        }
    }
}

}  // namespace
}  // namespace xc
