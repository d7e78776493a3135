/*
 * Edits a working copy of the album's picture-effect rows and shows them over a designed start
 * picture on a stage at a third of the 1920×1080 album frame. The form's spin boxes make a draft;
 * add, change and delete hand that draft and the chosen row to the picture-effect functions on
 * m_rows. Each success reloads m_pictures and then rebuilds the list, so pictures, rows and list
 * items share one index. The Stage reads the window's pictures, preview frame and chosen row, and
 * turns drags back into album pixels through moveSelectedTo. Playback runs on a precise timer
 * against an elapsed clock at 25 frames a second.
 */
#include "ui/tools/picture_effects_window.h"

#include "core/album_document.h"
#include "render/start_picture.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace xc::ui {

namespace {

// A third of the album frame: big enough to place a picture by eye.
constexpr QSize stageSize(640, 360);
// One album frame at 25 frames a second: 40 ms, an exact integer.
constexpr int frameMs = 1000 / 25;
// Album pixels times this give stage pixels: 1920 becomes 640, so a left of 300 is drawn at 100.
constexpr double stageScale = double(640) / 1920;

// Text of the list's fifth column, "left,top  width×height" in album pixels; moveSelectedTo
// rewrites it after a drag.
QString placeText(const PictureEffectRecord& row)
{
    return QStringLiteral("%1,%2  %3×%4").arg(row.left, row.top, row.width, row.height);
}

// Shown length in seconds with one decimal: a start of 2.0 and an end of 5.5 give "3.5".
QString durationText(const PictureEffectRecord& row)
{
    return QString::number(row.endTime.toDouble() - row.startTime.toDouble(), 'f', 1);
}

// A seconds field from 0 to `maximum`, one decimal, stepping by half a second.
QDoubleSpinBox* secondsBox(double maximum, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" 秒"));
    return box;
}

QSpinBox* pixelBox(int minimum, int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    return box;
}

}  // namespace

// The album picture with the effects over it, at a third of the album's size.
class PictureEffectsWindow::Stage : public QWidget {
public:
    // `picture` may be null when the start picture could not be made; painting then fills the
    // stage with the dark chrome colour.
    Stage(PictureEffectsWindow& window, QImage picture, QWidget* parent)
        : QWidget(parent), m_window(window), m_picture(std::move(picture))
    {
        setFixedSize(stageSize);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_picture.isNull())
            p.fillRect(rect(), theme::chromeDark);
        else
            p.drawImage(rect(), m_picture);
        // A moment of −1 means still: every loaded effect draws its first frame and the chosen one
        // gets a dashed outline. While playing, only effects shown at that moment are drawn, with
        // that moment's frame and no outline. Effects whose load failed have no frames and are
        // skipped in both modes.
        const qint64 moment = m_window.m_previewFrame;
        const int selected = m_window.chosenRow();
        for (qsizetype i = 0; i < m_window.m_pictures.size(); ++i) {
            const PictureEffectFrames& effect = m_window.m_pictures[i];
            if (effect.frames.isEmpty() || (moment >= 0 && !effect.shownAt(moment)))
                continue;
            p.setOpacity(effect.opacity);
            p.drawImage(effect.geometry.topLeft(), moment >= 0 ? effect.pictureAt(moment) : effect.frames.first());
            // Opacity goes back to full so the outline and the next effect are not drawn faded.
            p.setOpacity(1.0);
            if (moment < 0 && i == selected) {
                p.setPen(QPen(theme::accent, 1, Qt::DashLine));
                // Shrunk by one pixel because a one-pixel pen draws a rectangle one pixel wider
                // and taller than its geometry.
                p.drawRect(effect.geometry.adjusted(0, 0, -1, -1));
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const int row = m_window.chosenRow();
        // A drag starts only with a row chosen, the preview still, and the press inside that
        // effect's picture as drawn; every other press does nothing.
        if (row < 0 || m_window.m_previewFrame >= 0 || !m_window.m_pictures[row].geometry.contains(event->position().toPoint()))
            return;
        // Keeps where inside the picture it was grabbed, so the picture follows the pointer
        // without its corner jumping to it.
        m_grab = event->position().toPoint() - m_window.m_pictures[row].geometry.topLeft();
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_dragging)
            moveTo(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return;
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        // The release position is applied too, so the picture ends where the button came up.
        moveTo(event->position().toPoint());
    }

private:
    // The box moves with the picture; the picture sits centred in its box.
    void moveTo(QPoint pointer)
    {
        const int row = m_window.chosenRow();
        const PictureEffectRecord& record = m_window.m_rows[row];
        const QRect shown = m_window.m_pictures[row].geometry;
        // The drawn picture may sit away from its box's corner, so the box's offset from it is
        // carried along. With a box left of 300 (100 on the stage) and the picture drawn at 120,
        // the offset is −20; a pointer at 200 grabbed 10 in puts the picture at 190 and the box at
        // 170.
        const QPoint boxOffset(int(record.left.toInt() * stageScale) - shown.left(), int(record.top.toInt() * stageScale) - shown.top());
        const QPoint topLeft = pointer - m_grab + boxOffset;
        // Back to album pixels, truncated: the stage's 170 becomes about 510. One stage pixel
        // spans three album pixels, so a drag moves the box in steps of about three.
        m_window.moveSelectedTo(QPoint(int(topLeft.x() / stageScale), int(topLeft.y() / stageScale)));
    }

    PictureEffectsWindow& m_window;
    QImage m_picture;
    QPoint m_grab;
    bool m_dragging = false;
};

// m_rows is a copy of the album's rows; nothing reaches the document before accept.
PictureEffectsWindow::PictureEffectsWindow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("画面特效"), parent), m_document(document), m_dialogs(dialogs),
      m_rows(document.album().pictureEffects),
      m_stage(nullptr), m_pictureName(plainLabel(QStringLiteral("未选择图片"), body())),
      m_start(secondsBox(3600, body())), m_duration(secondsBox(3600, body())), m_left(pixelBox(-1920, 1920, body())),
      m_top(pixelBox(-1080, 1080, body())), m_width(pixelBox(1, 1920, body())), m_height(pixelBox(1, 1080, body())),
      m_opacity(pixelBox(1, 100, body())), m_list(new QTreeWidget(body())), m_clock(new QLabel(body()))
{
    setObjectName(QStringLiteral("PictureEffectsWindow"));
    // Designed at stage size; if that fails the Stage gets a null image and paints a plain fill.
    const Result<QImage> picture = StartPicture::designed(workspace, stageSize);
    m_stage = new Stage(*this, picture.ok() ? picture.value() : QImage(), body());
    // Raises the duration floor from secondsBox's 0, so no effect can be added with a length of
    // zero.
    m_duration->setMinimum(0.1);
    m_opacity->setSuffix(QStringLiteral(" %"));
    m_pictureName->setMinimumWidth(180);
    m_pictureName->setWordWrap(true);
    // An empty draft puts the form in its blank state; rebuildList below loads row 0 over it when
    // rows exist.
    setDraft(PictureEffectDraft{});

    QPushButton* choose = dialogButton(QStringLiteral("选择图片"), body());
    connect(choose, &QPushButton::clicked, this, &PictureEffectsWindow::choosePicture);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("图片"), m_pictureName);
    form->addRow(QString(), choose);
    form->addRow(QStringLiteral("开始时间"), m_start);
    form->addRow(QStringLiteral("显示时长"), m_duration);
    auto* place = new QHBoxLayout;
    place->addWidget(m_left);
    place->addWidget(m_top);
    auto* size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(m_height);
    form->addRow(QStringLiteral("位置 (左, 上)"), place);
    form->addRow(QStringLiteral("大小 (宽, 高)"), size);
    form->addRow(QStringLiteral("不透明度"), m_opacity);
    auto* note = new QLabel(QStringLiteral("位置和大小按 1920×1080 画面计；\n在预览中拖动图片即可移动。"), body());
    note->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    form->addRow(QString(), note);

    QPushButton* add = dialogButton(QStringLiteral("添加特效"), body());
    QPushButton* change = dialogButton(QStringLiteral("修改特效"), body());
    QPushButton* remove = dialogButton(QStringLiteral("删除特效"), body());
    QPushButton* removeAll = dialogButton(QStringLiteral("全部删除"), body());
    connect(add, &QPushButton::clicked, this, &PictureEffectsWindow::addEffect);
    connect(change, &QPushButton::clicked, this, &PictureEffectsWindow::changeSelected);
    connect(remove, &QPushButton::clicked, this, &PictureEffectsWindow::deleteSelected);
    connect(removeAll, &QPushButton::clicked, this, &PictureEffectsWindow::deleteAll);
    auto* edits = new QGridLayout;
    edits->addWidget(add, 0, 0);
    edits->addWidget(change, 0, 1);
    edits->addWidget(remove, 1, 0);
    edits->addWidget(removeAll, 1, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addStretch();
    side->addLayout(edits);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_stage);
    top->addLayout(side);

    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("图片"), QStringLiteral("开始(秒)"), QStringLiteral("时长(秒)"),
                             QStringLiteral("位置和大小"), QStringLiteral("不透明度")});
    m_list->setRootIsDecorated(false);
    m_list->setFixedHeight(132);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The item is null when the list empties; a real item loads its row into the form.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            selectRow(m_list->indexOfTopLevelItem(item));
    });

    QPushButton* play = dialogButton(QStringLiteral("预览"), body());
    QPushButton* stop = dialogButton(QStringLiteral("停止预览"), body());
    connect(play, &QPushButton::clicked, this, &PictureEffectsWindow::playPreview);
    connect(stop, &QPushButton::clicked, this, &PictureEffectsWindow::stopPreview);
    m_clock->setMinimumWidth(90);
    QHBoxLayout* bottom = okCancelRow();
    bottom->insertWidget(0, play);
    bottom->insertWidget(1, stop);
    bottom->insertWidget(2, m_clock);

    bodyLayout()->addLayout(top);
    bodyLayout()->addWidget(m_list);
    bodyLayout()->addLayout(bottom);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &PictureEffectsWindow::onPreviewTick);
    // Pictures first, because rebuildList repaints the stage, which indexes m_pictures by list
    // row.
    reloadPictures();
    rebuildList(m_rows.isEmpty() ? -1 : 0);
}

// Stops the ticker so no tick reaches widgets while the window is torn down.
PictureEffectsWindow::~PictureEffectsWindow() { m_ticker.stop(); }

// Reads the form as it stands; the box is in album pixels, the opacity in percent.
PictureEffectDraft PictureEffectsWindow::draft() const
{
    return PictureEffectDraft{m_picturePath, m_start->value(), m_duration->value(),
                              QRect(m_left->value(), m_top->value(), m_width->value(), m_height->value()), m_opacity->value()};
}

// An empty path shows "未选择图片" instead of a file name.
void PictureEffectsWindow::setDraft(const PictureEffectDraft& draft)
{
    m_picturePath = draft.path;
    m_pictureName->setText(draft.path.isEmpty() ? QStringLiteral("未选择图片") : QFileInfo(draft.path).fileName());
    m_start->setValue(draft.startSeconds);
    m_duration->setValue(draft.durationSeconds);
    m_left->setValue(draft.box.left());
    m_top->setValue(draft.box.top());
    m_width->setValue(draft.box.width());
    m_height->setValue(draft.box.height());
    m_opacity->setValue(draft.opacity);
}

// Only the pending path and its label change; the rows stay as they are until an add or change
// uses the draft.
void PictureEffectsWindow::choosePicture()
{
    const QStringList files = m_dialogs.openFiles(this, QStringLiteral("选择特效图片"),
                                                  QStringLiteral("特效图片(PNG,JPG,GIF)|*.png;*.jpg;*.jpeg;*.gif;"), QString());
    if (files.isEmpty())
        return;
    m_picturePath = files.first();
    m_pictureName->setText(QFileInfo(m_picturePath).fileName());
}

void PictureEffectsWindow::addEffect()
{
    // On failure the rows, pictures and list are left as they were; on success the new last row is
    // chosen.
    if (const Status added = addPictureEffect(m_rows, draft()); !added.ok()) {
        m_dialogs.message(this, added.error());
        return;
    }
    reloadPictures();
    rebuildList(int(m_rows.count() - 1));
}

void PictureEffectsWindow::changeSelected()
{
    const int row = chosenRow();
    // The row is passed on as it is, −1 when nothing is chosen; any error message comes from
    // changePictureEffect.
    if (const Status changed = changePictureEffect(m_rows, row, draft()); !changed.ok()) {
        m_dialogs.message(this, changed.error());
        return;
    }
    reloadPictures();
    rebuildList(row);
}

void PictureEffectsWindow::deleteSelected()
{
    const int row = chosenRow();
    if (const Status deleted = deletePictureEffect(m_rows, row); !deleted.ok()) {
        m_dialogs.message(this, deleted.error());
        return;
    }
    reloadPictures();
    // Selects the row that took the deleted one's place, or the new last: deleting row 2 of 3
    // leaves 2 rows and chooses min(2, 1) = 1. With no rows left this is −1 and nothing is chosen.
    rebuildList(std::min<int>(row, int(m_rows.count()) - 1));
}

void PictureEffectsWindow::deleteAll()
{
    if (m_rows.isEmpty())
        return;
    // Asks first; declining leaves every row in place.
    if (!m_dialogs.confirm(this, QStringLiteral("全部删除"), QStringLiteral("确定要删除全部画面特效吗？"), QStringLiteral("确定")))
        return;
    m_rows.clear();
    reloadPictures();
    rebuildList(-1);
}

void PictureEffectsWindow::selectRow(int row)
{
    // Out-of-range rows, −1 among them, are ignored.
    if (row < 0 || row >= m_rows.count())
        return;
    setDraft(pictureEffectDraftOf(m_rows[row]));
    m_stage->update();
}

void PictureEffectsWindow::rebuildList(int selectRow)
{
    // Clearing and setting the current item would otherwise emit currentItemChanged; the row is
    // loaded once, directly, below.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const PictureEffectRecord& row : m_rows) {
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {row.order, row.effectName, row.startTime, durationText(row), placeText(row), row.opacity + QStringLiteral("%")}));
    }
    if (selectRow >= 0 && selectRow < m_list->topLevelItemCount()) {
        m_list->setCurrentItem(m_list->topLevelItem(selectRow));
        this->selectRow(selectRow);
    }
    m_stage->update();
}

void PictureEffectsWindow::reloadPictures()
{
    m_pictures.clear();
    for (const PictureEffectRecord& row : m_rows) {
        // A failed load still appends an empty entry, so m_pictures keeps one entry per row and
        // the Stage's row indexing holds.
        Result<PictureEffectFrames> loaded = loadPictureEffect(row, stageSize);
        m_pictures.append(loaded.ok() ? loaded.value() : PictureEffectFrames{});
    }
}

int PictureEffectsWindow::chosenRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    // −1 when the list has no current item.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void PictureEffectsWindow::moveSelectedTo(QPoint topLeft)
{
    const int row = chosenRow();
    if (row < 0)
        return;
    // Only the moved row is refreshed, not the whole table: its fields, its place text and its
    // picture. If reloading that picture fails, the old one stays drawn where it was.
    movePictureEffect(m_rows, row, topLeft);
    m_left->setValue(topLeft.x());
    m_top->setValue(topLeft.y());
    m_list->topLevelItem(row)->setText(4, placeText(m_rows[row]));
    Result<PictureEffectFrames> loaded = loadPictureEffect(m_rows[row], stageSize);
    if (loaded.ok())
        m_pictures[row] = loaded.value();
    m_stage->update();
}

void PictureEffectsWindow::playPreview()
{
    if (m_rows.isEmpty()) {
        m_dialogs.message(this, QStringLiteral("没有添加画面特效！"));
        return;
    }
    // Starts at frame 0 and ticks once at once, so the first frame shows without waiting 40 ms.
    m_previewFrame = 0;
    m_previewClock.start();
    m_ticker.start(frameMs);
    onPreviewTick();
}

void PictureEffectsWindow::onPreviewTick()
{
    // Playback ends at the latest end frame of all effects; when every load failed this stays 0
    // and the first tick stops the preview.
    qint64 end = 0;
    for (const PictureEffectFrames& effect : m_pictures)
        end = std::max(end, effect.endFrame);
    if (m_previewFrame >= end) {
        stopPreview();
        return;
    }
    // Frames turn into seconds at 25 a second: frame 37 shows "1.5 秒".
    m_clock->setText(QStringLiteral("%1 秒").arg(double(m_previewFrame) / 25, 0, 'f', 1));
    m_stage->update();
    // The preview keeps the album's time however late a tick comes.
    m_previewFrame = m_previewClock.elapsed() / frameMs + 1;
}

void PictureEffectsWindow::stopPreview()
{
    m_ticker.stop();
    // −1 returns the stage to still mode, where the outline and dragging work again.
    m_previewFrame = -1;
    m_clock->clear();
    m_stage->update();
}

void PictureEffectsWindow::accept()
{
    // Stopped first so no tick runs after the window has closed.
    stopPreview();
    // Replaces the album's picture effects with the edited rows as a single document change.
    m_document.change(QStringLiteral("画面特效"), [&](AlbumModel& album) { applyPictureEffects(album, m_rows); });
    FramedDialog::accept();
}

}  // namespace xc::ui
