/*
 * Checks how system error codes and failed reads or writes become short reasons for the user, and
 * how an import report turns its counts, refused files, whole-import failure and cancel flag into
 * one notice and a status. A reason is judged either from an errno value or by looking at the path
 * itself.
 */
#include "core/failure_reasons.h"
#include "core/import_report.h"
#include "tests/support/test_tree.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace xc {
namespace {

TEST(FailureReasons, SystemErrorsReadInTheUsersWords)
{
    // Several codes share one text: both permission codes give the same words, and so do both
    // space codes. EIO gets the general text.
    const QList<std::pair<int, QString>> cases{
        {EACCES, "没有访问权限"},       {EPERM, "没有访问权限"},   {ENOSPC, "磁盘空间不足"},
        {EDQUOT, "磁盘空间不足"},       {EROFS, "磁盘是只读的"},   {ENOENT, "文件或文件夹不存在"},
        {EISDIR, "这是一个文件夹"},     {ENOMEM, "内存不足"},      {EIO, "系统拒绝了这个操作"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(reasonText(reasonOfErrno(code)), text) << code;
}

TEST(FailureReasons, ReadAndWriteFailuresAreJudgedFromTheFiles)
{
    test::TestTree tree;
    tree.writeFile("photo.jpg", "x");
    tree.writeFile("folder/inside.txt", "x");
    EXPECT_EQ(readFailureOf(tree.path("missing.jpg")), FailureReason::NotFound);
    EXPECT_EQ(readFailureOf(tree.path("folder")), FailureReason::IsFolder);
    // An ordinary readable file gives no clue from the file itself, so the reason stays Other.
    EXPECT_EQ(readFailureOf(tree.path("photo.jpg")), FailureReason::Other);
    EXPECT_EQ(writeFailureOf(tree.path("folder")), FailureReason::IsFolder);
    // Only the system's own text would say more; the user is pointed to the usual two causes.
    EXPECT_EQ(writeFailureText(tree.path("out.mpg"), "Operation not permitted"), "请检查磁盘空间和写入权限");
    EXPECT_EQ(readFailureText(tree.path("missing.jpg"), "No such file or directory"), "文件或文件夹不存在");
}

TEST(ImportReport, OneNoticeNamesEveryRefusedFileUpToAScreenful)
{
    ImportReport report;
    EXPECT_TRUE(report.notice().isEmpty());
    EXPECT_TRUE(report.status().ok());

    report.added = 2;
    report.refused = QStringList{"a（文件是空的）", "b（不是JPEG相片文件）"};
    EXPECT_EQ(report.notice(), "已添加 2 个文件。以下 2 个文件无法添加：\n• a（文件是空的）\n• b（不是JPEG相片文件）");
    EXPECT_FALSE(report.status().ok());

    report.added = 0;
    report.refused.clear();
    for (int i = 1; i <= 15; ++i)
        report.refused << QStringLiteral("f%1").arg(i);
    // With fifteen refused files and nothing added, the added-count sentence is dropped. The
    // notice is a header, twelve bullets, then one line for the remaining 15 - 12 = 3.
    const QStringList lines = report.notice().split('\n');
    EXPECT_EQ(lines.first(), "以下 15 个文件无法添加：");
    EXPECT_EQ(lines.size(), 1 + 12 + 1);
    EXPECT_EQ(lines.last(), "……另有 3 个文件无法添加。");

    // A failure of the whole import is told alone; a cancel has nothing to tell.
    report.failure = Status::failure("无法写入文件");
    EXPECT_EQ(report.notice(), "无法写入文件");
    ImportReport cancelled;
    cancelled.cancelled = true;
    EXPECT_TRUE(cancelled.notice().isEmpty());
}

}  // namespace
}  // namespace xc
