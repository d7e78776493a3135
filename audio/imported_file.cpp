/*
 * Helpers for importing files: one splits a path into the name, dotted extension and absolute path
 * that a table row stores, the other narrows a chosen list to the files that open for reading.
 */
#include "audio/imported_file.h"

#include "core/failure_reasons.h"
#include "core/local_file.h"

#include <QFile>
#include <QFileInfo>

namespace xc {

ImportedFileNames importedFileNames(const QString& file)
{
    const QFileInfo info(file);
    const QString fileName = info.fileName();
    const QString suffix = info.suffix();
    // For "歌.mp3" this gives name "歌" and ext ".mp3". A file name of four characters or fewer
    // gives an empty name rather than a negative count.
    return {fileName.left(std::max<qsizetype>(0, fileName.size() - 4)),
            suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, info.absoluteFilePath()};
}

QStringList readableFiles(const QStringList& files, const QString& kind, QStringList& refused)
{
    QStringList readable;
    for (const QString& file : files) {
        const QString local = localFilePath(file);
        QFile opened(local);
        // A path with no local file is refused without an open attempt, thanks to the
        // short-circuit.
        if (!local.isEmpty() && opened.open(QIODevice::ReadOnly))
            readable.append(file);
        else
            refused.append(QStringLiteral("无法读取%1：%2（%3）").arg(kind, file, readFailureText(file, opened.errorString())));
    }
    return readable;
}

}  // namespace xc
