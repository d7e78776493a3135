#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace xc::ui {

// The answers to "save the unsaved changes first?".
enum class SaveChoice { Save, Discard, Cancel };
// The answers to "open the album a run left unsaved?"; Later (the window closed) keeps it for
// the next start.
enum class RecoveryChoice { Recover, Discard, Later };

// Every modal question and notice the windows ask of the user, behind one interface so tests can
// answer them without a person: the message window "提示信息", confirmations and file choices.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The message window: the text and "确定".
    virtual void message(QWidget* parent, const QString& text);
    // A framed confirmation with `okCaption` and "取消"; true for the first.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& okCaption);
    // Asks whether the album's unsaved changes are saved first: 保存, 不保存 or 取消.
    virtual SaveChoice askToSave(QWidget* parent);
    // Offers an album a run left unsaved, described by `text`: 恢复 or 放弃.
    virtual RecoveryChoice askToRecover(QWidget* parent, const QString& text);
    // The JPEG open dialog ("添加相片文件(JPG)"): several files, or one.
    virtual QStringList openPhotoFiles(QWidget* parent);
    virtual QString openPhotoFile(QWidget* parent);
    // An open dialog for several files; `filter` reads "description|pattern"; `preset` is the
    // file it opens on when that exists.
    virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& filter, const QString& preset);
    // A save dialog; `filter` reads "description|pattern". Empty when cancelled.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter);
    // A save dialog for the name of a folder to be made: a typed name is taken as it is, even
    // the name of a folder that exists (which a save dialog would otherwise open), so the caller
    // can say that it exists. Folders still open by a double click. Empty when cancelled.
    virtual QString saveFolderName(QWidget* parent, const QString& caption, const QString& filter);
    // A folder to put files in, made when missing: a folder picked or a typed name, opening with
    // `preset` (which may not exist yet) filled in. Empty when cancelled.
    virtual QString chooseTargetFolder(QWidget* parent, const QString& caption, const QString& preset);
    // A dialog choosing a folder that exists. Empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& caption);
};

}  // namespace xc::ui
