#include "core/instance_channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <future>

namespace xc {
namespace {

// The two ends in one process: the second start sends from a thread of its own, as it would
// from its own process, while the running copy's event loop takes the list.
QList<QStringList> handOver(InstanceChannel& running, const QString& folder, const QList<QStringList>& messages)
{
    QList<QStringList> received;
    const QMetaObject::Connection arrived =
        QObject::connect(&running, &InstanceChannel::filesArrived, [&](const QStringList& files) { received << files; });
    for (const QStringList& files : messages) {
        auto sent = std::async(std::launch::async, [&] { return InstanceChannel::send(files, folder, 5000); });
        while (sent.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        EXPECT_TRUE(sent.get());
    }
    QElapsedTimer clock;
    clock.start();
    while (received.size() < messages.size() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(arrived);
    return received;
}

TEST(InstanceChannel, HandsFilesToTheRunningCopy)
{
    QTemporaryDir folder;
    InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    const QList<QStringList> messages{
        {"/照片/一.jpg", "/音乐/s185.mp3", "/歌词/s185.lrc", "/歌词/s185.ksc"},
        {},  // no files: only "come to the front"
    };
    EXPECT_EQ(handOver(running, folder.path(), messages), messages);
}

TEST(InstanceChannel, ASocketLeftByACrashedCopyIsTakenOverAndNoneMeansNoHandOver)
{
    QTemporaryDir folder;
    EXPECT_FALSE(InstanceChannel::send({"/a.jpg"}, folder.path(), 300));
    {
        // A copy that ended without removing its socket file.
        InstanceChannel crashed(folder.path());
        ASSERT_TRUE(crashed.listen());
    }
    QFile(InstanceChannel::socketPath(folder.path())).open(QIODevice::WriteOnly);
    InstanceChannel running(folder.path());
    ASSERT_TRUE(running.listen());
    EXPECT_EQ(handOver(running, folder.path(), {{"/a.jpg"}}), (QList<QStringList>{{"/a.jpg"}}));
}

// A copy that is closing still takes connections on its socket but reads nothing: the files are
// not counted as handed over (the second start then names them instead of losing them).
TEST(InstanceChannel, FilesNobodyTookAreNotCountedAsHandedOver)
{
    QTemporaryDir folder;
    InstanceChannel closing(folder.path());
    ASSERT_TRUE(closing.listen());
    EXPECT_FALSE(InstanceChannel::send({"/a.jpg"}, folder.path(), 500));  // no event loop runs here
}

}  // namespace
}  // namespace xc
