#pragma once

#include <QString>
#include <QStringList>

namespace xc {

// The name fields an imported song, lyrics or karaoke file gets.
struct ImportedFileNames {
    QString name;  // the file name without its last four characters
    QString ext;   // the extension with its dot, in the file name's letter case
    QString path;  // the full path
};
ImportedFileNames importedFileNames(const QString& file);

// The files of `files` that are local files (see localFilePath) and can be read; each one that
// cannot is named in `refused` with its reason, `kind` naming what it is ("歌词文件", …).
QStringList readableFiles(const QStringList& files, const QString& kind, QStringList& refused);

}  // namespace xc
