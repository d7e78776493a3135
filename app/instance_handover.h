#pragma once

#include <QStringList>

namespace xc::app {

// A second start while the program runs: hands `files` (as given on the command line) to the
// running copy, which adds them and comes to the front (with no files it only comes to the
// front). When no running copy takes them the user is told, so the files are not lost quietly.
// Returns the exit code of this second copy.
int handOverToRunningCopy(const QStringList& files);

}  // namespace xc::app
