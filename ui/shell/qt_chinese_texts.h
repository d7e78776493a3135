#pragma once

class QCoreApplication;

namespace xc::ui {

// Qt's own windows (the open and save dialogs, the text fields' menus) speak Chinese like the
// rest of the program, whatever the system's language: Qt's translations from the system's
// translation folder are installed. Without them (the package is missing) Qt's English stays.
// Returns whether they were found.
bool loadQtChineseTexts(QCoreApplication& app);

}  // namespace xc::ui
