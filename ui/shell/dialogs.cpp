/*
 * Implements the Dialogs interface with the program's own message, confirm and question windows
 * and with Qt file dialogs. Each file method converts the program's "description|pattern" filter
 * through dialogFilter, then hands a configured QFileDialog to runFileDialog. runFileDialog sizes
 * the dialog, opens it in the detail view, runs it modally and returns the chosen paths, or none
 * when cancelled. Methods with a single answer take the first path, or an empty string.
 * Folder-name dialogs use FolderNameDialog, so a typed folder name ends the dialog instead of
 * opening that folder.
 */
#include "ui/shell/dialogs.h"

#include "ui/shell/message_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScreen>
#include <QTreeView>

namespace xc::ui {

void Dialogs::message(QWidget* parent, const QString& text)
{
    MessageWindow window(text, parent);
    window.exec();
}

bool Dialogs::confirm(QWidget* parent, const QString& title, const QString& text, const QString& okCaption)
{
    ConfirmWindow window(title, text, okCaption, parent);
    // Only an accepted window counts as yes; a rejected or closed one gives false.
    return window.exec() == QDialog::Accepted;
}

SaveChoice Dialogs::askToSave(QWidget* parent)
{
    QuestionWindow window(QStringLiteral("保存相册"), QStringLiteral("相册有未保存的修改，要保存吗？"),
                          {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")}, parent);
    const int answer = window.answer();
    // The answer is the index of the pressed button, and the button order matches the SaveChoice
    // order, so 0 is Save, 1 Discard and 2 Cancel; a negative answer is read as Cancel.
    return answer < 0 ? SaveChoice::Cancel : SaveChoice(answer);
}

RecoveryChoice Dialogs::askToRecover(QWidget* parent, const QString& text)
{
    QuestionWindow window(QStringLiteral("恢复相册"), text, {QStringLiteral("恢复"), QStringLiteral("放弃")}, parent);
    const int answer = window.answer();
    // Likewise 0 is Recover and 1 Discard; a negative answer becomes Later, which keeps the album
    // for the next start.
    return answer < 0 ? RecoveryChoice::Later : RecoveryChoice(answer);
}

namespace {

const QString photoCaption = QStringLiteral("添加相片");
const QString photoFilter = QStringLiteral("添加相片文件(JPG)|*.jpg;*.jpeg;");

// "description|pattern" as the file dialogs read it; upper-case names count too on this platform.
QString dialogFilter(const QString& filter)
{
    // A filter without exactly one '|' is returned unchanged. For 添加相片文件(JPG)|*.jpg;*.jpeg; the
    // empty part after the last ';' is dropped, and the result is 添加相片文件(JPG) (*.jpg *.JPG *.jpeg
    // *.JPEG). removeDuplicates keeps a single copy of a pattern that was already upper-case.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() != 2)
        return filter;
    QStringList patterns;
    for (const QString& pattern : parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << pattern << pattern.toUpper();
    patterns.removeDuplicates();
    return QStringLiteral("%1 (%2)").arg(parts[0], patterns.join(QLatin1Char(' ')));
}

// Qt's own dialog measures its columns for short Latin texts; with Chinese texts and the
// program's font, sizes and types were cut ("30…iB", "MP3…dio"). The dialog opens in the detail
// view, large enough for its columns, and each column takes the width of its texts once the
// folder is read.
constexpr QSize fileDialogSize(940, 560);

// Takes a typed name of an existing folder as the answer instead of opening that folder.
class FolderNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // A single selected existing folder other than the one shown ends the dialog with that
        // name; anything else, including the shown folder itself, gets QFileDialog's usual
        // handling.
        if (chosen.size() == 1 && QFileInfo(chosen.first()).isDir() && chosen.first() != QFileInfo(directory().path()).absoluteFilePath()) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

QStringList runFileDialog(QFileDialog& dialog, QFileDialog::FileMode mode, QFileDialog::AcceptMode accept,
                          QFileDialog::Options options = {})
{
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    // setOptions replaces every option, so each caller passes all the options it needs.
    dialog.setOptions(options);
    dialog.setViewMode(QFileDialog::Detail);
    const QSize room = (dialog.parentWidget() != nullptr ? dialog.parentWidget()->screen() : dialog.screen())->availableSize();
    // The size stays inside the screen with a margin: on an 800 by 600 screen the dialog becomes
    // 760 by 540 instead of 940 by 560.
    dialog.resize(fileDialogSize.boundedTo(room - QSize(40, 60)));
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const auto fitColumns = [details] {
            // Column 0, the name, keeps its width, and the other columns are fitted again each
            // time a folder finishes loading. If the dialog has no such tree view or model, this
            // step is skipped.
            for (int column = 1; column < details->model()->columnCount(); ++column)
                details->resizeColumnToContents(column);
        };
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            QObject::connect(files, &QFileSystemModel::directoryLoaded, details, fitColumns);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QStringList runFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QFileDialog::Options options = {})
{
    QFileDialog dialog(parent, caption, start, filter);
    return runFileDialog(dialog, mode, accept, options);
}

}  // namespace

QStringList Dialogs::openPhotoFiles(QWidget* parent)
{
    return openFiles(parent, photoCaption, photoFilter, {});
}

QString Dialogs::openPhotoFile(QWidget* parent)
{
    return runFileDialog(parent, photoCaption, QString(), dialogFilter(photoFilter), QFileDialog::ExistingFile,
                         QFileDialog::AcceptOpen)
        .value(0);
}

QStringList Dialogs::openFiles(QWidget* parent, const QString& caption, const QString& filter, const QString& preset)
{
    // A preset that does not exist is dropped, so the dialog opens with no start folder set.
    const QString start = QFileInfo::exists(preset) ? preset : QString();
    return runFileDialog(parent, caption, start, dialogFilter(filter), QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString Dialogs::saveFile(QWidget* parent, const QString& caption, const QString& filter)
{
    const QString qtFilter = dialogFilter(filter);
    // The extension rule belongs to the launchers, so the dialog must not add one of its own.
    return runFileDialog(parent, caption, QString(), qtFilter, QFileDialog::AnyFile, QFileDialog::AcceptSave,
                         QFileDialog::DontConfirmOverwrite)
        .value(0);
}

QString Dialogs::saveFolderName(QWidget* parent, const QString& caption, const QString& filter)
{
    FolderNameDialog dialog(parent, caption, QString(), dialogFilter(filter));
    return runFileDialog(dialog, QFileDialog::AnyFile, QFileDialog::AcceptSave, QFileDialog::DontConfirmOverwrite).value(0);
}

QString Dialogs::chooseTargetFolder(QWidget* parent, const QString& caption, const QString& preset)
{
    FolderNameDialog dialog(parent, caption, preset, QString());
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    return runFileDialog(dialog, QFileDialog::AnyFile, QFileDialog::AcceptSave, QFileDialog::DontConfirmOverwrite).value(0);
}

QString Dialogs::chooseFolder(QWidget* parent, const QString& caption)
{
    return runFileDialog(parent, caption, QString(), QString(), QFileDialog::Directory, QFileDialog::AcceptOpen,
                         QFileDialog::ShowDirsOnly)
        .value(0);
}

}  // namespace xc::ui
