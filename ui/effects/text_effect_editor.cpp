/*
 * Edits the album's text effects (captions) on a copy of the table taken when the dialog opens,
 * and pushes every add, deletion and move back into the document at once through record(), then
 * refills the list and reselects the affected rows. The form controls are read into a
 * TextEffectDraft on demand, both for adding and for the sample caption that Surface paints on
 * each repaint. A preview stops any running one, starts m_preview on the table, disables every
 * editing control and lets m_ticker advance it every frame until it reports its end, when
 * stopPreview() restores editing. Mouse presses, moves and releases on the list's viewport pass
 * through eventFilter() into dragOnList(), which replaces the tree's own drag-selecting with
 * moving the selected rows.
 */
#include "ui/effects/text_effect_editor.h"

#include "core/album_document.h"
#include "core/colour_names.h"
#include "core/font_mapping.h"
#include "core/keywords.h"
#include "effects/album_length.h"
#include "render/start_picture.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"
#include "ui/widgets/form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

namespace xc::ui {

namespace {

// Shared by the up, down and drop moves, so all three record a step of the same name.
const QString movingStep = QStringLiteral("移动文字特效");

// The album's frame rate: the preview moves captions as the album will.
constexpr int previewTickMs = 1000 / 25;

// Reads the colour from the value kept in the colour box's item data, not from its shown name.
QColor draftColour(const TextEffectDraft& draft)
{
    return colourFromValueText(draft.colorValue);
}

// Builds a throwaway record so the sample gets its font the same way stored effects do; each style
// flag becomes its keyword or an empty string.
QFont draftFont(const TextEffectDraft& draft)
{
    TextEffectRecord sample;
    sample.fontName = draft.fontName;
    sample.fontSize = draft.fontSize;
    sample.bold = draft.bold ? kw::bold : QString();
    sample.italic = draft.italic ? kw::italic : QString();
    sample.underline = draft.underline ? kw::underline : QString();
    return textEffectFont(sample, textEffectPreviewSurface.width());
}

// The album's own opening picture, so captions are judged against a real frame.
QImage albumPicture(const Workspace& workspace)
{
    // When the designed picture cannot be made, a null image is returned and Surface fills with
    // black instead.
    const Result<QImage> picture = StartPicture::designed(workspace, textEffectPreviewSurface);
    return picture.ok() ? picture.value() : QImage();
}

}  // namespace

// The preview surface: an album picture with the sample caption, or the moving captions while a
// preview plays.
class TextEffectEditor::Surface : public QWidget {
public:
    // Keeps only a reference to the editor and asks it for the draft and the preview on every
    // paint.
    Surface(const TextEffectEditor& editor, QImage picture, QWidget* parent)
        : QWidget(parent), m_editor(editor), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("Panel_yulan"));
        // Fixed to the same size the album picture and the sample font are made for, so the
        // picture fills the widget unstretched.
        setFixedSize(textEffectPreviewSurface);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (m_picture.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(rect(), m_picture);
        const TextEffectPreview& preview = m_editor.preview();
        // With no preview running, the current draft is painted centred, so every change of choice
        // shows at once.
        if (!preview.running()) {
            const TextEffectDraft draft = m_editor.draft();
            p.setFont(draftFont(draft));
            p.setPen(draftColour(draft));
            p.drawText(rect(), Qt::AlignCenter, draft.text);
            return;
        }
        // The album frame, scaled down: the captions stand where they will in the video.
        p.save();
        // Maps the timeline's surface onto the widget: if that surface were 1280×720 and the
        // widget 640×360, both factors would be 0.5.
        p.scale(double(width()) / preview.timeline().surface().width(), double(height()) / preview.timeline().surface().height());
        preview.timeline().paint(p);
        // Restored before the clock is drawn, so the clock text is not scaled with the frame.
        p.restore();
        p.setPen(theme::text);
        p.setFont(uiFont(12));
        p.drawText(rect().adjusted(8, 6, -8, -6), Qt::AlignRight | Qt::AlignTop, preview.clock());
    }

private:
    const TextEffectEditor& m_editor;
    QImage m_picture;
};

// m_effects is a value member, so it is a copy of the album's table; edits change this copy and
// record() writes it back. The text field and colour box start from a default draft.
TextEffectEditor::TextEffectEditor(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("文字特效"), parent), m_document(document), m_dialogs(dialogs),
      m_effects(document.album().textEffects),
      m_text(new QLineEdit(TextEffectDraft().text, body())), m_minute(new QComboBox(body())), m_second(new QComboBox(body())),
      m_motions(new QListWidget(body())), m_colour(colourBox(body(), TextEffectDraft().colorName)), m_font(new QComboBox(body())),
      m_size(new QComboBox(body())), m_bold(new QCheckBox(QStringLiteral("粗体"), body())),
      m_italic(new QCheckBox(QStringLiteral("斜体"), body())), m_underline(new QCheckBox(QStringLiteral("下划线"), body())),
      m_list(new QTreeWidget(body())),
      m_surface(new Surface(*this, albumPicture(workspace), body())),
      m_stop(dialogButton(QStringLiteral("停止预览"), body()))
{
    setObjectName(QStringLiteral("Unit_weizitexiao"));
    m_list->setObjectName(QStringLiteral("ListView_Label"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("文字内容"), QStringLiteral("出现时间"), QStringLiteral("文字特效"), QStringLiteral("颜色"),
                             QStringLiteral("字体"), QStringLiteral("大小"), QStringLiteral("粗体"), QStringLiteral("斜体"),
                             QStringLiteral("下划线")});
    // Filtering the viewport lets dragOnList() take mouse events before the tree's own selection
    // handling sees them.
    m_list->viewport()->installEventFilter(this);

    QPushButton* add = dialogButton(QStringLiteral("添加特效"), body());
    QPushButton* remove = dialogButton(QStringLiteral("删除特效"), body());
    QPushButton* removeAll = dialogButton(QStringLiteral("全部删除"), body());
    QPushButton* up = dialogButton(QStringLiteral("上移"), body());
    QPushButton* down = dialogButton(QStringLiteral("下移"), body());
    up->setObjectName(QStringLiteral("Button_shangyi"));
    down->setObjectName(QStringLiteral("Button_xiayi"));
    QPushButton* single = dialogButton(QStringLiteral("单个预览"), body());
    QPushButton* all = dialogButton(QStringLiteral("全部预览"), body());
    QPushButton* back = dialogButton(QStringLiteral("返     回"), body());
    connect(add, &QPushButton::clicked, this, &TextEffectEditor::addEffect);
    connect(remove, &QPushButton::clicked, this, &TextEffectEditor::deleteSelected);
    connect(removeAll, &QPushButton::clicked, this, &TextEffectEditor::deleteAll);
    connect(up, &QPushButton::clicked, this, &TextEffectEditor::moveSelectedUp);
    connect(down, &QPushButton::clicked, this, &TextEffectEditor::moveSelectedDown);
    connect(single, &QPushButton::clicked, this, &TextEffectEditor::previewSelected);
    connect(all, &QPushButton::clicked, this, &TextEffectEditor::previewAll);
    connect(m_stop, &QPushButton::clicked, this, &TextEffectEditor::stopPreview);
    // Closing goes through done(), which stops any running preview first.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    // The stop button is enabled only while a preview runs; setEditing() keeps it the inverse of
    // the other controls.
    m_stop->setEnabled(false);

    auto* right = new QVBoxLayout;
    right->addWidget(m_surface);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    auto* order = new QVBoxLayout;
    order->addWidget(up);
    order->addWidget(down);
    order->addStretch(1);
    listRow->addLayout(order);
    right->addLayout(listRow, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(buildChoices());
    top->addLayout(right, 1);
    bodyLayout()->addLayout(top, 1);
    QHBoxLayout* buttons = buttonRow({single, all, m_stop, back});
    // Each button goes ahead of the layout's last five items; because count() grows after every
    // insert, the three keep the order add, remove, remove-all.
    for (QPushButton* edit : {add, remove, removeAll})
        buttons->insertWidget(buttons->count() - 5, edit);
    bodyLayout()->addLayout(buttons);
    // Every control listed here is disabled while a preview plays.
    m_editingControls = {m_text, m_minute, m_second, m_motions, m_colour, m_font, m_size, m_bold,
                         m_italic, m_underline, m_list, add, remove, removeAll, up, down, single, all};
    // Reset buttons are found by the object name buildChoices() gives them, so this must run after
    // buildChoices(), which the layout code above has called.
    for (QPushButton* reset : findChildren<QPushButton*>(QStringLiteral("reset")))
        m_editingControls.append(reset);

    connect(&m_ticker, &QTimer::timeout, this, &TextEffectEditor::onPreviewTick);
    // Fills the list from the table copied at construction, with nothing selected.
    rebuildList();
    resize(1000, 640);
}

TextEffectEditor::~TextEffectEditor()
{
    // The timer is stopped before the preview, so no tick reaches a stopped preview.
    m_ticker.stop();
    m_preview.stop();
}

QWidget* TextEffectEditor::buildChoices()
{
    auto* panel = new QWidget(body());
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight);
    // Pairs a control with a reset button named "reset", so the constructor can collect all of
    // them for setEditing().
    const auto withReset = [this, panel](QWidget* control, const std::function<void()>& reset) {
        auto* row = new QHBoxLayout;
        row->addWidget(control, 1);
        QPushButton* button = resetButton(panel);
        button->setObjectName(QStringLiteral("reset"));
        connect(button, &QPushButton::clicked, this, reset);
        row->addWidget(button);
        return row;
    };
    // A default draft supplies both the starting values and what each reset returns to; the reset
    // lambdas capture it by value.
    const TextEffectDraft defaults;

    m_minute->addItems(minuteEntries());
    m_second->addItems(secondEntries());
    auto* time = new QHBoxLayout;
    time->addWidget(m_minute);
    time->addWidget(m_second);
    m_motions->addItems(motionNames());
    m_motions->setCurrentRow(0);
    m_motions->setFixedHeight(150);
    m_font->addItems(storedFaceNames());
    m_font->setCurrentText(defaults.fontName);
    m_size->addItems(fontSizeEntries());
    m_size->setCurrentText(defaults.fontSize);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* style : {m_bold, m_italic, m_underline})
        styles->addWidget(style);

    form->addRow(QStringLiteral("文字内容"), m_text);
    form->addRow(QStringLiteral("出现时间"), time);
    // Which clock the start time is read on: the album's, or the song's while LRC lines run.
    auto* clockNote = new QLabel(QStringLiteral("按相册的时间出现；有LRC歌词时按当前歌曲的时间"), panel);
    clockNote->setObjectName(QStringLiteral("captionClockNote"));
    clockNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    clockNote->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    form->addRow(QString(), clockNote);
    form->addRow(QStringLiteral("文字特效"), withReset(m_motions, [this] { m_motions->setCurrentRow(0); }));
    form->addRow(QStringLiteral("文字颜色"), withReset(m_colour, [this, defaults] { m_colour->setCurrentText(defaults.colorName); }));
    form->addRow(QStringLiteral("文字字体"), withReset(m_font, [this, defaults] { m_font->setCurrentText(defaults.fontName); }));
    form->addRow(QStringLiteral("文字大小"), withReset(m_size, [this, defaults] { m_size->setCurrentText(defaults.fontSize); }));
    auto* stylesWidget = new QWidget(panel);
    stylesWidget->setLayout(styles);
    form->addRow(QStringLiteral("文字字型"), withReset(stylesWidget, [this] {
                     for (QCheckBox* style : {m_bold, m_italic, m_underline})
                         style->setChecked(false);
                 }));
    panel->setFixedWidth(400);

    // The sample caption follows every choice at once.
    const auto refresh = [this] { m_surface->update(); };
    connect(m_text, &QLineEdit::textChanged, this, refresh);
    for (QComboBox* box : {m_colour, m_font, m_size})
        connect(box, &QComboBox::currentIndexChanged, this, refresh);
    for (QCheckBox* style : {m_bold, m_italic, m_underline})
        connect(style, &QCheckBox::toggled, this, refresh);
    return panel;
}

TextEffectDraft TextEffectEditor::draft() const
{
    TextEffectDraft draft;
    draft.text = m_text->text();
    // Only the first two characters of each time entry are kept in the draft.
    draft.minute = m_minute->currentText().left(2);
    draft.second = m_second->currentText().left(2);
    // With no current motion item the draft carries an empty motion name.
    draft.motionName = m_motions->currentItem() ? m_motions->currentItem()->text() : QString();
    draft.colorName = m_colour->currentText();
    draft.colorValue = m_colour->currentData().toString();
    draft.fontName = m_font->currentText();
    draft.fontSize = m_size->currentText();
    draft.bold = m_bold->isChecked();
    draft.italic = m_italic->isChecked();
    draft.underline = m_underline->isChecked();
    return draft;
}

void TextEffectEditor::addEffect()
{
    // On failure the message is shown and nothing is recorded or rebuilt.
    if (const Status added = addTextEffect(m_effects, draft()); !added.ok()) {
        m_dialogs.message(this, added.error());
        return;
    }
    // The new effect is taken to be the table's last entry: its text names the step and its row is
    // reselected.
    record(QStringLiteral("添加文字特效“%1”").arg(m_effects.last().text));
    rebuildList({int(m_effects.count() - 1)});
}

void TextEffectEditor::deleteSelected()
{
    if (const Status deleted = deleteTextEffects(m_effects, selectedRows()); !deleted.ok()) {
        m_dialogs.message(this, deleted.error());
        return;
    }
    record(QStringLiteral("删除文字特效"));
    rebuildList();
}

void TextEffectEditor::deleteAll()
{
    deleteAllTextEffects(m_effects);
    record(QStringLiteral("全部删除文字特效"));
    rebuildList();
}

void TextEffectEditor::record(const QString& step)
{
    // The whole table is applied, not just the one change, so the album ends with exactly the
    // editor's rows.
    m_document.change(step, [&](AlbumModel& album) { applyTextEffects(album, m_effects); });
}

void TextEffectEditor::previewSelected()
{
    startPreview(TextEffectPreview::Mode::Single);
}

void TextEffectEditor::previewAll()
{
    startPreview(TextEffectPreview::Mode::Full);
}

void TextEffectEditor::startPreview(TextEffectPreview::Mode mode)
{
    // Any running preview is stopped first; if the new one fails to start, the controls stay
    // enabled from that stop.
    stopPreview();
    if (const Status started = m_preview.start(m_effects, mode, selectedRows()); !started.ok()) {
        m_dialogs.message(this, started.error());
        return;
    }
    setEditing(false);
    // 1000 / 25 in integer division gives a 40 ms tick.
    m_ticker.start(previewTickMs);
}

void TextEffectEditor::onPreviewTick()
{
    // tick() reports whether the preview goes on; the surface is repainted either way, and on the
    // last tick stopPreview() returns it to the sample.
    const bool goesOn = m_preview.tick();
    m_surface->update();
    if (!goesOn)
        stopPreview();
}

void TextEffectEditor::stopPreview()
{
    m_ticker.stop();
    m_preview.stop();
    setEditing(true);
    m_surface->update();
}

void TextEffectEditor::done(int result)
{
    // accept, reject and closing all end in done(), so no preview or timer outlives the dialog's
    // result.
    stopPreview();
    FramedDialog::done(result);
}

void TextEffectEditor::setEditing(bool editing)
{
    for (QWidget* control : m_editingControls)
        control->setEnabled(editing);
    m_stop->setEnabled(!editing);
}

void TextEffectEditor::rebuildList(const QList<int>& selectRows)
{
    // Clearing drops the old items, so the selection is rebuilt only from selectRows; rows past
    // the end are skipped because topLevelItem() returns null for them.
    m_list->clear();
    for (const TextEffectRecord& effect : m_effects)
        m_list->addTopLevelItem(new QTreeWidgetItem(textEffectDisplayRow(effect)));
    for (int row : selectRows)
        if (QTreeWidgetItem* item = m_list->topLevelItem(row))
            item->setSelected(true);
    // Column 0, the caption text, keeps its width; the other columns fit their contents.
    for (int column = 1; column < m_list->columnCount(); ++column)
        m_list->resizeColumnToContents(column);
}

QList<int> TextEffectEditor::selectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem* item : m_list->selectedItems())
        rows.append(m_list->indexOfTopLevelItem(item));
    // Sorted ascending so the table functions get the rows in order whatever order they were
    // selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TextEffectEditor::moveSelectedUp()
{
    // shiftTextEffects() returns where the moved effects now stand, and those rows are reselected.
    const QList<int> moved = shiftTextEffects(m_effects, selectedRows(), -1);
    record(movingStep);
    rebuildList(moved);
}

void TextEffectEditor::moveSelectedDown()
{
    const QList<int> moved = shiftTextEffects(m_effects, selectedRows(), +1);
    record(movingStep);
    rebuildList(moved);
}

void TextEffectEditor::dropSelectedAt(int row)
{
    // The dragged rows take the place of the row they are dropped on: after it when it lies
    // below where the drag began, before it when above.
    const QList<int> moved = moveTextEffects(m_effects, selectedRows(), m_dragStartRow, row > m_dragStartRow ? row + 1 : row);
    record(movingStep);
    rebuildList(moved);
}

bool TextEffectEditor::dragOnList(QMouseEvent* mouse)
{
    // A plain press on a row starts a drag of the selection (the row joins it when it was not
    // selected); the list's own drag-selecting is kept out, so the selection does not grow over
    // the rows passed. Presses with Ctrl or Shift select as usual.
    const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        // Anything other than a plain left press on a row is left to the tree, so Ctrl and Shift
        // clicks select as usual.
        if (mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier || !index.isValid())
            return false;
        m_dragStartRow = index.row();
        m_dragMoved = false;
        // Pressing an unselected row makes it current, which leaves just that row selected;
        // pressing a selected row keeps the whole selection for the drag.
        if (!m_list->topLevelItem(m_dragStartRow)->isSelected())
            m_list->setCurrentItem(m_list->topLevelItem(m_dragStartRow));
        // The press is swallowed, so the tree would not take focus on its own.
        m_list->setFocus();
        return true;
    case QEvent::MouseMove:
        // Moves with no drag begun here go on to the tree.
        if (m_dragStartRow < 0)
            return false;
        m_dragMoved = true;
        m_list->viewport()->setCursor(Qt::ClosedHandCursor);
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_dragStartRow < 0)
            return false;
        // A release below the rows counts as a drop on row count(): with 5 effects that is row 5,
        // which lies below the start, so the target becomes 6.
        const int row = index.isValid() ? index.row() : int(m_effects.count());
        m_list->viewport()->unsetCursor();
        // Released on the start row: after a move nothing changes; after a plain click only that
        // row stays selected, undoing the multi-selection kept on press.
        if (row != m_dragStartRow)
            dropSelectedAt(row);
        else if (!m_dragMoved)
            m_list->setCurrentItem(m_list->topLevelItem(row));  // a click picks just that row
        // Ends the drag whichever way the release went.
        m_dragStartRow = -1;
        return true;
    }
    default:
        return false;
    }
}

bool TextEffectEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only press, move and release on the viewport are offered to dragOnList(); double clicks and
    // other events reach the tree unchanged.
    if (watched == m_list->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
            || event->type() == QEvent::MouseButtonRelease)
        && dragOnList(static_cast<QMouseEvent*>(event)))
        return true;
    return FramedDialog::eventFilter(watched, event);
}

}  // namespace xc::ui
