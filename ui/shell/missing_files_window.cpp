/*
 * Lists the files an album refers to that are no longer where it was saved, and lets the user
 * search a folder for them, skip them or cancel. The window reads and changes an AlbumFileCheck
 * held by reference. showFiles lists the check's missing files as "找不到" and its changed files as
 * "已在别处修改". search asks the check to resolve files in a chosen folder and then lists them again.
 * The dialog accepts after "跳过", which sets m_skipped, or once nothing is missing, while "取消"
 * rejects.
 */
#include "ui/shell/missing_files_window.h"

#include "core/missing_files.h"
#include "ui/shell/dialogs.h"
#include "ui/widgets/plain_text.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace xc::ui {

namespace {

const QString changedMark = QStringLiteral("已在别处修改");

// Columns are name, kind, folder and state, and the folder column's tooltip holds the whole path,
// file name included, in native separators.
QTreeWidgetItem* fileItem(ReferenceKind kind, const QString& path, const QString& state)
{
    const QFileInfo info(path);
    auto* item = new QTreeWidgetItem(
        QStringList{info.fileName(), referenceKindName(kind), QDir::toNativeSeparators(info.path()), state});
    item->setToolTip(2, plainToolTip(QDir::toNativeSeparators(path)));
    return item;
}

}  // namespace

MissingFilesWindow::MissingFilesWindow(AlbumFileCheck& check, Dialogs& dialogs, QWidget* parent)
    : FramedDialog(QStringLiteral("找不到的文件"), parent), m_check(check), m_dialogs(dialogs), m_summary(new QLabel(body())),
      m_list(new QTreeWidget(body())), m_searchResult(plainLabel(body()))
{
    setObjectName(QStringLiteral("TForm_zhaobudao"));
    m_summary->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("ListView_zhaobudao"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);  // a list to read: no focus frame on its first name
    m_list->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("原来的位置"), QStringLiteral("状态")});
    // Only the folder column stretches with the window, and showFiles sizes the others to their
    // contents.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_searchResult->setObjectName(QStringLiteral("Label_chazhao"));
    m_searchResult->setWordWrap(true);
    m_searchResult->hide();  // until a search has something to tell

    QPushButton* find = dialogButton(QStringLiteral("查找…"), body());
    find->setObjectName(QStringLiteral("Button_chazhao"));
    // "查找…" is the default button, so Enter starts a search.
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &MissingFilesWindow::search);
    QPushButton* skip = dialogButton(QStringLiteral("跳过"), body());
    skip->setObjectName(QStringLiteral("Button_tiaoguo"));
    connect(skip, &QPushButton::clicked, this, [this] {
        // m_skipped tells a skip apart from the accept that follows a search finding everything,
        // since both close through accept().
        m_skipped = true;
        accept();
    });
    QPushButton* cancel = dialogButton(QStringLiteral("取消"), body());
    cancel->setObjectName(QStringLiteral("Button_quxiao"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    bodyLayout()->addWidget(m_summary);
    bodyLayout()->addWidget(m_list, 1);
    bodyLayout()->addWidget(m_searchResult);
    bodyLayout()->addLayout(buttonRow({find, skip, cancel}));
    showFiles();
    resize(760, 420);
}

void MissingFilesWindow::showFiles()
{
    // The count in the summary covers only missing files, so changed files are listed below it but
    // not counted.
    const qsizetype missing = m_check.missing().size();
    m_summary->setText(QStringLiteral("这个相册中有 %1 个文件已不在保存时的位置。\n"
                                      "选“查找…”指定一个文件夹，将在其中及其子文件夹里按文件名和内容找回它们；"
                                      "选“跳过”则打开相册而不带这些文件。")
                           .arg(missing));
    // The list is cleared first because showFiles runs again after each search.
    m_list->clear();
    for (const MissingFile& file : m_check.missing())
        m_list->addTopLevelItem(fileItem(file.kind, file.path, QStringLiteral("找不到")));
    for (const ReferencedFile& file : m_check.changed())
        m_list->addTopLevelItem(fileItem(file.kind, file.path, changedMark));
    // Column 2 is left out because it stretches.
    for (int column : {0, 1, 3})
        m_list->resizeColumnToContents(column);
}

void MissingFilesWindow::search()
{
    const QString folder = m_dialogs.chooseFolder(this, QStringLiteral("查找找不到的文件"));
    // An empty folder name ends the search without touching the check.
    if (folder.isEmpty())
        return;
    const int found = m_check.resolveIn(folder);
    // Once nothing is missing, the window accepts at once without setting m_skipped, even if
    // changed files remain.
    if (m_check.missing().isEmpty()) {
        accept();
        return;
    }
    // found only chooses the message: 0 gives "没有找到", and 2 gives "找到了 2 个文件". showFiles then
    // rebuilds the summary and list from the check's current lists.
    m_searchResult->setText(found == 0 ? QStringLiteral("在“%1”中没有找到。").arg(QDir::toNativeSeparators(folder))
                                       : QStringLiteral("在“%1”中找到了 %2 个文件。").arg(QDir::toNativeSeparators(folder)).arg(found));
    m_searchResult->show();
    showFiles();
}

}  // namespace xc::ui
