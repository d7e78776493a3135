/*
 * Checks the main window's placement and inner layout against fixed numbers. mainWindowGeometry
 * turns a layout keyword and a screen rectangle into the window's rectangle. layoutMainPieces
 * places the command column, content area, side panel, status strip, and bottom and title buttons
 * in a window of a given size. mainWindowMinimumSize is checked by laying the pieces out at the
 * size it returns.
 */
#include "ui/shell/main_layout.h"

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// One table row: a layout keyword, a screen size placed at (0, 0), and the window rectangle
// expected on that screen.
struct LayoutCase {
    QString layout;
    QSize screen;
    QRect expected;
};

TEST(MainWindowLayout, WindowSizeAndPlaceFollowTheScreen)
{
    // At 1920x1080 the start window is 1280x720, centred at ((1920-1280)/2, (1080-720)/2) = (320,
    // 180). At 2560x1440 it is still 1280x720. The restored window keeps 50 pixels from each edge:
    // 1366-100 = 1266.
    const QList<LayoutCase> cases{
        {layoutKeyword::start, {1366, 768}, {86, 45, 1194, 678}},
        {layoutKeyword::start, {1280, 1024}, {81, 194, 1118, 635}},  // both sides from the width
        {layoutKeyword::start, {1024, 768}, {11, 103, 1002, 561}},
        {layoutKeyword::start, {1920, 1080}, {320, 180, 1280, 720}},
        {layoutKeyword::start, {2560, 1440}, {640, 360, 1280, 720}},
        {layoutKeyword::start, {1920, 1200}, {320, 240, 1280, 720}},  // taller than 1080
        {layoutKeyword::fullScreen, {1366, 768}, {0, 0, 1366, 768}},
        {layoutKeyword::restored, {1366, 768}, {50, 50, 1266, 668}},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(mainWindowGeometry(c.layout, QRect(QPoint(0, 0), c.screen)), c.expected)
            << c.layout.toStdString() << " on " << c.screen.width() << "x" << c.screen.height();
}

TEST(MainWindowLayout, SecondScreenKeepsItsOrigin)
{
    // The window moves right by the screen's 1920 origin; its size stays that of the 1366x768 row.
    EXPECT_EQ(mainWindowGeometry(layoutKeyword::start, QRect(1920, 0, 1366, 768)), QRect(1920 + 86, 45, 1194, 678));
}

TEST(MainWindowLayout, PiecesSitWhereTheWindowDesignPutsThem)
{
    // 1194x678 is the start window on a 1366x768 screen.
    const MainPieces pieces = layoutMainPieces(QSize(1194, 678), 18, 4);
    ASSERT_EQ(pieces.commands.size(), 18);
    EXPECT_EQ(pieces.commands[0], QRect(3, 60, 170, 25));
    // Commands step down by 26 from y 60, so the 18th starts at 60 + 17*26 = 502.
    EXPECT_EQ(pieces.commands[17], QRect(3, 60 + 17 * 26, 170, 25));
    EXPECT_EQ(pieces.contentArea.left(), 175);
    EXPECT_EQ(pieces.contentArea.top(), 60);
    EXPECT_EQ(pieces.contentArea.height(), 578);
    EXPECT_LE(pieces.contentArea.right(), pieces.sidePanel.left());
    const int buttonWidth = pieces.contentArea.width() / 8;
    ASSERT_EQ(pieces.bottomButtons.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pieces.bottomButtons[i], QRect(175 + i * (buttonWidth + 5), 678 - 33, buttonWidth, 27));
    ASSERT_EQ(pieces.titleButtons.size(), 4);
    EXPECT_EQ(pieces.titleButtons[3].left(), 1194 - 45);
    for (const QRect& button : pieces.titleButtons)
        EXPECT_EQ(button.width(), 32);
    // The whole column fits above the status strip even on the smallest start layout.
    EXPECT_LT(pieces.commands.last().bottom(), pieces.statusStrip.top());
}

// At the least size the whole command column sits above the status strip and the bottom row and the
// widest board command row fit the content area.
TEST(MainWindowLayout, AtTheLeastSizeNothingIsCut)
{
    // Three board command row widths; the content area at the least size must be at least as wide
    // as each.
    for (const int boardCommands : {300, 560, 700}) {
        const QSize least = mainWindowMinimumSize(18, 4, boardCommands);
        const MainPieces pieces = layoutMainPieces(least, 18, 4);
        EXPECT_LT(pieces.commands.last().bottom(), pieces.statusStrip.top()) << boardCommands;
        EXPECT_GE(pieces.contentArea.width(), boardCommands);
        EXPECT_LE(pieces.bottomButtons.last().right(), pieces.contentArea.right()) << boardCommands;
        for (const QRect& button : pieces.bottomButtons)
            EXPECT_GE(button.width(), bottomButtonMinimumWidth);
    }
}

}  // namespace
}  // namespace xc::ui
