#pragma once

#include <QString>

#include <optional>

namespace xc {

// What an album file remembers of a file it refers to, so that a changed or replaced file can be
// told from the one the user chose.
struct FileStamp {
    qint64 size = 0;
    QString fingerprint;  // "sha1:" and 40 hex digits
    bool operator==(const FileStamp&) const = default;
};

// The size and a fingerprint of the file's first and last MiB with its size: fast on large songs
// and videos, and any edit of a photo's header or a song's tail changes it. Nothing for a path
// that is not a readable regular file. A file stamped before in this run and not written or
// replaced since is not read again.
std::optional<FileStamp> stampFile(const QString& path);

// Whether `text` has the shape of a fingerprint that stampFile makes.
bool isFingerprint(const QString& text);

}  // namespace xc
