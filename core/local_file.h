#pragma once

#include <QString>

namespace xc {

// Names of songs, videos and pictures come from album files and packages others made, so a name
// is taken only as a local file: the absolute path of an existing regular file (a relative name
// counts from the current folder), or empty. A name that only reads as a protocol or a resource
// ("http://…", "concat:…", ":/…") is no local file unless such a file really exists.
QString localFilePath(const QString& name);

}  // namespace xc
