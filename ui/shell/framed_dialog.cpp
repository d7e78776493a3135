/*
 * Draws and drives a frameless modal dialog whose chrome comes from the painted frame pieces,
 * along with helpers for the button rows that dialogs built on it share. The dialog owns a title
 * label placed over the painted bar and a body widget that subclasses fill through bodyLayout().
 * The outer layout's margins keep that body clear of the title bar and the bottom edge. The close
 * button is not a widget: the mouse handlers hit-test closeButtonRect() and keep m_closePiece and
 * m_closePressed, and setClosePiece repaints just that corner. A left press anywhere else on the
 * title bar hands the move to the window system.
 */
#include "ui/shell/framed_dialog.h"

#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

namespace xc::ui {

// Goes to the top-level window of the given widget, so a press on any child still moves the whole
// window. Nothing happens while that window has no native handle yet.
void startWindowDrag(QWidget* window)
{
    if (QWindow* handle = window->window()->windowHandle())
        handle->startSystemMove();
}

// Every dialog button gets a least width of 96 pixels and a pointing-hand cursor; the parent
// widget owns it.
QPushButton* dialogButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setMinimumWidth(96);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The leading stretch pushes the buttons to the right end of the row, kept in the order given. The
// returned layout has no owner until the caller adds it to a parent layout.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// OK is the default button, so Enter accepts. Both buttons end the dialog through accept() or
// reject(), and the connection reaches any reject() a subclass overrides.
QHBoxLayout* FramedDialog::okCancelRow(const QString& okCaption)
{
    QPushButton* ok = dialogButton(okCaption, m_body);
    QPushButton* cancel = dialogButton(QStringLiteral("取消"), m_body);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttonRow({ok, cancel});
}

// Creates the body's layout on the first call and returns that same layout afterwards, so
// subclasses may call it once per widget they add. Its margins are zero because the outer layout
// already insets the body.
QVBoxLayout* FramedDialog::bodyLayout()
{
    if (auto* existing = qobject_cast<QVBoxLayout*>(m_body->layout()))
        return existing;
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return layout;
}

// Without the system frame, paintEvent draws all the chrome and the mouse handlers supply both
// closing and dragging. Mouse tracking lets mouseMoveEvent see hover over the close corner while
// no button is held.
FramedDialog::FramedDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_title(plainLabel(this)), m_body(new QWidget(this))
{
    setWindowTitle(caption);
    setModal(true);
    setMouseTracking(true);
    m_title->setObjectName(QStringLiteral("Label_xianshi_chuangkou_biaoti"));
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setFont(uiFont(14, true));
    m_title->move(10, 10);
    auto* layout = new QVBoxLayout(this);
    // The top margin is 37 + 12 = 49 and the bottom margin 5 + 14 = 19, which keeps the body below
    // the title bar and above the bottom edge, with 16 pixels at each side.
    layout->setContentsMargins(16, dialogTitleHeight + 12, 16, dialogBottomHeight + 14);
    layout->addWidget(m_body);
}

QRect FramedDialog::titleBarRect() const
{
    return QRect(0, 0, width(), dialogTitleHeight);
}

QRect FramedDialog::closeButtonRect() const
{
    // The close hot zone spans the full width of the right end piece and the full height of the
    // bar, anchored to the window's right edge.
    const int w = framePieceSize(FramePiece::TitleRightNormal).width();
    return QRect(width() - w, 0, w, dialogTitleHeight);
}

void FramedDialog::setClosePiece(FramePiece piece)
{
    // Equal pieces are skipped because mouseMoveEvent calls this on every move. Only the close
    // corner is repainted.
    if (m_closePiece == piece)
        return;
    m_closePiece = piece;
    update(closeButtonRect());
}

void FramedDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), theme::windowBackground);
    paintDialogFrame(p, rect(), m_closePiece, devicePixelRatioF());
    // A hairline around the body so the window stands apart from what lies behind it.
    p.setPen(theme::chromeDark);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramedDialog::showEvent(QShowEvent* event)
{
    // The caption is copied into the title each time the window is shown.
    m_title->setText(windowTitle());
    m_title->adjustSize();
    // m_body was created after the label and so lies above it; raising the label keeps the caption
    // visible.
    m_title->raise();
    // A hover or press left over from the last time the window was shown is cleared.
    setClosePiece(FramePiece::TitleRightNormal);
    QDialog::showEvent(event);
}

void FramedDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The close corner lies inside the title bar, so it is checked first. A press there arms the
    // button instead of moving the window.
    if (event->button() == Qt::LeftButton && closeButtonRect().contains(at)) {
        m_closePressed = true;
        setClosePiece(FramePiece::TitleRightPressed);
        return;
    }
    if (event->button() == Qt::LeftButton && titleBarRect().contains(at)) {
        startWindowDrag(this);
        return;
    }
    QDialog::mousePressEvent(event);
}

void FramedDialog::mouseMoveEvent(QMouseEvent* event)
{
    const bool over = closeButtonRect().contains(event->position().toPoint());
    // While the button is armed, leaving the corner shows it released and coming back shows it
    // pressed again.
    if (m_closePressed)
        setClosePiece(over ? FramePiece::TitleRightPressed : FramePiece::TitleRightNormal);
    else
        setClosePiece(over ? FramePiece::TitleRightHover : FramePiece::TitleRightNormal);
    QDialog::mouseMoveEvent(event);
}

void FramedDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // The dialog closes only if the release lands on the corner; releasing anywhere else drops the
    // press without closing.
    if (event->button() == Qt::LeftButton && m_closePressed) {
        m_closePressed = false;
        const bool over = closeButtonRect().contains(event->position().toPoint());
        setClosePiece(over ? FramePiece::TitleRightHover : FramePiece::TitleRightNormal);
        if (over)
            reject();  // the window's cancel action
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void FramedDialog::leaveEvent(QEvent* event)
{
    // While the button is held, the pressed piece stays until the release, even with the pointer
    // outside the window.
    if (!m_closePressed)
        setClosePiece(FramePiece::TitleRightNormal);
    QDialog::leaveEvent(event);
}

void FramedDialog::changeEvent(QEvent* event)
{
    // Keeps the label in step with setWindowTitle calls made while the dialog is open, in addition
    // to the copy made in showEvent.
    if (event->type() == QEvent::WindowTitleChange && m_title) {
        m_title->setText(windowTitle());
        m_title->adjustSize();
    }
    QDialog::changeEvent(event);
}

}  // namespace xc::ui
