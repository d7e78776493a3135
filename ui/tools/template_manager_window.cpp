/*
 * Offers every catalogue template in tabbed classes for the group of photos that m_row belongs to,
 * and changes that group's template or forms a new group from photos picked in a
 * PhotoPickerDialog. MoviePreview plays a staged template movie in a loop, holding its last frame
 * for a moment. Posters for the lists are made one per zero-delay timer call from m_posterQueue,
 * which keeps the event loop running between them; the tab in view moves its waiting posters to
 * the front. Each change to the album goes through m_document.change, after which afterChange
 * redraws the group strip and restarts the preview.
 */
#include "ui/tools/template_manager_window.h"

#include "core/album_document.h"
#include "core/workspace.h"
#include "media/flash_template_player.h"
#include "photos/board_thumbnails.h"
#include "photos/template_change.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"
#include "ui/widgets/item_texts.h"
#include "ui/widgets/plain_text.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace xc::ui {

namespace {

// 16:9 sizes in logical pixels; pictures for them are made at these sizes times the screen's pixel
// ratio.
constexpr QSize previewSize{480, 270};
constexpr QSize posterSize{160, 90};
constexpr QSize groupThumbnailBox{104, 104};
// The last frame stays this long before the movie starts over.
constexpr int holdFrames = 25;
// Item data holding the catalogue index string that finds an item's TemplateRecord.
constexpr int indexRole = Qt::UserRole;

// Linear search by index; nullptr when no catalogue entry has it. The pointer points into
// model.catalogue.
const TemplateRecord* catalogueTemplate(const AlbumModel& model, const QString& index)
{
    const auto found = std::find_if(model.catalogue.begin(), model.catalogue.end(),
                                    [&](const TemplateRecord& t) { return t.index == index; });
    return found == model.catalogue.end() ? nullptr : &*found;
}

// Category when one is set, otherwise the kind.
QString templateTitle(const TemplateRecord& t) { return t.category.isEmpty() ? t.kind : t.category; }

QString mutedStyle() { return QStringLiteral("color: %1;").arg(theme::textMuted.name()); }

// Drawn at `size` times `ratio` device pixels and tagged with `ratio`, so it shows at `size`
// logical pixels without blur; the text is centred in the logical rectangle.
QPixmap placeholderPicture(QSize size, qreal ratio, const QString& text)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(theme::chromeDark);
    QPainter p(&pixmap);
    p.setPen(theme::textMuted);
    p.setFont(uiFont(12));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return pixmap;
}

// Board thumbnails are bitmaps under a configurable extension: read them by content.
QImage readBoardThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// A missing image becomes the "无缩略图" placeholder. Otherwise it fits box × ratio, aspect kept: a
// 200×150 image for a 104×104 box at ratio 2 becomes 208×156 and shows as 104×78.
QPixmap boardThumbnail(const QImage& image, QSize box, qreal ratio)
{
    if (image.isNull())
        return placeholderPicture(box, ratio, QStringLiteral("无缩略图"));
    QPixmap pixmap = QPixmap::fromImage(image.scaled(box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Photo row `row`'s board thumbnail in `box` for a screen of `ratio`. The file has the pixels of
// one device pixel per pixel; where the box needs more, the thumbnail is made again from the photo
// at that density (kept by `dense`), so it is not a blurred enlargement.
QPixmap groupThumbnail(DenseThumbnails& dense, const AlbumModel& model, const Workspace& workspace, qsizetype row, QSize box,
                       qreal ratio)
{
    // The thumbnail file is asked for by the photo's 1-based number.
    const QImage file = readBoardThumbnail(boardThumbnailPath(workspace, model.settings, row + 1));
    // Where the file would fit: a 104×78 file at ratio 2 aims at 208×156, wider than the file, so
    // it is made again; at ratio 1 the target is 104 wide and the file is used as it is.
    const QSize target = file.size().scaled(box * ratio, Qt::KeepAspectRatio);
    if (file.isNull() || target.width() <= file.width())
        return boardThumbnail(file, box, ratio);
    const PhotoRecord& photo = model.photos[row];
    const QPixmap made = dense.picture(photo.path, boardThumbnailSize({photo.width.toInt(), photo.height.toInt()}, model.settings),
                                       qreal(target.width()) / file.width());
    // If the photo cannot be made at that density, the file is enlarged after all.
    if (made.isNull())
        return boardThumbnail(file, box, ratio);
    // The aspect can be ignored because the target already has the file's aspect ratio.
    QPixmap pixmap = made.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The same picture when selected: the selection shows as the item's frame, not a tint.
QIcon posterIcon(const QPixmap& picture)
{
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

// Seven colour slots filled from the theme; the photo picker uses the same sheet for its list
// items.
QString tabStyle()
{
    using namespace theme;
    return QStringLiteral(R"(
QTabWidget::pane { border: 1px solid %1; background: %2; top: -1px; }
QTabBar::tab { background: %3; color: %4; padding: 6px 16px; border: 1px solid %1; border-bottom: none;
  margin-right: 2px; border-top-left-radius: 4px; border-top-right-radius: 4px; }
QTabBar::tab:selected { background: %2; color: %5; }
QTabBar::tab:hover:!selected { color: %6; }
QListView::item { color: %6; border-radius: 4px; }
QListView::item:selected { background: %7; color: %6; border: 1px solid %5; }
)")
        .arg(chromeLight.name(), panelBackground.name(), chromeDark.name(), textMuted.name(), accent.name(), text.name(),
             accentSoft.name(QColor::HexArgb));
}

}  // namespace

// Fixed size, so the player's pictures always match the widget's area.
MoviePreview::MoviePreview(QSize size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size);
    // Frames are due by the clock, so the ticks must not drift by the timer's coarse slack.
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &MoviePreview::onTick);
}

MoviePreview::~MoviePreview()
{
    m_ticker.stop();
}

// The player is made once, at the widget size in device pixels, and reused for later movies. A
// load failure shows "模板无法预览" and passes the error back. m_frame is reset to −1 so the first tick
// always paints; the tick interval follows the movie's frame rate, 40 ms at 25 frames a second.
Status MoviePreview::play(const QString& moviePath)
{
    stop();
    if (!m_player)
        m_player = std::make_unique<FlashTemplatePlayer>(m_size * devicePixelRatioF());
    if (Status loaded = m_player->Movie(moviePath); !loaded.ok()) {
        showText(QStringLiteral("模板无法预览"));
        return loaded;
    }
    m_player->SetVariable(QStringLiteral("xc_alpha"), QStringLiteral("0"));
    m_text.clear();
    m_frame = -1;
    m_clock.start();
    m_ticker.start(qRound(1000 / m_player->frameRate()));
    onTick();
    return Status::success();
}

void MoviePreview::stop()
{
    m_ticker.stop();
}

// Dropping the picture makes paintEvent show the text instead.
void MoviePreview::showText(const QString& text)
{
    stop();
    m_picture = QImage();
    m_text = text;
    update();
}

// Which frame is due comes from elapsed time, wrapped over the movie plus the hold: for 100 frames
// at 25 a second, 4.5 s gives 112, clamped to the last frame 99, and 5.2 s gives 130 % 125 = 5. A
// frame already shown is not painted again.
void MoviePreview::onTick()
{
    const int total = m_player->TotalFrames();
    if (total <= 0)
        return;
    const int due = int(m_clock.elapsed() * m_player->frameRate() / 1000) % (total + holdFrames);
    const int frame = std::min(due, total - 1);
    if (frame == m_frame)
        return;
    m_frame = frame;
    m_player->FrameNum(frame);
    m_player->paintFrame(m_picture);
    // The ratio is set after painting because paintFrame may hand back a new image.
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    update();
}

// With no picture, the text appears: a message set by showText, or "正在准备预览…" before the first
// frame.
void MoviePreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (m_picture.isNull()) {
        p.setPen(theme::textMuted);
        p.setFont(uiFont(14));
        p.drawText(rect(), Qt::AlignCenter, m_text.isEmpty() ? QStringLiteral("正在准备预览…") : m_text);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_picture);
}

// An out-of-range row falls back to 0; the body reads photos[m_row], so the album needs at least
// one photo.
TemplateManagerWindow::TemplateManagerWindow(AlbumDocument& document, const Workspace& workspace, Dialogs& dialogs,
                                             RandomSource& random, qsizetype row, QWidget* parent)
    : FramedDialog(QStringLiteral("模板管理"), parent), m_document(document), m_workspace(workspace), m_dialogs(dialogs),
      m_random(random), m_row(row >= 0 && row < document.album().photos.count() ? row : 0), m_classes(new QTabWidget(body())),
      m_preview(new MoviePreview(previewSize, body())), m_details(new QLabel(body())), m_groupCaption(plainLabel(body())),
      m_groupPhotos(new QWidget(body())), m_status(plainLabel(body())),
      m_apply(dialogButton(QStringLiteral("更换模板"), body())), m_pick(dialogButton(QStringLiteral("指定相片"), body())),
      m_previewStage(document.album(), workspace), m_posterStage(document.album(), workspace)
{
    const AlbumModel& model = document.album();
    m_classes->setObjectName(QStringLiteral("TabControl_moban_fenlei"));
    m_classes->setStyleSheet(tabStyle());
    // Wide enough for three 182-pixel grid cells plus 30 for the frame and scroll bar.
    m_classes->setFixedWidth(3 * 182 + 30);
    // The tab text carries a count; the tooltip holds the bare title, which classTitles reads back
    // to find a class by title.
    for (const TemplateClass& templateClass : templateClasses(model)) {
        QListWidget* list = makeClassList(templateClass.templates);
        m_lists.append(list);
        m_classes->addTab(list, QStringLiteral("%1 (%2)").arg(templateClass.title).arg(templateClass.templates.count()));
        m_classes->setTabToolTip(m_classes->count() - 1, templateClass.title);
    }
    // Only posters still waiting are in the queue, so removeAll finds only those; they move to the
    // front in the list's order, and the rest keep their order behind them.
    connect(m_classes, &QTabWidget::currentChanged, this, [this](int tab) {
        // The posters of the class in view come first.
        QStringList first;
        for (int i = 0; i < m_lists[tab]->count(); ++i) {
            const QString index = m_lists[tab]->item(i)->data(indexRole).toString();
            if (m_posterQueue.removeAll(index) > 0)
                first << index;
        }
        m_posterQueue = first + m_posterQueue;
        // A class opens on its first template, so the preview always shows one.
        if (!m_lists[tab]->currentItem() && m_lists[tab]->count() > 0)
            m_lists[tab]->setCurrentRow(0);
        else
            onTemplateChosen();
    });

    auto* previewTitle = new QLabel(QStringLiteral("模板预览（播放这一组的相片）"), body());
    previewTitle->setStyleSheet(mutedStyle());
    m_details->setWordWrap(true);
    m_details->setFixedWidth(previewSize.width());
    m_details->setMinimumHeight(52);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_apply->setObjectName(QStringLiteral("Button_genghuan_moban"));
    m_pick->setObjectName(QStringLiteral("Button_zhiding_xiangpian"));
    m_apply->setDefault(true);
    m_apply->setToolTip(QStringLiteral("这一组相片改用选中的模板"));
    m_pick->setToolTip(QStringLiteral("为选中的模板逐张指定相片"));
    connect(m_apply, &QPushButton::clicked, this, &TemplateManagerWindow::applyChosenTemplate);
    connect(m_pick, &QPushButton::clicked, this, &TemplateManagerWindow::openPicker);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(previewTitle);
    right->addWidget(m_preview);
    right->addWidget(m_details);
    right->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_pick);
    actions->addWidget(m_apply);
    right->addLayout(actions);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_classes);
    top->addLayout(right);

    auto* group = new QFrame(body());
    group->setObjectName(QStringLiteral("Panel_xiangpian_zu"));
    group->setStyleSheet(QStringLiteral("QFrame#Panel_xiangpian_zu { background: %1; border-radius: 4px; }").arg(theme::panelBackground.name()));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(12, 8, 12, 8);
    auto* groupHeader = new QHBoxLayout;
    m_groupCaption->setFont(uiFont(13, true));
    QPushButton* previous = dialogButton(QStringLiteral("上一组"), group);
    QPushButton* next = dialogButton(QStringLiteral("下一组"), group);
    connect(previous, &QPushButton::clicked, this, &TemplateManagerWindow::previousGroup);
    connect(next, &QPushButton::clicked, this, &TemplateManagerWindow::nextGroup);
    groupHeader->addWidget(m_groupCaption, 1);
    groupHeader->addWidget(previous);
    groupHeader->addWidget(next);
    groupLayout->addLayout(groupHeader);
    m_groupPhotos->setParent(group);
    m_groupPhotos->setFixedHeight(groupThumbnailBox.height() + 30);
    auto* photosRow = new QHBoxLayout(m_groupPhotos);
    photosRow->setContentsMargins(0, 0, 0, 0);
    photosRow->setSpacing(12);
    groupLayout->addWidget(m_groupPhotos);

    m_status->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    QPushButton* close = dialogButton(QStringLiteral("关闭"), body());
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(close);

    bodyLayout()->addLayout(top);
    bodyLayout()->addWidget(group);
    bodyLayout()->addLayout(bottom);

    // Every catalogue template with a class mark waits for a poster, in catalogue order.
    for (const TemplateRecord& t : model.catalogue) {
        if (!t.classMark.isEmpty())
            m_posterQueue << t.index;
    }
    // Zero delay: the first poster is made once control returns to the event loop, after the
    // window is built.
    m_posterTimer.setSingleShot(true);
    connect(&m_posterTimer, &QTimer::timeout, this, &TemplateManagerWindow::makeNextPoster);
    m_posterTimer.start(0);

    refreshGroup();
    // Opens on the class and template the photo's group uses now.
    const PhotoRecord& photo = m_document.album().photos[m_row];
    const TemplateRecord* current = catalogueTemplate(m_document.album(), photo.templateIndex);
    // A portrait photo opens the portrait class, any other the landscape class, and a template
    // from the advanced class opens that class. If the template is not in that class, the class
    // alone is shown.
    QString title = photo.orientation == kw::portraitPhoto ? QStringLiteral("竖照") : QStringLiteral("横照");
    if (current && current->classMark == kw::classAdvanced)
        title = QStringLiteral("高级");
    if (!chooseTemplate(title, photo.templateIndex))
        m_classes->setCurrentIndex(int(classTitles().indexOf(title)));
    // Connected only after the starting choice; the direct call below makes the details and
    // buttons match the starting template whichever signals fired.
    for (QListWidget* list : m_lists)
        connect(list, &QListWidget::currentItemChanged, this, &TemplateManagerWindow::onTemplateChosen);
    onTemplateChosen();
    // At least 1120 pixels wide, whatever the layout asks for.
    resize(sizeHint().expandedTo(QSize(1120, 0)));
}

// Stops poster making so no timer call runs during destruction.
TemplateManagerWindow::~TemplateManagerWindow()
{
    m_posterTimer.stop();
}

// The list has no parent here; addTab gives it one. Each item starts with a "…" placeholder icon
// until makeNextPoster replaces it, and keeps its template index under indexRole.
QListWidget* TemplateManagerWindow::makeClassList(const TemplateList& templates)
{
    auto* list = new QListWidget;
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(posterSize);
    list->setGridSize(QSize(182, 146));
    list->setWordWrap(true);
    list->setUniformItemSizes(true);
    list->setFont(uiFont(12));
    list->setMinimumHeight(2 * 146 + 12);
    const QPixmap waiting = placeholderPicture(posterSize, devicePixelRatioF(), QStringLiteral("…"));
    for (const TemplateRecord& t : templates) {
        auto* item = new QListWidgetItem(posterIcon(waiting), QStringLiteral("%1\n%2 · %3张").arg(templateTitle(t), t.collection.isEmpty() ? t.kind : t.collection, t.photoCount), list);
        item->setData(indexRole, t.index);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        item->setToolTip(plainToolTip(QStringLiteral("%1（%2）：需要%3").arg(templateTitle(t), t.kind, templateNeedsText(t))));
    }
    return list;
}

// Titles in tab order, taken from the tooltips, so indexOf on the result is a tab index.
QStringList TemplateManagerWindow::classTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_classes->count(); ++i)
        titles << m_classes->tabToolTip(i);
    return titles;
}

// nullptr when there are no tabs.
QListWidget* TemplateManagerWindow::currentList() const
{
    const int tab = m_classes->currentIndex();
    return tab >= 0 && tab < m_lists.size() ? m_lists[tab] : nullptr;
}

// Returns false when no class has that title or the template is not in it.
bool TemplateManagerWindow::chooseTemplate(const QString& title, const QString& index)
{
    const int tab = int(classTitles().indexOf(title));
    if (tab < 0)
        return false;
    for (int i = 0; i < m_lists[tab]->count(); ++i) {
        if (m_lists[tab]->item(i)->data(indexRole).toString() == index) {
            if (tab == m_classes->currentIndex()) {
                m_lists[tab]->setCurrentRow(i);
            } else {
                // Chosen before the class is shown, so the preview starts once, on this template.
                const QSignalBlocker quiet(m_lists[tab]);
                m_lists[tab]->setCurrentRow(i);
                m_classes->setCurrentIndex(tab);
            }
            return true;
        }
    }
    return false;
}

// nullptr when nothing is chosen or the chosen index is no longer in the catalogue.
const TemplateRecord* TemplateManagerWindow::chosenTemplate() const
{
    QListWidget* list = currentList();
    if (!list || !list->currentItem())
        return nullptr;
    return catalogueTemplate(m_document.album(), list->currentItem()->data(indexRole).toString());
}

void TemplateManagerWindow::onTemplateChosen()
{
    const TemplateRecord* t = chosenTemplate();
    if (!t) {
        m_details->setText(QStringLiteral("在左边选择一个模板。"));
        m_preview->showText(QStringLiteral("没有选中模板"));
    }
    // Last: disabling the focused button moves the focus, which may choose a template anew.
    const auto enableActions = qScopeGuard([this, chosen = t != nullptr] {
        m_apply->setEnabled(chosen);
        m_pick->setEnabled(chosen);
    });
    if (!t)
        return;
    const bool inUse = t->index == m_document.album().photos[m_row].templateIndex;
    // Frames count at 25 a second: 250 frames read as 10.0 seconds.
    const double seconds = t->frames.toDouble() / 25.0;
    const QString kind = t->collection.isEmpty() ? t->kind : t->kind + QStringLiteral(" · ") + t->collection;
    // Names are escaped because the label shows rich text; "正在使用" appears only when m_row's group
    // already uses this template.
    m_details->setText(QStringLiteral("<b>%1</b>　%2%3<br><span style='color:%4'>需要%5张相片：%6 · 时长%7秒</span>")
                           .arg(templateTitle(*t).toHtmlEscaped(), kind.toHtmlEscaped(),
                                inUse ? QStringLiteral("　<span style='color:%1'>（这一组正在使用）</span>").arg(theme::accent.name())
                                      : QString(),
                                theme::textMuted.name(), t->photoCount, templateNeedsText(*t))
                           .arg(seconds, 0, 'f', 1));
    playChosen();
}

void TemplateManagerWindow::playChosen()
{
    const TemplateRecord* t = chosenTemplate();
    if (!t)
        return;
    // The photo itself first, so the preview shows it where the change would put it.
    QList<qsizetype> photos{m_row};
    // m_row leads and the rest of its group follow in group order, so the staged movie puts the
    // shown photo first.
    for (qsizetype r : groupRows(m_document.album(), m_row)) {
        if (r != m_row)
            photos << r;
    }
    // Staged at device pixels to match the player's size; a failure shows a message and puts the
    // reason in the details tooltip.
    const Result<QString> staged = m_previewStage.stage(*t, photos, previewSize * devicePixelRatioF());
    if (!staged.ok()) {
        m_preview->showText(QStringLiteral("模板无法预览"));
        m_details->setToolTip(plainToolTip(staged.error()));
        return;
    }
    if (Status played = m_preview->play(staged.value()); !played.ok())
        m_details->setToolTip(plainToolTip(played.error()));
}

void TemplateManagerWindow::refreshGroup()
{
    const PhotoRecord& photo = m_document.album().photos[m_row];
    const TemplateRecord* current = catalogueTemplate(m_document.album(), photo.templateIndex);
    const QList<qsizetype> rows = groupRows(m_document.album(), m_row);
    // Group number from the photo's template folder, out of the album's template counter; "未知"
    // when its template is not in the catalogue.
    m_groupCaption->setText(QStringLiteral("第%1组（共%2组）　模板“%3”　%4张相片")
                                .arg(photo.templateFolder, m_document.album().settings.templateCounter,
                                     current ? templateTitle(*current) : QStringLiteral("未知"))
                                .arg(rows.size()));

    QLayout* layout = m_groupPhotos->layout();
    // Removes every item, the stretch added last time included; its widget is null, and deleting
    // null does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype r : rows) {
        auto* cell = new QWidget(m_groupPhotos);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* picture = new QLabel(cell);
        picture->setFixedSize(groupThumbnailBox + QSize(6, 6));
        picture->setAlignment(Qt::AlignCenter);
        // Uses m_groupThumbnails so pictures made at screen density are kept between redraws.
        picture->setPixmap(groupThumbnail(m_groupThumbnails, m_document.album(), m_workspace, r, groupThumbnailBox, devicePixelRatioF()));
        const bool selected = r == m_row;
        picture->setStyleSheet(QStringLiteral("border: 2px solid %1; border-radius: 3px;")
                                   .arg(selected ? theme::accent.name() : QStringLiteral("transparent")));
        const PhotoRecord& member = m_document.album().photos[r];
        // The photo's 1-based number and its slot name from the ninth character on.
        auto* caption = new QLabel(QStringLiteral("第%1张 · 位置%2").arg(r + 1).arg(member.slotName.mid(8)), cell);
        caption->setAlignment(Qt::AlignHCenter);
        caption->setStyleSheet(selected ? QStringLiteral("color: %1;").arg(theme::accent.name()) : mutedStyle());
        caption->setToolTip(plainToolTip(member.name + QStringLiteral(" · ") + photoOrientationText(member.orientation)));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addWidget(caption);
        layout->addWidget(cell);
    }
    // The cast holds because this layout was made as a QHBoxLayout in the constructor; the stretch
    // keeps the cells to the left.
    static_cast<QHBoxLayout*>(layout)->addStretch();
}

void TemplateManagerWindow::showGroupOf(qsizetype row)
{
    // Rows outside the album are ignored and the shown group stays.
    if (row < 0 || row >= m_document.album().photos.count())
        return;
    m_row = row;
    refreshGroup();
    onTemplateChosen();
}

void TemplateManagerWindow::previousGroup()
{
    // Jumps to the first row whose folder number is one lower; from the first group nothing
    // matches and nothing changes.
    const int wanted = m_document.album().photos[m_row].templateFolder.toInt() - 1;
    for (qsizetype r = 0; r < m_document.album().photos.count(); ++r) {
        if (m_document.album().photos[r].templateFolder.toInt() == wanted) {
            showGroupOf(r);
            return;
        }
    }
}

void TemplateManagerWindow::nextGroup()
{
    // The same search one folder number higher; from the last group nothing changes.
    const int wanted = m_document.album().photos[m_row].templateFolder.toInt() + 1;
    for (qsizetype r = 0; r < m_document.album().photos.count(); ++r) {
        if (m_document.album().photos[r].templateFolder.toInt() == wanted) {
            showGroupOf(r);
            return;
        }
    }
}

bool TemplateManagerWindow::applyChosenTemplate()
{
    const TemplateRecord* t = chosenTemplate();
    if (!t)
        return false;
    const TemplateRecord chosen = *t;
    const PhotoRecord& photo = m_document.album().photos[m_row];
    const qsizetype groupSize = groupRows(m_document.album(), m_row).size();
    // Already using this template with the right number of photos: nothing to do, only a note.
    if (chosen.index == photo.templateIndex && groupSize == chosen.photoCount.toInt()) {
        m_status->setText(QStringLiteral("这一组已经在使用模板“%1”。").arg(templateTitle(chosen)));
        return false;
    }
    // A confirmation only when the counts differ, since later groups are then re-fitted: a
    // template for 4 photos on a group of 3 asks first.
    if (groupSize != chosen.photoCount.toInt()
        && !m_dialogs.confirm(this, QStringLiteral("更换模板"),
                              QStringLiteral("模板“%1”需要%2张相片，这一组现有%3张。相片多出或不足时，"
                                             "后面的相片组会重新套用模板。确定更换吗？")
                                  .arg(templateTitle(chosen), chosen.photoCount)
                                  .arg(groupSize),
                              QStringLiteral("确定更换")))
        return false;
    // The change's result is the Status returned by changeTemplate; a failure is reported and the
    // window is left as it was.
    const Status changed = m_document.change(QStringLiteral("更换模板"), [&](AlbumModel& album) {
        return changeTemplate(album, m_workspace, m_row, chosen, m_random);
    });
    if (!changed.ok()) {
        m_dialogs.message(this, changed.error());
        return false;
    }
    // The group number is read after the change, since the change may renumber the group.
    afterChange(
        QStringLiteral("第%1组已更换为模板“%2”。").arg(m_document.album().photos[m_row].templateFolder, templateTitle(chosen)));
    return true;
}

bool TemplateManagerWindow::pickPhotos(const QList<qsizetype>& rows)
{
    const TemplateRecord* t = chosenTemplate();
    if (!t || rows.isEmpty())
        return false;
    // Copied so the record used for the change and its message stays as it was, whatever the
    // change does to the catalogue.
    const TemplateRecord chosen = *t;
    const Status formed = m_document.change(QStringLiteral("指定相片"), [&](AlbumModel& album) {
        return formGroup(album, m_workspace, chosen, rows, m_random);
    });
    if (!formed.ok()) {
        m_dialogs.message(this, formed.error());
        return false;
    }
    // The first picked photo becomes the shown one, so the strip shows the new group.
    m_row = rows.first();
    afterChange(QStringLiteral("指定的相片已组成第%1组，使用模板“%2”。")
                    .arg(m_document.album().photos[m_row].templateFolder, templateTitle(chosen)));
    return true;
}

void TemplateManagerWindow::afterChange(const QString& done)
{
    m_status->setText(done);
    refreshGroup();
    onTemplateChosen();
}

void TemplateManagerWindow::openPicker()
{
    const TemplateRecord* t = chosenTemplate();
    if (!t)
        return;
    // Modal; the picked rows, in ticking order, are used only when it is accepted.
    PhotoPickerDialog picker(m_document.album(), m_workspace, *t, this);
    if (picker.exec() == QDialog::Accepted)
        pickPhotos(picker.picked());
}

// Makes one poster per call and schedules the next while the queue is not empty, so the lists fill
// in without blocking the window.
void TemplateManagerWindow::makeNextPoster()
{
    if (m_posterQueue.isEmpty())
        return;
    const QString index = m_posterQueue.takeFirst();
    const TemplateRecord* t = catalogueTemplate(m_document.album(), index);
    const qreal ratio = devicePixelRatioF();
    QPixmap poster;
    if (t) {
        if (!m_posterPlayer)
            m_posterPlayer = std::make_unique<FlashTemplatePlayer>(posterSize * ratio);
        // Staged with no photos, at the poster's device pixels; the player is made on first use
        // and reused.
        const Result<QString> staged = m_posterStage.stage(*t, {}, posterSize * ratio);
        if (staged.ok() && m_posterPlayer->Movie(staged.value()).ok()) {
            m_posterPlayer->SetVariable(QStringLiteral("xc_alpha"), QStringLiteral("0"));
            // A moment when the photos are in place.
            m_posterPlayer->FrameNum(m_posterPlayer->TotalFrames() * 55 / 100);
            poster = QPixmap::fromImage(m_posterPlayer->paintFrame());
            poster.setDevicePixelRatio(ratio);
        }
    }
    // A template that is gone or cannot play gets the "无法预览" placeholder instead.
    if (poster.isNull())
        poster = placeholderPicture(posterSize, ratio, QStringLiteral("无法预览"));
    m_posters.insert(index, poster);
    // Every list is searched, so each item showing this template gets the poster.
    for (QListWidget* list : m_lists) {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(indexRole).toString() == index)
                list->item(i)->setIcon(posterIcon(poster));
        }
    }
    if (!m_posterQueue.isEmpty())
        m_posterTimer.start(0);
}

// m_needed is the template's photo count, which the OK button waits for.
PhotoPickerDialog::PhotoPickerDialog(const AlbumModel& model, const Workspace& workspace, const TemplateRecord& chosen, QWidget* parent)
    : FramedDialog(QStringLiteral("指定相片"), parent), m_needed(chosen.photoCount.toInt()), m_needs(templateNeedsText(chosen)),
      m_photos(new QListWidget(body())), m_summary(new QLabel(body())), m_ok(dialogButton(QStringLiteral("确定"), body()))
{
    auto* intro = plainLabel(QStringLiteral("模板“%1”需要%2张相片（%3）。请按放入模板的顺序逐张勾选相片：")
                                 .arg(templateTitle(chosen), chosen.photoCount, m_needs),
                             body());
    intro->setWordWrap(true);
    m_photos->setViewMode(QListView::IconMode);
    m_photos->setMovement(QListView::Static);
    m_photos->setResizeMode(QListView::Adjust);
    m_photos->setIconSize(QSize(96, 96));
    m_photos->setGridSize(QSize(124, 142));
    m_photos->setWordWrap(true);
    m_photos->setSelectionMode(QAbstractItemView::NoSelection);
    m_photos->setStyleSheet(tabStyle());
    // Items can be ticked but not selected; the tooltip adds each photo's orientation and group.
    for (qsizetype row = 0; row < model.photos.count(); ++row) {
        const PhotoRecord& photo = model.photos[row];
        auto* item = new QListWidgetItem(
            QIcon(boardThumbnail(readBoardThumbnail(boardThumbnailPath(workspace, model.settings, row + 1)), QSize(96, 96), devicePixelRatioF())),
            QStringLiteral("%1. %2").arg(row + 1).arg(photo.name), m_photos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setToolTip(plainToolTip(photo.name + QStringLiteral(" · ") + photoOrientationText(photo.orientation) + QStringLiteral(" · 第%1组").arg(photo.templateFolder)));
    }
    // m_picked keeps ticking order: a tick appends the row and an untick removes it. The check
    // skips itemChanged calls that bring no change of tick, so a row is never listed twice.
    connect(m_photos, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const qsizetype row = m_photos->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        if (ticked != m_picked.contains(row))
            ticked ? m_picked.append(row) : void(m_picked.removeAll(row));
        refresh();
    });
    connect(m_photos, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A click anywhere on the photo ticks it, not only on the small box.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    m_summary->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    m_ok->setDefault(true);
    QPushButton* cancel = dialogButton(QStringLiteral("取消"), body());
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    bottom->addWidget(m_ok);
    bottom->addWidget(cancel);
    bodyLayout()->addWidget(intro);
    bodyLayout()->addWidget(m_photos, 1);
    bodyLayout()->addLayout(bottom);
    refresh();
    // Wide enough for five grid columns of 124 pixels plus margins.
    resize(5 * 124 + 60, 480);
}

void PhotoPickerDialog::toggle(qsizetype row)
{
    // A row with no item, out of range, is ignored; a real one toggles and updates m_picked
    // through itemChanged.
    QListWidgetItem* item = m_photos->item(int(row));
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void PhotoPickerDialog::refresh()
{
    // Rows are listed 1-based in ticking order: ticking rows 4 then 1 reads "第5、2张".
    QStringList order;
    for (qsizetype row : m_picked)
        order << QString::number(row + 1);
    m_summary->setText(QStringLiteral("已选%1张，共需%2张%3")
                           .arg(m_picked.size())
                           .arg(m_needed)
                           .arg(order.isEmpty() ? QString() : QStringLiteral("：第") + order.join(QStringLiteral("、")) + QStringLiteral("张")));
    // OK is enabled only when exactly as many photos are ticked as the template needs.
    m_ok->setEnabled(m_picked.size() == m_needed);
}

}  // namespace xc::ui
