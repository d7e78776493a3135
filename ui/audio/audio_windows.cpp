/*
 * Builds the two list dialogs that the audio boards open, plus the default AudioWindows calls that
 * run dialogs modally. BindWindow fills a flat tree from the given rows. When it is accepted by
 * the OK button or a double-click, it records the index of the chosen row, and pickPartner turns
 * that into the result; a cancel becomes nothing. KaraokeMatchingWindow is a table only to read,
 * with selection and focus turned off. editLyricStyle writes the settings window's style back into
 * the caller's lyrics row only when that window is accepted.
 */
#include "ui/audio/audio_windows.h"

#include "ui/audio/lyric_settings_window.h"
#include "ui/shell/dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace xc::ui {

BindWindow::BindWindow(const ListViewRows& rows, const QString& noSelectionNotice, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("绑定"), parent), m_list(new QTreeWidget(body()))
{
    setObjectName(QStringLiteral("TForm15"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("文件名"), QStringLiteral("类型")});
    for (const QStringList& row : rows)
        m_list->addTopLevelItem(new QTreeWidgetItem(row));
    m_list->resizeColumnToContents(0);
    m_list->setColumnWidth(1, 260);
    QPushButton* ok = dialogButton(QStringLiteral("确定"), body());
    QPushButton* cancel = dialogButton(QStringLiteral("取消"), body());
    ok->setDefault(true);
    // The OK button and a double-click share this check. With nothing selected it shows the notice
    // and returns without accept(), so the dialog stays open and m_picked keeps -1. Otherwise the
    // index of the first selected top-level item becomes the pick; choosing the third row, for
    // example, gives 2.
    const auto take = [this, &dialogs, noSelectionNotice] {
        if (m_list->selectedItems().isEmpty()) {
            dialogs.message(this, noSelectionNotice);
            return;
        }
        m_picked = m_list->indexOfTopLevelItem(m_list->selectedItems().first());
        accept();
    };
    connect(ok, &QPushButton::clicked, this, take);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bodyLayout()->addWidget(new QLabel(QStringLiteral("从下面列表中选择一个文件绑定"), body()));
    bodyLayout()->addWidget(m_list, 1);
    bodyLayout()->addLayout(buttonRow({ok, cancel}));
    resize(460, 380);
}

KaraokeMatchingWindow::KaraokeMatchingWindow(const ListViewRows& rows, QWidget* parent)
    : FramedDialog(QStringLiteral("查看匹配"), parent), m_table(new QTreeWidget(body()))
{
    setObjectName(QStringLiteral("TForm51"));
    m_table->setRootIsDecorated(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);  // a table to read: no current-cell frame
    m_table->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("音乐文件"), QStringLiteral("对应"), QStringLiteral("歌词文件")});
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem(row);
        // Centres the 对应 column, which is column 2.
        item->setTextAlignment(2, Qt::AlignCenter);
        m_table->addTopLevelItem(item);
    }
    m_table->resizeColumnToContents(0);
    m_table->setColumnWidth(1, 200);
    m_table->resizeColumnToContents(2);
    QPushButton* ok = dialogButton(QStringLiteral("确定"), body());
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    bodyLayout()->addWidget(m_table, 1);
    bodyLayout()->addLayout(buttonRow({ok}));
    resize(560, 360);
}

std::optional<int> AudioWindows::pickPartner(QWidget* parent, const ListViewRows& rows, const QString& noSelectionNotice,
                                             Dialogs& dialogs)
{
    // The window lives on the stack for the modal run, and picked() is read after exec() returns,
    // while the window still exists.
    BindWindow window(rows, noSelectionNotice, dialogs, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.picked();
}

bool AudioWindows::editLyricStyle(QWidget* parent, LyricsRecord& row)
{
    // The row is assigned only on Accepted, so a cancelled window leaves the caller's record as it
    // was and returns false.
    LyricSettingsWindow window(row, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    row = window.style();
    return true;
}

}  // namespace xc::ui
