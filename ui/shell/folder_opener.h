#pragma once

#include <QString>

class QWidget;

namespace xc::ui {

class Dialogs;

// Opens `folder` in the user's file manager ("打开保存位置", "完成后打开保存文件夹"). When none
// answers (no opener program, or it reports that it failed) the user is told with the folder's
// path, which the notice lets them select and copy. Waits at most a moment for the answer: a
// file manager that keeps running is one that answered. Returns whether one answered.
bool openFolder(QWidget* parent, Dialogs& dialogs, const QString& folder);

}  // namespace xc::ui
