#include "ui/render/output_size_window.h"

#include "core/keywords.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// The DVD window says, for the size chosen, whether it makes a disc a DVD player plays.
TEST(OutputSizeWindow, DvdSaysWhetherTheChosenSizeMakesADisc)
{
    OutputSizeWindow dvd(kw::kindDvd);
    auto* sizes = dvd.findChild<QListWidget*>(QStringLiteral("ListBox_chicun"));
    auto* note = dvd.findChild<QLabel*>(QStringLiteral("Label_chicun_shuoming"));
    ASSERT_NE(sizes, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(dvd.choice().size, QSize(1920, 1080));  // the default stays the high-definition file
    EXPECT_TRUE(note->text().contains(QStringLiteral("高清MPEG-2视频文件"))) << note->text().toStdString();

    const QList<QListWidgetItem*> pal = sizes->findItems(QStringLiteral("720 × 576"), Qt::MatchStartsWith);
    ASSERT_EQ(pal.size(), 1);
    EXPECT_TRUE(pal[0]->text().contains(QStringLiteral("DVD播放机可播放")));
    sizes->setCurrentItem(pal[0]);
    EXPECT_EQ(dvd.choice().size, QSize(720, 576));
    EXPECT_TRUE(note->text().contains(QStringLiteral("可以刻录成DVD光盘"))) << note->text().toStdString();

    OutputSizeWindow mp4(kw::kindMp4);
    EXPECT_EQ(mp4.findChild<QLabel*>(QStringLiteral("Label_chicun_shuoming")), nullptr);
}

}  // namespace
}  // namespace xc::ui
