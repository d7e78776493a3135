#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace xc::ui {

// Labels and hints that show file names or what files hold (lyric lines, captions, song and photo
// names). Qt guesses rich text from a '<', so a name like "<b>x</b>.jpg" would show bold and an
// <img> tag would load a local picture: these show the text exactly as written.
QLabel* plainLabel(const QString& text, QWidget* parent);
QLabel* plainLabel(QWidget* parent);

// A tooltip of the text exactly as written (tooltips have no plain-text setting).
QString plainToolTip(const QString& text);

}  // namespace xc::ui
