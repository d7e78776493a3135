/*
 * Checks how lyric and karaoke style records become fonts, colours and positions for a panel of a
 * given size, and how colour names and numbers map to each other. Also checks how desktop font
 * names resolve to installed faces, and how karaoke scripts are imported into an album model,
 * deleted and renumbered. The style tests start from the defaults that each apply function writes
 * into a fresh record, then change single fields.
 */
#include "audio/karaoke_rows.h"
#include "audio/karaoke_style.h"
#include "audio/lyric_styles.h"
#include "core/colour_names.h"
#include "core/font_mapping.h"
#include "tests/support/test_tree.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace xc;

namespace {

LyricsRecord defaultLyricsRow()
{
    LyricsRecord row;
    applyDefaultLyricStyle(row);
    return row;
}

}  // namespace

TEST(LyricStyles, ApplyLrcStyleScalesToThePanel)
{
    const LyricsRecord row = defaultLyricsRow();
    // The point size follows the panel width: 1920 pixels give 37 points, 679 give 13.
    EXPECT_EQ(lrcPointSize(row, 1920), 37);
    EXPECT_EQ(lrcPointSize(row, 679), 13);

    const LrcLabel label = applyLrcStyle(row, "晚风轻轻吹过河岸", QSize(1920, 1080));
    EXPECT_EQ(label.font.pixelSize(), pointsToPixels(37));
    EXPECT_TRUE(label.font.bold());
    EXPECT_FALSE(label.font.italic());
    EXPECT_EQ(label.colour, QColor(Qt::white));
    // The default style's 黑体 resolves to the installed face that the FontMapping test checks.
    EXPECT_EQ(QFontInfo(label.font).family(), "Noto Sans CJK SC");
    const QFontMetrics metrics(label.font);
    EXPECT_EQ(label.geometry.width(), metrics.horizontalAdvance("晚风轻轻吹过河岸"));
    // The label is centred, with its left edge at half the width left over; QRect::bottom is top
    // plus height minus one, so bottom()+1 is the label's lower edge, 10 pixels above the panel's.
    EXPECT_EQ(label.geometry.left(), (1920 - label.geometry.width()) / 2);
    EXPECT_EQ(label.geometry.bottom() + 1, 1080 - 10);
}

TEST(LyricStyles, PlacementsAndUnknownValues)
{
    LyricsRecord row = defaultLyricsRow();
    const QSize label(100, 40), panel(679, 390);
    const QPoint previous(7, 9);
    // For a 100×40 label on a 679×390 panel: "zuobian" gives x 10, "juzhong" (679−100)/2 = 289 and
    // "youbian" 679−100−10 = 569; "shangmian" gives y 10, "zhongjian" (390−40)/2 = 175 and
    // "xiamian" 390−40−10 = 340. An unknown or empty value keeps that coordinate of previous, (7,
    // 9).
    const QList<std::tuple<QString, QString, QPoint>> cases{
        {"zuobian", "shangmian", {10, 10}},
        {"juzhong", "zhongjian", {289, 175}},
        {"youbian", "xiamian", {569, 340}},
        {"elsewhere", "xiamian", {7, 340}},
        {"zuobian", "", {10, 9}},
    };
    for (const auto& [h, v, expected] : cases) {
        row.hAlign = h;
        row.vAlign = v;
        EXPECT_EQ(lrcLabelPosition(row, label, panel, previous), expected) << h.toStdString() << v.toStdString();
    }
    row.bold = "wu";
    row.italic = "xieti";
    row.underline = "xiahuaxian";
    // Colour values hold red in the low byte, so 16711680 is blue; the ColourNames test shows 255
    // as red.
    row.colorValue = "16711680";
    const LrcLabel styled = applyLrcStyle(row, "x", panel);
    EXPECT_FALSE(styled.font.bold());
    EXPECT_TRUE(styled.font.italic());
    EXPECT_TRUE(styled.font.underline());
    EXPECT_EQ(styled.colour, QColor(0, 0, 255));
}

TEST(KaraokeStyle, GeometryOnTheVideoAndOnThePreview)
{
    KaraokeStyleRecord row;
    applyDefaultKaraokeStyle(row);
    EXPECT_EQ((QStringList{row.colorName, row.highlightColorName, row.fontName, row.fontSize, row.bold, row.italic,
                           row.underline, row.colorValue, row.highlightColorValue, row.script}),
              (QStringList{"clWhite", "clBlue", "黑体", "25", "T", "F", "F", "16777215", "16711680", "jianti"}));

    // Sizes and positions scale with frame height over 450. At 1080/450 = 2.4, 25 points become
    // 60, and the preview's line A at (75, 338) with its 50-pixel step to line B become (180, 811)
    // and 120.
    const KaraokeStyle video = karaokeStyleFor(row, QSize(1920, 1080));
    EXPECT_EQ(video.displayFont.pixelSize(), pointsToPixels(60));
    EXPECT_TRUE(video.displayFont.bold());
    EXPECT_EQ(video.lineA, QPoint(180, 811));
    EXPECT_EQ(video.lineBTop, 931);
    EXPECT_EQ(video.lyricColour, QColor(Qt::white));
    EXPECT_EQ(video.highlightColour, QColor(0, 0, 255));
    // Widths are measured in the plain measuring face whatever the style says.
    EXPECT_FALSE(video.measuringFont.bold());
    EXPECT_EQ(video.measuringFont.pixelSize(), video.displayFont.pixelSize());
    EXPECT_EQ(QFontInfo(video.measuringFont).family(), "Noto Sans CJK SC");

    row.script = "fanti";
    row.fontSize = "30";
    const KaraokeStyle preview = karaokeStyleFor(row, QSize(800, 450));
    EXPECT_EQ(preview.displayFont.pixelSize(), pointsToPixels(30));
    EXPECT_EQ(preview.lineA, QPoint(75, 338));
    EXPECT_EQ(preview.lineBTop, 388);
    EXPECT_EQ(preview.script, ChineseScript::Traditional);
}

TEST(ColourNames, OneTableForNamesAndNumbers)
{
    // Names and numbers come from one table of 20 entries. A name outside it, such as "clPink",
    // gives no value, and text that is not a number falls back to the given colour.
    EXPECT_EQ(colourValueOfName("clWhite"), 16777215u);
    EXPECT_EQ(colourValueOfName("clBlue"), 16711680u);
    EXPECT_EQ(colourValueOfName("clRed"), 255u);
    EXPECT_EQ(colourValueOfName("clPink"), std::nullopt);
    EXPECT_EQ(colourNameOfValue(65535), "clYellow");
    EXPECT_EQ(colourFromValue(255), QColor(255, 0, 0));
    EXPECT_EQ(colourValueOf(QColor(0, 0, 255)), 16711680u);
    EXPECT_EQ(colourFromValueText("not a number", Qt::green), QColor(Qt::green));
    EXPECT_EQ(namedColours().size(), 20u);
}

TEST(FontMapping, DesktopFacesResolveToInstalledCjkFaces)
{
    // Two desktop names map to the sans CJK face and one to the serif face; a name with no mapping
    // passes through. pointsToPixels of 10 and 37 equal points × 96/72 (13.3 and 49.3) brought to
    // a whole pixel.
    EXPECT_EQ(installedFontFamily("黑体"), "Noto Sans CJK SC");
    EXPECT_EQ(installedFontFamily("微软雅黑"), "Noto Sans CJK SC");
    EXPECT_EQ(installedFontFamily("宋体"), "Noto Serif CJK SC");
    EXPECT_EQ(installedFontFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(QFontInfo(albumFont("宋体", 12)).family(), "Noto Serif CJK SC");
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(37), 49);
}

TEST(KaraokeRows, ImportDeleteAndRenumber)
{
    xc::test::TestTree tree;
    tree.writeFile("一.ksc", "");
    tree.writeFile("二.ksc", "");
    AlbumModel model;
    // Each imported script takes the next sequence number, and its name is the file name without
    // extension.
    ASSERT_TRUE(importKaraokeScripts(model, {tree.path("一.ksc"), tree.path("二.ksc")}).status().ok());
    ASSERT_EQ(model.karaoke.count(), 2);
    EXPECT_EQ(model.karaoke[1].seq, "2");
    EXPECT_EQ(model.karaoke[1].name, "二");
    EXPECT_EQ(model.karaoke[1].path, tree.path("二.ksc"));
    // A manager row lists seq, name, the default style's values, the path and the script label.
    EXPECT_EQ(karaokeManagerRows(model)[0],
              (QStringList{"1", "一", "clWhite", "clBlue", "黑体", "25", "使用", "无", "无", tree.path("一.ksc"), "简体"}));

    // A script that cannot be read is named with its reason; the others are added.
    const ImportReport partly = importKaraokeScripts(model, {tree.path("missing.ksc"), tree.path("一.ksc")});
    EXPECT_EQ(partly.added, 1);
    EXPECT_EQ(partly.refused, QStringList{"无法读取卡拉OK歌词文件：" + tree.path("missing.ksc") + "（文件或文件夹不存在）"});
    ASSERT_EQ(model.karaoke.count(), 3);
    EXPECT_EQ(model.karaoke[2].name, "一");
    // Removes the "一" just added at index 2, so the next deletion starts from the two first rows.
    deleteKaraokeRows(model, {2});

    // Deleting row 0 renumbers the rest, so "二" goes from seq 2 to seq 1.
    EXPECT_EQ(deleteKaraokeRows(model, {0}), "卡拉OK歌词已经删除！");
    ASSERT_EQ(model.karaoke.count(), 1);
    EXPECT_EQ(model.karaoke[0].seq, "1");
    EXPECT_EQ(model.karaoke[0].name, "二");

    ASSERT_TRUE(importKaraokeScripts(model, {tree.path("一.ksc"), tree.path("一.ksc")}).status().ok());
    // Indexes may come in any order: deleting 2 and 0 from "二", "一", "一" leaves the middle "一",
    // renumbered to 1.
    deleteKaraokeRows(model, {2, 0});
    ASSERT_EQ(model.karaoke.count(), 1);
    EXPECT_EQ(model.karaoke[0].seq, "1");
    EXPECT_EQ(deleteAllKaraokeRows(model), "导入的卡拉OK歌词已全部删除！");
    EXPECT_TRUE(model.karaoke.isEmpty());
}
