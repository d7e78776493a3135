#pragma once

#include "core/result.h"

#include <QStringList>

namespace xc {

// What an import of several files did. A file that cannot be used is left out and named with its
// reason while the others are added; the album never holds part of a file. A failure of the
// program's own work (a full disk, no template) or a cancel adds nothing: the album stays as it
// was before the import.
struct ImportReport {
    Status failure = Status::success();
    bool cancelled = false;
    qsizetype added = 0;
    QStringList refused;  // one sentence per file left out, naming it and why

    // The one notice the user reads afterwards: the failure, or every refused file with its
    // reason; empty when there is nothing to tell.
    QString notice() const;
    // For callers that stop at any problem: a failure carrying the notice, or success.
    Status status() const;
};

}  // namespace xc
