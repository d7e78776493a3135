/*
 * Computes the main window's geometry as pure values: where the window sits on a screen for each
 * layout keyword, where each of its pieces goes for a given size, and the least size at which
 * nothing is cut. layoutMainPieces and mainWindowMinimumSize share the same constants, so a change
 * to the column, the side panel or the bottom row in one must be matched in the other.
 */
#include "ui/shell/main_layout.h"

#include <algorithm>

namespace xc::ui {

QRect mainWindowGeometry(const QString& layout, const QRect& screen)
{
    const int sw = screen.width();
    const int sh = screen.height();
    // Full screen takes the screen rectangle as it is; restored is 100 pixels smaller each way, so
    // 1920 × 1080 gives 1820 × 980 at offset (50, 50).
    if (layout == layoutKeyword::fullScreen)
        return screen;
    QSize size;
    if (layout == layoutKeyword::restored) {
        size = QSize(sw - 100, sh - 100);
    } else {
        // Both sides follow the screen width, as the layout was designed for 4:3 and 16:9 alike.
        size = QSize(sw - sw / 8 - 2, sw / 2 - 5);
        // For 1024 × 768: 1024 − 102 + 80 = 1002 wide and 512 + 49 = 561 high.
        if (sw == 1024 && sh == 768)
            size = QSize(sw - sw / 10 + 80, sw / 2 + 49);
        // For 1920 × 1080: 1920 − 640 = 1280 by 1080 − 360 = 720, the same size that larger
        // screens get.
        if (sw == 1920 && sh == 1080)
            size = QSize(sw - sw / 3, sh - sh / 3);
        // A screen wider than 1920 but shorter than 1080 also lands on 1280 × 720.
        if (sw > 1920 || sh > 1080)
            size = QSize(1280, 720);
    }
    const QPoint origin(screen.x() + (sw - size.width()) / 2, screen.y() + (sh - size.height()) / 2);
    return QRect(origin, size);
}

namespace {

// The content starts past a 3-pixel margin, the 170-pixel column and a 2-pixel gap, at x 175.
constexpr int contentLeft = 3 + commandWidth + 2;
constexpr int contentTop = 60;
constexpr int statusStripHeight = 40;
constexpr int buttonGap = 5;

}  // namespace

// For 1280 × 720: the content height is 720 − 60 − 40 = 620, the side panel starts at x 1081, the
// content is 1081 − 4 − 175 = 902 wide, and the bottom buttons are max(112, 100) = 112 wide at y
// 687. Commands step down by 26 pixels, 25 plus a 1-pixel gap.
MainPieces layoutMainPieces(QSize window, int commandCount, int bottomButtonCount)
{
    const int w = window.width();
    const int h = window.height();
    MainPieces pieces;
    pieces.titleBar = QRect(0, 0, w, titleBarHeight);
    for (int i = 0; i < commandCount; ++i)
        pieces.commands.append(QRect(3, contentTop + i * (commandHeight + 1), commandWidth, commandHeight));

    const int contentHeight = h - contentTop - statusStripHeight;
    pieces.sidePanel = QRect(w - sidePanelWidth - 4, contentTop, sidePanelWidth, contentHeight);
    pieces.contentArea = QRect(contentLeft, contentTop, pieces.sidePanel.left() - 4 - contentLeft, contentHeight);

    pieces.statusStrip = QRect(0, h - statusStripHeight, w, statusStripHeight);
    const int buttonWidth = std::max(pieces.contentArea.width() / 8, bottomButtonMinimumWidth);
    for (int i = 0; i < bottomButtonCount; ++i)
        pieces.bottomButtons.append(QRect(contentLeft + i * (buttonWidth + buttonGap), h - 33, buttonWidth, 27));

    // The close button's left edge lies 45 pixels inside the right edge; the others line up to its left.
    constexpr int buttonSize = 32;
    constexpr int titleButtonCount = 4;
    for (int i = 0; i < titleButtonCount; ++i) {
        // At 1280 wide the close button sits at x 1235 and the first title button at 1235 − 3 × 34
        // = 1133, all at y 8.
        const int left = w - 45 - (titleButtonCount - 1 - i) * (buttonSize + 2);
        pieces.titleButtons.append(QRect(left, (titleBarHeight - buttonSize) / 2, buttonSize, buttonSize));
    }
    constexpr int historyButtonCount = 3;
    constexpr int groupGap = 18;
    const int historyRight = pieces.titleButtons.first().left() - groupGap;
    for (int i = 0; i < historyButtonCount; ++i) {
        // The +2 makes the last history button end exactly at historyRight. At 1280 wide the group
        // runs from 1015 to 1115, and the album button then sits at 1015 − 18 − 64 = 933.
        const int left = historyRight - (historyButtonCount - i) * (buttonSize + 2) + 2;
        pieces.historyButtons.append(QRect(left, (titleBarHeight - buttonSize) / 2, buttonSize, buttonSize));
    }
    constexpr int albumButtonWidth = 64;
    constexpr int albumButtonHeight = 28;
    pieces.albumButton = QRect(pieces.historyButtons.first().left() - groupGap - albumButtonWidth,
                               (titleBarHeight - albumButtonHeight) / 2, albumButtonWidth, albumButtonHeight);
    return pieces;
}

// Mirrors layoutMainPieces. The width is 175 + max(board row, n × 105 − 5) + 4 + 195 + 4. The
// height is the column's last pixel row plus 6 and the 40-pixel strip, so 10 commands give 60 +
// 260 − 1 + 46 = 365.
QSize mainWindowMinimumSize(int commandCount, int bottomButtonCount, int boardCommandsWidth)
{
    constexpr int gapAboveStrip = 6;
    const int bottomRow = bottomButtonCount * (bottomButtonMinimumWidth + buttonGap) - buttonGap;
    const int contentWidth = std::max(boardCommandsWidth, bottomRow);
    const int columnBottom = contentTop + commandCount * (commandHeight + 1) - 1;
    return QSize(contentLeft + contentWidth + 4 + sidePanelWidth + 4, columnBottom + gapAboveStrip + statusStripHeight);
}

}  // namespace xc::ui
