#pragma once

#include "ui/shell/framed_dialog.h"

class QLabel;
class QTreeWidget;

namespace xc {
class AlbumFileCheck;
}

namespace xc::ui {

class Dialogs;

// "找不到的文件": the files an album being opened refers to that are not where they were, and
// the ones changed since it was saved. 查找… looks in a chosen folder and below it; once nothing
// is missing the window accepts. 跳过 accepts with files still missing (skipped() is then true),
// 取消 rejects.
class MissingFilesWindow : public FramedDialog {
    Q_OBJECT
public:
    MissingFilesWindow(AlbumFileCheck& check, Dialogs& dialogs, QWidget* parent = nullptr);

    bool skipped() const { return m_skipped; }
    QTreeWidget* list() const { return m_list; }

private:
    void search();
    void showFiles();

    AlbumFileCheck& m_check;
    Dialogs& m_dialogs;
    QLabel* m_summary;
    QTreeWidget* m_list;
    QLabel* m_searchResult;
    bool m_skipped = false;
};

}  // namespace xc::ui
