#include "ui/shell/dialogs.h"
#include "ui/shell/import_window.h"
#include "ui/shell/qt_chinese_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace xc::ui {
namespace {

// Looks at the file dialog once it is on screen and has read its folder, then closes it.
template <typename Look>
void whenTheDialogIsOpen(Look look)
{
    QTimer::singleShot(0, [look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // Until the folder's rows have come and the columns have taken their widths.
        for (int i = 0; i < 200 && details->model()->rowCount(details->rootIndex()) < 2; ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        look(*dialog, *details);
        dialog->reject();
    });
}

TEST(FileDialogs, SpeakChineseAndShowWholeColumns)
{
    ASSERT_TRUE(loadQtChineseTexts(*qApp)) << "Qt's translations (qt6-translations-l10n) are needed";
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("旅行"));
    for (const char* name : {"一首很长名字的歌曲文件 s185.mp3", "照片.jpg"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(3 * 1024 * 1024, 'x'));
    }
    whenTheDialogIsOpen([](QFileDialog& dialog, QTreeView& details) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("查找范围："));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("文件类型："));
        EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("取消"));
        // The type column: the files' types come from the system's Chinese type names, a folder's
        // from a text Qt's translation file lacks.
        QStringList types;
        for (int row = 0; row < details.model()->rowCount(details.rootIndex()); ++row)
            types << details.model()->index(row, 2, details.rootIndex()).data().toString();
        EXPECT_TRUE(types.contains(QStringLiteral("文件夹"))) << types.join(", ").toStdString();
        EXPECT_TRUE(types.filter(QStringLiteral("File")).isEmpty()) << types.join(", ").toStdString();
        // Wide for its columns, yet on the screen (the headless one is 800 pixels wide).
        EXPECT_GE(dialog.width(), std::min(900, dialog.screen()->availableSize().width() - 40));
        // Size, type and date: each as wide as its widest text.
        const QFontMetrics metrics(details.font());
        const QModelIndex folderIndex = details.rootIndex();
        for (int column = 1; column <= 3; ++column) {
            for (int row = 0; row < details.model()->rowCount(folderIndex); ++row) {
                const QString text = details.model()->index(row, column, folderIndex).data().toString();
                EXPECT_GT(details.header()->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
            }
        }
    });
    Dialogs dialogs;
    EXPECT_TRUE(dialogs.openFiles(nullptr, QStringLiteral("添加音乐"), QStringLiteral("添加音乐文件(MP3)|*.mp3;*.jpg;"),
                                  folder.filePath(QStringLiteral("照片.jpg")))
                    .isEmpty());
}

// Naming the folder of an image sequence: the typed name of a folder that exists is the answer
// (so the launcher can say it exists), not a way into that folder.
TEST(FileDialogs, AFolderNameIsTakenAsTypedEvenWhenTheFolderExists)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("旧相册")));
    for (const QString& name : {QStringLiteral("旧相册"), QStringLiteral("新相册")}) {
        QTimer::singleShot(0, [&folder, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(folder.path());
            auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(typed, nullptr);
            typed->setText(name);
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible())  // it went into the folder instead: end the test's wait
                dialog->reject();
        });
        EXPECT_EQ(Dialogs().saveFolderName(nullptr, QStringLiteral("保存"), QStringLiteral("生成 JPG 序列图片|*.JPG")),
                  folder.filePath(name));
    }
}

}  // namespace
}  // namespace xc::ui
