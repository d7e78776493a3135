#include "core/file_fingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace xc {

namespace {

constexpr qint64 edgeBytes = 1024 * 1024;
const QString prefix = QStringLiteral("sha1:");

}  // namespace

std::optional<FileStamp> stampFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(file.read(edgeBytes));
    if (size > edgeBytes) {
        // The tail, without reading the head twice when the two overlap.
        if (!file.seek(std::max(edgeBytes, size - edgeBytes)))
            return std::nullopt;
        hash.addData(file.read(edgeBytes));
    }
    hash.addData(QByteArray::number(size));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FileStamp{size, prefix + QString::fromLatin1(hash.result().toHex())};
}

bool isFingerprint(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^sha1:[0-9a-f]{40}$"));
    return shape.match(text).hasMatch();
}

}  // namespace xc
