#pragma once

#include "ui/shell/dialogs.h"
#include "ui/shell/framed_dialog.h"

class QLabel;
class QPushButton;

namespace xc::ui {

// The one message window of the program ("提示信息"): a notice and "确定".
class MessageWindow : public FramedDialog {
    Q_OBJECT
public:
    explicit MessageWindow(const QString& text, QWidget* parent = nullptr);
    QString text() const;

private:
    QLabel* m_text;
};

// A framed question with two buttons: `okCaption` (accept) and "取消" (reject).
class ConfirmWindow : public FramedDialog {
    Q_OBJECT
public:
    ConfirmWindow(const QString& title, const QString& text, const QString& okCaption, QWidget* parent = nullptr);
};

// A framed question with one button per answer, the first the default.
class QuestionWindow : public FramedDialog {
    Q_OBJECT
public:
    QuestionWindow(const QString& title, const QString& text, const QStringList& answers, QWidget* parent = nullptr);
    // Shows the window modally: the index of the answer chosen, −1 when the window was closed.
    int answer();
};

}  // namespace xc::ui
