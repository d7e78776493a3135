/*
 * Builds the program's framed dialogs: a notice with one "确定" button, a confirmation with an
 * accept and a cancel button, and a question with one button per answer. Each puts the same
 * word-wrapped notice label into the FramedDialog body above a button row. QuestionWindow closes
 * with the chosen answer's index plus one, so answer() can shift it back and leave −1 for a window
 * closed without a button.
 */
#include "ui/shell/message_window.h"

#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QLabel>
#include <QPushButton>

namespace xc::ui {

namespace {

// The notice wraps within 300 to 560 pixels and can be selected with the mouse.
QLabel* noticeLabel(const QString& text, QWidget* parent)
{
    auto* label = plainLabel(text, parent);
    label->setObjectName(QStringLiteral("Label_xianshi_xiaoxi"));
    label->setWordWrap(true);
    label->setFont(uiFont(14));
    label->setMinimumWidth(300);
    label->setMaximumWidth(560);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(6, 4, 6, 10);
    return label;
}

}  // namespace

// m_text is kept so that text() can read back the notice shown.
MessageWindow::MessageWindow(const QString& text, QWidget* parent)
    : FramedDialog(QStringLiteral("提示信息"), parent), m_text(noticeLabel(text, body()))
{
    auto* ok = dialogButton(QStringLiteral("确定"), body());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bodyLayout()->addWidget(m_text);
    bodyLayout()->addLayout(buttonRow({ok}));
    setMinimumWidth(340);
}

QString MessageWindow::text() const
{
    return m_text->text();
}

ConfirmWindow::ConfirmWindow(const QString& title, const QString& text, const QString& okCaption, QWidget* parent)
    : FramedDialog(title, parent)
{
    bodyLayout()->addWidget(noticeLabel(text, body()));
    bodyLayout()->addLayout(okCancelRow(okCaption));
    setMinimumWidth(340);
}

QuestionWindow::QuestionWindow(const QString& title, const QString& text, const QStringList& answers, QWidget* parent)
    : FramedDialog(title, parent)
{
    QList<QPushButton*> buttons;
    for (int i = 0; i < answers.size(); ++i) {
        auto* button = dialogButton(answers[i], body());
        // Only the first answer is the default button, so Enter picks answers[0].
        button->setDefault(i == 0);
        // Rejected (0) is a closed window; the answers end past it.
        connect(button, &QPushButton::clicked, this, [this, i] { done(i + 1); });
        buttons << button;
    }
    bodyLayout()->addWidget(noticeLabel(text, body()));
    bodyLayout()->addLayout(buttonRow(buttons));
    setMinimumWidth(340);
}

int QuestionWindow::answer()
{
    // exec() returns 0 for a closed window and i + 1 for answer i, so subtracting one gives 0 for
    // the first answer, 1 for the second, and −1 for a closed window.
    return exec() - 1;
}

}  // namespace xc::ui
