/*
 * Runs offerRecovery over autosave copies planted in a temporary folder: an older NTSC album and a
 * newer PAL album, told apart by file modification time, plus one cut-off file. The open callback
 * records each album it is handed. It starts the document from that album only when openResult is
 * a success, so tests can make opening fail.
 */
#include "ui/shell/recovery_offer.h"

#include "core/album_autosave.h"
#include "core/album_document.h"
#include "core/album_file.h"
#include "tests/ui/support/recording_dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace xc {
namespace {

using namespace std::chrono_literals;

// Copies left by two ended runs (the second the newer) and a broken one.
class RecoveryOfferTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AlbumDocument document;
    // Declared after dir and document, which it is built from.
    AlbumAutosave autosave{document, dir.path()};
    test::RecordingDialogs dialogs;
    QList<AlbumModel> opened;
    Status openResult = Status::success();

    QString older() const { return dir.filePath("autosave-1-1.xcalbum"); }
    QString newer() const { return dir.filePath("autosave-2-2.xcalbum"); }

    void SetUp() override
    {
        // 20 ms delays let the autosave write its own copy well within the test's wait.
        autosave.setDelays(20ms, 20ms);
        plant(older(), kw::tvNtsc, QDateTime::currentDateTime().addSecs(-600));
        plant(newer(), kw::tvPal, QDateTime::currentDateTime().addSecs(-60));
        QFile broken(dir.filePath("autosave-3-3.xcalbum"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // A JSON file cut off after its first key, which cannot be read as an album.
        broken.write("{\"format\":");
    }

    static void plant(const QString& path, const QString& tvSystem, const QDateTime& when)
    {
        AlbumModel album;
        album.settings.tvSystem = tvSystem;
        ASSERT_TRUE(writeAlbumFile(album, path).ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set after writing, since writing would reset it; this time
        // decides which copy counts as newer.
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }

    void offer()
    {
        ui::offerRecovery(nullptr, dialogs, document, autosave, [this](const AlbumModel& album) {
            opened.append(album);
            if (openResult.ok())
                document.startFrom(album);
            return openResult;
        }, dir.path());
    }
};

TEST_F(RecoveryOfferTest, RecoveringOpensTheNewestUnsavedAndLeavesTheOthersForLater)
{
    QSignalSpy written(&autosave, &AlbumAutosave::written);
    offer();
    ASSERT_EQ(dialogs.messages.size(), 1);  // the broken copy, named
    EXPECT_TRUE(dialogs.messages[0].contains("autosave-3-3")) << dialogs.messages[0].toStdString();
    EXPECT_EQ(dialogs.recoveryOffers.size(), 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].settings.tvSystem, kw::tvPal);
    EXPECT_TRUE(document.isModified());
    // After recovery the document's own autosave writes, and the recovered newer copy disappears
    // while the older one stays for a later offer.
    ASSERT_TRUE(written.wait(5000));  // this run's own copy replaces the recovered one
    EXPECT_FALSE(QFile::exists(newer()));
    EXPECT_TRUE(QFile::exists(older()));
    EXPECT_FALSE(QFile::exists(dir.filePath("autosave-3-3.xcalbum")));
}

// 放弃 gives a copy up for good; closing the question keeps it for the next start.
TEST_F(RecoveryOfferTest, GivingUpRemovesEveryCopyAndClosingKeepsThem)
{
    dialogs.recoveryChoice = ui::RecoveryChoice::Later;
    offer();
    // Later is offered for each readable copy, two in all, and keeps both.
    EXPECT_EQ(dialogs.recoveryOffers.size(), 2);
    EXPECT_TRUE(QFile::exists(newer()));
    EXPECT_TRUE(QFile::exists(older()));

    dialogs.recoveryChoice = ui::RecoveryChoice::Discard;
    offer();
    EXPECT_EQ(dialogs.recoveryOffers.size(), 4);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(QFile::exists(newer()));
    EXPECT_FALSE(QFile::exists(older()));
    // Both copies are gone, so a third offer asks nothing.
    offer();
    EXPECT_EQ(dialogs.recoveryOffers.size(), 4);  // nothing is offered again
}

TEST_F(RecoveryOfferTest, AFailedOpeningIsNamedAndTheNextCopyOffered)
{
    openResult = Status::failure("无法打开相册");
    offer();
    // Opening fails for the newer copy, so the older one is offered and tried too, giving two
    // calls.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(dialogs.messages.contains("无法打开相册"));
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(QFile::exists(newer()));  // kept for another try at the next start
}

}  // namespace
}  // namespace xc
