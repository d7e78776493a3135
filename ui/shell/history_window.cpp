/*
 * Builds the history dialog: a QUndoView bound to the document's undo stack fills the body, above
 * a single default 关闭 button that accepts.
 */
#include "ui/shell/history_window.h"

#include <QPushButton>
#include <QUndoView>

namespace xc::ui {

HistoryWindow::HistoryWindow(QUndoStack& steps, QWidget* parent)
    : FramedDialog(QStringLiteral("操作记录"), parent), m_view(new QUndoView(&steps, body()))
{
    setObjectName(QStringLiteral("TForm_caozuojilu"));
    m_view->setObjectName(QStringLiteral("ListView_caozuojilu"));
    // The empty label names the list's first entry, which stands for the album before any step.
    m_view->setEmptyLabel(QStringLiteral("相册开始时"));
    bodyLayout()->addWidget(m_view);
    QPushButton* close = dialogButton(QStringLiteral("关闭"), body());
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    bodyLayout()->addLayout(buttonRow({close}));
    resize(380, 460);
}

}  // namespace xc::ui
