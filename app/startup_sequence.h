#pragma once

#include <QStringList>

class QApplication;

namespace xc {
class SingleInstanceGuard;
}

namespace xc::app {

struct StartupOptions {
    QString appDir;        // empty: the executable's folder
    QStringList files;     // photos to add once the album is ready
    bool quitWhenReady = false;
};

// Shows the main window, builds the template catalogue and cleans the data tree (telling the user
// in the message window when the catalogue cannot be used), adds the files named on the command
// line, and runs the program until it ends. Returns the exit code. On SIGTERM, SIGHUP or SIGINT
// it removes an unfinished album, its run folder and the instance lock and ends at once with
// 128 + the signal's number (143 for SIGTERM).
int runDesktop(QApplication& app, const StartupOptions& options, SingleInstanceGuard& instance);

}  // namespace xc::app
