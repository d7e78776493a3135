/*
 * Builds the main window's side panel and keeps it current. The constructor lays out name/value
 * rows, a preview card and a help viewport. refresh() rewrites the values from the album model,
 * showPreview() swaps the picture and caption, and scrollHelp() moves the help label. The help
 * label sits in a plain viewport without a layout, which clips it. The panel's event filter sizes
 * the label to that viewport, and an EdgeFade overlay on the same viewport shades its top and
 * bottom.
 */
#include "ui/shell/side_panel.h"

#include "core/album_model.h"
#include "core/keywords.h"
#include "effects/album_length.h"
#include "ui/shell/side_preview.h"
#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace xc::ui {

namespace {

// The y position the help label jumps back to once its bottom has passed above the viewport's top.
constexpr int helpRestartTop = 50;

// The eight leading spaces indent the caption, and sidePreviewOf's captions start with the same
// eight spaces, so both line up.
const QString emptyPreviewCaption = QStringLiteral("        缩略图预览");

const QString helpText = QStringLiteral(
    "使用方法\n\n"
    "一、点击“添加相片”，一次可以选择多张相片，软件自动分出横照与竖照，并为相片配上模板。\n\n"
    "二、在相片区域拖动相片可以调整顺序；双击相片可以预览它使用的模板效果。\n\n"
    "三、添加音乐和歌词，把歌词绑定到音乐上，还可以设置卡拉OK字幕和文字特效。\n\n"
    "四、在“其它设置”里选择电视制式和画质，然后点击VCD、SVCD、DVD、AVI、MP4或序列图制作相册。\n\n"
    "小提示：把相片文件从文件管理器拖到窗口上，也可以添加相片。");

// Softens the scrolling help text into the panel at the viewport's top and bottom edges, so the
// lines passing there read as moving on, not as text cut off.
class EdgeFade : public QWidget {
public:
    // As a child of the viewport that ignores the mouse, it lies over the help text without taking
    // clicks. It follows the viewport through its event filter rather than a layout.
    explicit EdgeFade(QWidget* viewport) : QWidget(viewport)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        viewport->installEventFilter(this);
    }

protected:
    // On each viewport resize the overlay covers the whole viewport and is raised above the help
    // label, which was created before it. Returning false lets the event go on to SidePanel's own
    // filter on the same viewport.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            setGeometry(static_cast<QWidget*>(watched)->rect());
            raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        // Each band is 18 pixels tall: the top goes from the panel colour to transparent and the
        // bottom from transparent to the panel colour, so the text fades only inside those bands.
        constexpr int fade = 18;
        QPainter p(this);
        QColor clear = theme::panelBackground;
        clear.setAlpha(0);
        QLinearGradient top(0, 0, 0, fade);
        top.setColorAt(0, theme::panelBackground);
        top.setColorAt(1, clear);
        p.fillRect(QRect(0, 0, width(), fade), top);
        QLinearGradient bottom(0, height() - fade, 0, height());
        bottom.setColorAt(0, clear);
        bottom.setColorAt(1, theme::panelBackground);
        p.fillRect(QRect(0, height() - fade, width(), fade), bottom);
    }
};

QLabel* valueLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(uiFont(13, true));
    return label;
}

QLabel* nameLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    return label;
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(uiFont(13, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    return label;
}

// A value label in the accent colour, so the three settings rows stand apart from the five counts.
QLabel* settingLabel(const QString& objectName, QWidget* parent)
{
    QLabel* label = valueLabel(objectName, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    return label;
}

}  // namespace

// Any quality other than the normal keyword reads as high definition, just as any TV system other
// than NTSC reads as PAL.
QString qualityLabel(const QString& quality)
{
    return quality == kw::qualityNormal ? QStringLiteral("一般画质") : QStringLiteral("高清画质");
}

QString tvSystemLabel(const QString& tvSystem)
{
    return tvSystem == kw::tvNtsc ? QStringLiteral("NTSC制式") : QStringLiteral("PAL制式");
}

QString albumLengthLabel(const AlbumModel& model)
{
    return albumFollowsMusic(model) ? QStringLiteral("音乐为准") : QStringLiteral("相片为准");
}

// Members are initialised in declaration order, so m_previewPanel and m_helpViewport exist before
// the labels made as their children.
SidePanel::SidePanel(QWidget* parent)
    : QWidget(parent),
      m_photos(valueLabel(QStringLiteral("Label_youbian_xiangpianshuliang_2"), this)),
      m_music(valueLabel(QStringLiteral("Label_youbian_yinyueshuliang_2"), this)),
      m_lyrics(valueLabel(QStringLiteral("Label_youbian_gecishuliang_2"), this)),
      m_textEffects(valueLabel(QStringLiteral("Label_youbian_wenzitexiao_2"), this)),
      m_pictureEffects(valueLabel(QStringLiteral("Label_youbian_huamiantexiao_2"), this)),
      m_quality(settingLabel(QStringLiteral("Label_huamian_zhiliang"), this)),
      m_tvSystem(settingLabel(QStringLiteral("Label_dianshi_zhishi"), this)),
      m_albumLength(settingLabel(QStringLiteral("Label_xiangce_changdu"), this)),
      m_previewPanel(new QWidget(this)),
      m_previewCaption(plainLabel(m_previewPanel)),
      m_preview(new QLabel(m_previewPanel)),
      m_helpViewport(new QWidget(this)),
      m_help(new QLabel(helpText, m_helpViewport))
{
    setObjectName(QStringLiteral("Panel_youbian"));
    auto* counts = new QGridLayout;
    counts->setHorizontalSpacing(8);
    counts->setVerticalSpacing(3);
    // Row i of the grid holds the i-th pair, with the name in column 0 and the value in column 1:
    // the counts first, then the three settings.
    const QList<std::pair<QString, QLabel*>> rows{
        {QStringLiteral("相片"), m_photos},       {QStringLiteral("音乐"), m_music},
        {QStringLiteral("歌词"), m_lyrics},       {QStringLiteral("文字特效"), m_textEffects},
        {QStringLiteral("画面特效"), m_pictureEffects}, {QStringLiteral("画质"), m_quality},
        {QStringLiteral("电视制式"), m_tvSystem}, {QStringLiteral("相册长度"), m_albumLength},
    };
    for (int i = 0; i < rows.size(); ++i) {
        counts->addWidget(nameLabel(rows[i].first, this), i, 0);
        counts->addWidget(rows[i].second, i, 1);
    }

    m_previewPanel->setObjectName(QStringLiteral("suiPanel_xuanzhong_xiangpian_yulan"));
    m_previewCaption->setText(emptyPreviewCaption);
    m_previewCaption->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    m_preview->setObjectName(QStringLiteral("Image_chakanxiangpian"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(110);
    auto* previewLayout = new QVBoxLayout(m_previewPanel);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(4);
    previewLayout->addWidget(m_previewCaption);
    previewLayout->addWidget(m_preview, 1);

    m_help->setWordWrap(true);
    m_help->setStyleSheet(QStringLiteral("color: %1;").arg(theme::textMuted.name()));
    m_help->setFont(uiFont(12));
    // The panel watches the viewport's resizes to re-wrap the help. Because the viewport has no
    // layout, the label keeps whatever position scrollHelp() gives it.
    m_helpViewport->installEventFilter(this);
    new EdgeFade(m_helpViewport);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(sectionTitle(QStringLiteral("相册信息"), this));
    layout->addLayout(counts);
    layout->addSpacing(6);
    // With stretch 3 against 2, spare height goes mostly to the preview and the rest to the help
    // viewport.
    layout->addWidget(m_previewPanel, 3);
    layout->addSpacing(6);
    layout->addWidget(sectionTitle(QStringLiteral("帮助"), this));
    layout->addWidget(m_helpViewport, 2);
}

void SidePanel::refresh(const AlbumModel& model)
{
    // For example, 12 photos read "12 张".
    const auto count = [](qsizetype n, const QString& unit) { return QString::number(n) + QLatin1Char(' ') + unit; };
    m_photos->setText(count(model.photos.count(), QStringLiteral("张")));
    m_music->setText(count(model.music.count(), QStringLiteral("首")));
    m_lyrics->setText(count(model.lyrics.count(), QStringLiteral("个")));
    m_textEffects->setText(count(model.textEffects.count(), QStringLiteral("条")));
    m_pictureEffects->setText(count(model.pictureEffects.count(), QStringLiteral("个")));
    m_quality->setText(qualityLabel(model.settings.quality));
    m_tvSystem->setText(tvSystemLabel(model.settings.tvSystem));
    m_albumLength->setText(albumLengthLabel(model));
}

void SidePanel::scrollHelp()
{
    // Each call lifts the label by one pixel. Once y + height is below 0 it restarts at
    // helpRestartTop. For a 200-pixel label at y = −200, the next call would give −201, so it goes
    // to 50 instead.
    int top = m_help->y() - 1;
    if (top + m_help->height() < 0)
        top = helpRestartTop;
    m_help->move(0, top);
}

int SidePanel::helpTop() const
{
    return m_help->y();
}

QSize SidePanel::previewBox() const
{
    // The preview's content area, capped at the panel width less 24 pixels (the layout's 12-pixel
    // margin on each side) and at 200 pixels high.
    return m_preview->contentsRect().size().boundedTo(QSize(width() - 24, 200));
}

void SidePanel::showPreview(const SidePreview& preview)
{
    if (preview.isEmpty()) {
        m_previewCaption->setText(emptyPreviewCaption);
        m_preview->clear();
        return;
    }
    m_previewCaption->setText(preview.caption);
    m_preview->setPixmap(QPixmap::fromImage(preview.picture));
}

void SidePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::panelBackground);
    // The half-pixel inset keeps the antialiased rounded edge inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // The preview sits on a slightly darker card so photos of any colour read well.
    p.setBrush(theme::windowBackground);
    // The card reaches 6 pixels beyond the preview panel on the left and right and 4 above and
    // below, inside the layout's 12-pixel margins and 6-pixel spacing.
    p.drawRoundedRect(QRectF(m_previewPanel->geometry()).adjusted(-6, -4, 6, 4), 5, 5);
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The help text wraps to the width its viewport gets from the layout.
    if (watched == m_helpViewport && event->type() == QEvent::Resize) {
        // The width follows the viewport and the height is what the wrapped text needs at that
        // width, so every line is in the label and it can scroll fully out before restarting.
        m_help->setFixedWidth(m_helpViewport->width());
        m_help->setFixedHeight(m_help->heightForWidth(m_helpViewport->width()));
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace xc::ui
