/*
 * Runs the intro video dialog. The constructor loads the album's current intro, if there is one,
 * and its sound choice. chooseVideo probes a file, opens a reader at the preview size and keeps
 * the picture about a second in. pickVideo and removeVideo change the choice, and showChoice
 * redraws the picture and details from m_video, m_frames and the properties stored on m_details.
 * The album changes only in accept.
 */
#include "ui/tools/intro_video_window.h"

#include "core/album_document.h"
#include "media/intro_video.h"
#include "ui/shell/dialogs.h"
#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace xc::ui {

namespace {

// Used both for the preview label and for the frames the reader delivers, a 16:9 box.
constexpr QSize pictureSize(480, 270);

// Frames are counted 25 to the second and rounded up to whole seconds: 1 frame gives 0分01秒, 1500
// frames 1分00秒 and 1501 frames 1分01秒.
QString lengthText(qint64 frames)
{
    const qint64 seconds = (frames + 24) / 25;
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

IntroVideoWindow::IntroVideoWindow(AlbumDocument& document, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("片头视频"), parent), m_document(document), m_dialogs(dialogs),
      m_picture(new QLabel(body())), m_details(plainLabel(body())),
      m_ownSound(new QRadioButton(QStringLiteral("先播放片头视频自己的声音，相册音乐随后开始"), body())),
      m_musicFromStart(new QRadioButton(QStringLiteral("相册音乐从第一帧开始，片头视频静音"), body()))
{
    setObjectName(QStringLiteral("IntroVideoWindow"));
    m_picture->setFixedSize(pictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_details->setMinimumWidth(300);
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const AlbumSettings& settings = document.album().settings;
    (settings.musicFromStart ? m_musicFromStart : m_ownSound)->setChecked(true);

    QPushButton* pick = dialogButton(QStringLiteral("选择视频"), body());
    QPushButton* remove = dialogButton(QStringLiteral("移除片头"), body());
    connect(pick, &QPushButton::clicked, this, &IntroVideoWindow::pickVideo);
    connect(remove, &QPushButton::clicked, this, &IntroVideoWindow::removeVideo);
    auto* side = new QVBoxLayout;
    side->addWidget(m_details);
    side->addStretch();
    side->addWidget(new QLabel(QStringLiteral("声音"), body()));
    side->addWidget(m_ownSound);
    side->addWidget(m_musicFromStart);
    side->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pick);
    buttons->addWidget(remove);
    buttons->addStretch();
    side->addLayout(buttons);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_picture);
    top->addLayout(side);
    bodyLayout()->addLayout(top);
    bodyLayout()->addLayout(okCancelRow());

    // An intro that is already set is loaded as if it had just been picked. If it can no longer be
    // read, the message names it and the window shows no intro, so accepting then removes it from
    // the album.
    if (!settings.introVideo.isEmpty())
        chooseVideo(settings.introVideo);
    showChoice();
}

bool IntroVideoWindow::chooseVideo(const QString& path)
{
    const Result<IntroVideoInfo> info = probeIntroVideo(path);
    // The reader is opened only after the probe succeeds. A probe failure is turned into the
    // reader's failure, so a single error path reports both.
    Result<std::unique_ptr<IntroVideoReader>> reader =
        info.ok() ? IntroVideoReader::open(path, pictureSize) : Result<std::unique_ptr<IntroVideoReader>>::failure(info.error());
    if (!reader.ok()) {
        m_dialogs.message(this, reader.error());
        return false;
    }
    // Path and frame count change only after both steps succeed, so a bad file leaves the earlier
    // choice in place.
    m_video = path;
    m_frames = info.value().albumFrames;
    // A second in, past the fade from black many intros open with.
    const qint64 shownFrame = std::min<qint64>(25, m_frames - 1);
    for (qint64 frame = 0; frame < shownFrame; ++frame)
        reader.value()->nextFrame();
    m_shownPicture = reader.value()->nextFrame();
    // Size and sound are kept as dynamic properties on the details label, for showChoice to read
    // back.
    m_details->setProperty("size", info.value().size);
    m_details->setProperty("sound", info.value().hasSound);
    showChoice();
    return true;
}

void IntroVideoWindow::pickVideo()
{
    const QStringList files = m_dialogs.openFiles(
        this, QStringLiteral("选择片头视频"),
        QStringLiteral("片头视频文件(AVI,MP4,MOV,MKV,MPG)|*.avi;*.mp4;*.mov;*.mkv;*.mpg;*.mpeg;*.wmv;*.flv;*.webm;"), QString());
    // Cancelling keeps the current choice, and of several files only the first is taken.
    if (!files.isEmpty())
        chooseVideo(files.first());
}

void IntroVideoWindow::removeVideo()
{
    // This clears the choice in the window only; the album keeps its intro unless the dialog is
    // accepted.
    m_video.clear();
    m_frames = 0;
    m_shownPicture = QImage();
    showChoice();
}

void IntroVideoWindow::showChoice()
{
    if (m_video.isEmpty()) {
        // Without a video, a dark placeholder picture with a muted caption stands in the picture's
        // place.
        QPixmap empty(pictureSize);
        empty.fill(theme::chromeDark);
        QPainter p(&empty);
        p.setPen(theme::textMuted);
        p.setFont(uiFont(15));
        p.drawText(empty.rect(), Qt::AlignCenter, QStringLiteral("没有片头视频"));
        p.end();
        m_picture->setPixmap(empty);
        m_details->setText(QStringLiteral("相册从第一个模板开始。\n\n选择一个视频文件，它将在第一个模板之前播放，"
                                          "保持原有比例；第一个模板从片头的最后一个画面开始。"));
        return;
    }
    m_picture->setPixmap(QPixmap::fromImage(m_shownPicture));
    const QSize size = m_details->property("size").toSize();
    m_details->setText(QStringLiteral("文件：%1\n时长：%2（%3帧）\n画面：%4×%5\n声音：%6")
                           .arg(QFileInfo(m_video).fileName(), lengthText(m_frames))
                           .arg(m_frames)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(m_details->property("sound").toBool() ? QStringLiteral("有") : QStringLiteral("无")));
}

void IntroVideoWindow::accept()
{
    // Path, frame count and sound choice enter the album together as one change named 片头视频.
    // Cancelling the dialog writes nothing.
    m_document.change(QStringLiteral("片头视频"), [&](AlbumModel& album) {
        album.settings.introVideo = m_video;
        album.settings.introFrames = m_frames;
        album.settings.musicFromStart = m_musicFromStart->isChecked();
    });
    FramedDialog::accept();
}

}  // namespace xc::ui
