/*
 * Sets the program's look. uiFont picks a CJK sans family with fallbacks. applyTheme gives the
 * whole application the Fusion style, a palette of the theme colours, the default font and one
 * style sheet. paintLyricStage fills the dark gradient behind lyric previews. The palette covers
 * what Fusion paints itself, and the sheet restyles buttons, views, menus, scroll bars and radio
 * buttons from the same theme constants.
 */
#include "ui/shell/theme.h"

#include <QPainter>

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace xc::ui {

// Families are tried in order, so without the first Noto CJK font the next one is used, then any
// sans serif. A pixel size fixes the text height in pixels rather than points.
QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"), QStringLiteral("Sans Serif")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

QString styleSheet()
{
    using namespace theme;
    // HexArgb keeps the alpha, so translucent theme colours stay translucent in the sheet.
    const auto css = [](const QColor& c) { return c.name(QColor::HexArgb); };
    // The placeholders are: %1 text, %2 button face, %3 a face 30% lighter for hover and borders,
    // %4 accent, %5 muted text, %6 panel, %7 window, %8 dark chrome, %9 a darker muted text for
    // disabled radio buttons and checkboxes. Buttons pick the commandColumn and boardCommand rules
    // through dynamic properties.
    return QStringLiteral(R"(
QWidget { color: %1; }
QPushButton {
  background: %2; border: 1px solid %3; border-radius: 4px; padding: 4px 14px; min-height: 20px;
}
QPushButton:hover { background: %3; border-color: %4; }
QPushButton:pressed { background: %4; color: #1e2024; }
QPushButton:checked { border-color: %4; color: %4; }
QPushButton:disabled { color: %5; border-color: %2; }
QPushButton:default { border-color: %4; }
QPushButton[commandColumn="true"] {
  text-align: left; padding-left: 16px; border: none; border-radius: 3px; background: transparent; min-height: 0;
}
QPushButton[boardCommand="true"] { padding: 4px 8px; }
QPushButton[commandColumn="true"]:hover { background: %3; color: #ffffff; }
QPushButton[commandColumn="true"]:pressed { background: %4; color: #1e2024; }
QTreeView, QListView, QTableView {
  background: %6; alternate-background-color: %7; border: none; selection-background-color: %4;
  selection-color: #1e2024; outline: 0;
}
QHeaderView::section { background: %8; color: %5; border: none; border-right: 1px solid %6; padding: 4px 6px; }
QProgressBar { background: %8; border: 1px solid %3; border-radius: 4px; height: 14px; text-align: center; color: %1; }
QProgressBar::chunk { background: %4; border-radius: 3px; }
QMenu { background: %7; border: 1px solid %3; padding: 4px; }
QMenu::item { padding: 5px 22px 5px 18px; border-radius: 3px; }
QMenu::item:selected { background: %4; color: #1e2024; }
QScrollBar:vertical { background: %6; width: 12px; }
QScrollBar::handle:vertical { background: %3; border-radius: 5px; min-height: 24px; margin: 2px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
QRadioButton:disabled, QCheckBox:disabled { color: %9; }
QRadioButton::indicator {
  width: 12px; height: 12px; border-radius: 8px; border: 2px solid %5; background: %6;
}
QRadioButton::indicator:hover { border-color: %4; }
QRadioButton::indicator:checked {
  border-color: %4;
  background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %4, stop: 0.55 %4, stop: 0.62 %6, stop: 1 %6);
}
QRadioButton::indicator:disabled { border-color: %3; }
QRadioButton::indicator:checked:disabled {
  background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %5, stop: 0.55 %5, stop: 0.62 %6, stop: 1 %6);
}
)")
        .arg(css(text), css(chromeLight), css(chromeLight.lighter(130)), css(accent), css(textMuted),
             css(panelBackground), css(windowBackground), css(chromeDark), css(textMuted.darker(135)));
}

}  // namespace

void applyTheme(QApplication& app)
{
    // The style is set before the palette, so the style's own palette cannot replace the theme's.
    // The style sheet comes last and draws on the palette set here.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, theme::windowBackground);
    palette.setColor(QPalette::WindowText, theme::text);
    palette.setColor(QPalette::Base, theme::panelBackground);
    palette.setColor(QPalette::AlternateBase, theme::windowBackground);
    palette.setColor(QPalette::Text, theme::text);
    palette.setColor(QPalette::Button, theme::chromeLight);
    palette.setColor(QPalette::ButtonText, theme::text);
    palette.setColor(QPalette::Highlight, theme::accent);
    palette.setColor(QPalette::HighlightedText, theme::chromeDark);
    palette.setColor(QPalette::ToolTipBase, theme::hintBackground);
    palette.setColor(QPalette::ToolTipText, theme::hintText);
    palette.setColor(QPalette::PlaceholderText, theme::textMuted);
    app.setPalette(palette);
    app.setFont(uiFont());
    app.setStyleSheet(styleSheet());
}

void paintLyricStage(QPainter& painter, const QRect& area)
{
    // A vertical gradient from the top of `area` to its bottom, lighter at the top.
    QLinearGradient stage(area.topLeft(), area.bottomLeft());
    stage.setColorAt(0, QColor(38, 42, 56));
    stage.setColorAt(1, QColor(18, 20, 26));
    painter.fillRect(area, stage);
}

}  // namespace xc::ui
