/*
 * Edits one lyrics record's display style in a dialog and shows the result on a sample line. The
 * constructor fills the colour, font and size combos, the three style check boxes and two rows of
 * placement radio buttons from the record, then connects every control to readChoices. Each change
 * rebuilds the window's own copy of the style from all the controls at once and lays the sample
 * text out with applyLrcStyle. The Sample widget holds only a reference to that laid-out label and
 * repaints it on update. Every row has a reset button that restores a default and, through the
 * same signals, refreshes the sample.
 */
#include "ui/audio/lyric_settings_window.h"

#include "core/colour_names.h"
#include "core/font_mapping.h"
#include "core/keywords.h"
#include "ui/widgets/form_controls.h"
#include "ui/shell/theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace xc::ui {

namespace {

// The stage size is used twice: Sample fixes its size to it and readChoices lays the text out
// within it, so the computed placement matches the area that is painted.
constexpr QSize samplePanel(513, 289);
const QString sampleText = QStringLiteral("此处歌词内容");

}  // namespace

// A frame-shaped stage with the sample line where the style puts it.
class LyricSettingsWindow::Sample : public QWidget {
public:
    Sample(const LrcLabel& label, QWidget* parent) : QWidget(parent), m_label(label) { setFixedSize(samplePanel); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient stage(0, 0, width(), height());
        stage.setColorAt(0, QColor(58, 84, 120));
        stage.setColorAt(1, QColor(150, 110, 90));
        p.fillRect(rect(), stage);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintLrcLabel(p, m_label);
    }

private:
    // A reference to the window's laid-out label, read on every paint; readChoices replaces that
    // label and then calls update, so the sample keeps no copy of its own.
    const LrcLabel& m_label;
};

LyricSettingsWindow::LyricSettingsWindow(const LyricsRecord& row, QWidget* parent)
    : FramedDialog(QStringLiteral("歌词设置"), parent), m_style(row), m_colour(colourBox(body(), row.colorName)),
      m_font(new QComboBox(body())), m_size(new QComboBox(body())), m_bold(new QCheckBox(QStringLiteral("粗体"), body())),
      m_italic(new QCheckBox(QStringLiteral("斜体"), body())), m_underline(new QCheckBox(QStringLiteral("下划线"), body())),
      m_preview(new Sample(m_sample, body()))
{
    setObjectName(QStringLiteral("TForm16"));
    // A record given the default style; the reset lambdas below capture it by value, so the
    // defaults outlive this constructor.
    LyricsRecord defaults;
    applyDefaultLyricStyle(defaults);

    m_font->addItems(storedFaceNames());
    for (int size : styleFontSizes())
        m_size->addItem(QString::number(size));
    m_font->setCurrentText(row.fontName);
    m_size->setCurrentText(row.fontSize);
    // A box is ticked only when the stored word equals its keyword; any other value leaves it
    // clear, and readChoices writes kw::none back for a cleared box.
    m_bold->setChecked(row.bold == kw::bold);
    m_italic->setChecked(row.italic == kw::italic);
    m_underline->setChecked(row.underline == kw::underline);

    // Builds one row of radio buttons and appends each button with its stored value to `group`,
    // which readChoices scans. The button whose value equals `current` starts checked; when none
    // matches, the row starts with no choice and readChoices leaves that alignment as the record
    // had it.
    const auto radioRow = [this](QList<std::pair<QRadioButton*, QString>>& group, const QList<std::pair<QString, QString>>& choices,
                                 const QString& current) {
        auto* layout = new QHBoxLayout;
        // Each placement row is a group of its own: left/right does not compete with top/bottom.
        auto* exclusive = new QButtonGroup(this);
        for (const auto& [caption, value] : choices) {
            auto* button = new QRadioButton(caption, body());
            exclusive->addButton(button);
            button->setChecked(current == value);
            connect(button, &QRadioButton::toggled, this, &LyricSettingsWindow::readChoices);
            layout->addWidget(button);
            group.append({button, value});
        }
        return layout;
    };
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {m_bold, m_italic, m_underline})
        styles->addWidget(box);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("歌词颜色"), withResetButton(body(), m_colour, [this, defaults] { m_colour->setCurrentText(defaults.colorName); }));
    form->addRow(QStringLiteral("歌词字体"), withResetButton(body(), m_font, [this, defaults] { m_font->setCurrentText(defaults.fontName); }));
    form->addRow(QStringLiteral("歌词大小"), withResetButton(body(), m_size, [this, defaults] { m_size->setCurrentText(defaults.fontSize); }));
    // The style reset uses fixed values rather than the defaults record: bold on, italic and
    // underline off.
    form->addRow(QStringLiteral("字型"), withResetButton(body(), styles, [this] {
                     m_bold->setChecked(true);
                     m_italic->setChecked(false);
                     m_underline->setChecked(false);
                 }));
    // Index 1 is the second choice, kw::alignCentre; checking it unchecks the others in the
    // exclusive group, and the toggle runs readChoices.
    form->addRow(QStringLiteral("左右位置"),
                 withResetButton(body(), radioRow(m_horizontal,
                                    {{QStringLiteral("左边"), kw::alignLeft}, {QStringLiteral("居中"), kw::alignCentre}, {QStringLiteral("右边"), kw::alignRight}},
                                    row.hAlign),
                           [this] { m_horizontal[1].first->setChecked(true); }));
    // Index 2 is the third choice, kw::alignBottom, reset the same way as the horizontal row.
    form->addRow(QStringLiteral("上下位置"),
                 withResetButton(body(), radioRow(m_vertical,
                                    {{QStringLiteral("上面"), kw::alignTop}, {QStringLiteral("中间"), kw::alignMiddle}, {QStringLiteral("下面"), kw::alignBottom}},
                                    row.vAlign),
                           [this] { m_vertical[2].first->setChecked(true); }));

    // The combos and check boxes are connected only after they hold the record's values, so the
    // setters above do not rebuild the sample one control at a time; the explicit readChoices at
    // the end draws it once.
    for (QComboBox* box : {m_colour, m_font, m_size})
        connect(box, &QComboBox::currentIndexChanged, this, &LyricSettingsWindow::readChoices);
    for (QCheckBox* box : {m_bold, m_italic, m_underline})
        connect(box, &QCheckBox::toggled, this, &LyricSettingsWindow::readChoices);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(form);
    top->addWidget(m_preview);
    bodyLayout()->addLayout(top);
    bodyLayout()->addLayout(okCancelRow());
    readChoices();
}

// Reads every control, not just the one that changed, so the style always matches the whole
// dialog.
void LyricSettingsWindow::readChoices()
{
    m_style.colorName = m_colour->currentText();
    // The colour's value comes from the selected item's data, read as a string, next to its shown
    // name.
    m_style.colorValue = m_colour->currentData().toString();
    m_style.fontName = m_font->currentText();
    m_style.fontSize = m_size->currentText();
    m_style.bold = m_bold->isChecked() ? kw::bold : kw::none;
    m_style.italic = m_italic->isChecked() ? kw::italic : kw::none;
    m_style.underline = m_underline->isChecked() ? kw::underline : kw::none;
    for (const auto& [button, value] : m_horizontal)
        if (button->isChecked())
            m_style.hAlign = value;
    for (const auto& [button, value] : m_vertical)
        if (button->isChecked())
            m_style.vAlign = value;
    // Lays the sample text out in the stage size, passing the previous label's top-left to
    // applyLrcStyle, then asks the stage to repaint.
    m_sample = applyLrcStyle(m_style, sampleText, samplePanel, m_sample.geometry.topLeft());
    m_preview->update();
}

}  // namespace xc::ui
