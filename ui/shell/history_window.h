#pragma once

#include "ui/shell/framed_dialog.h"

class QUndoStack;
class QUndoView;

namespace xc::ui {

// "操作记录": the album's steps, oldest first, below the album as it was opened. A click on a
// step brings the album back to just after it; the steps after it stay, to be redone.
class HistoryWindow : public FramedDialog {
    Q_OBJECT
public:
    explicit HistoryWindow(QUndoStack& steps, QWidget* parent = nullptr);
    QUndoView* view() const { return m_view; }

private:
    QUndoView* m_view;
};

}  // namespace xc::ui
