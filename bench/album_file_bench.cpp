// A 1,000-photo album with two songs saved to and read from its album file: the time of the first
// save (fingerprinting every referenced file), of later saves (the run knows the fingerprints) and
// of a read (goal < 1 s), medians of several rounds.
// The photos are hard links of one 4 MiB file, so the disk holds one photo while every
// fingerprint still reads its first and last MiB (from the page cache: the times of a warm disk).
#include "bench/median.h"
#include "bench/photo_rows.h"
#include "core/album_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>
#include <vector>

using namespace xc;

namespace {

constexpr int photoCount = 1000;
constexpr int rounds = 7;

bool writeRandomFile(const QString& path, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == size;
}

double msOf(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original.jpg"));
    if (!writeRandomFile(original, 4 << 20))
        return 2;
    AlbumModel album;
    for (int i = 1; i <= photoCount; ++i) {
        PhotoRecord photo = bench::singlePhotoRow(i);
        photo.path = dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (::link(QFile::encodeName(original).constData(), QFile::encodeName(photo.path).constData()) != 0)
            return 2;
        photo.crop = QStringLiteral("10,20,300,200,1");
        album.photos.append(photo);
    }
    for (int i = 1; i <= 2; ++i) {
        MusicRecord song;
        song.seq = QString::number(i);
        song.path = dir.filePath(QStringLiteral("song%1.mp3").arg(i));
        if (!writeRandomFile(song.path, 6 << 20))
            return 2;
        album.music.append(song);
    }

    const QString albumPath = dir.filePath(QStringLiteral("相册.xcalbum"));
    std::vector<double> saves;
    std::vector<double> reads;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer save;
        save.start();
        if (const Status written = writeAlbumFile(album, albumPath); !written.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(written.error()));
            return 1;
        }
        saves.push_back(msOf(save));
        QElapsedTimer read;
        read.start();
        const Result<AlbumModel> opened = readAlbumFile(albumPath);
        reads.push_back(msOf(read));
        if (!opened.ok() || opened.value().photos.count() != photoCount) {
            std::fprintf(stderr, "read failed: %s\n", opened.ok() ? "rows lost" : qPrintable(opened.error()));
            return 1;
        }
    }
    const double readMs = bench::median(reads);
    const double firstSave = saves.front();
    saves.erase(saves.begin());
    std::printf("album file of %d photos and 2 songs (%lld bytes): first save %.1f ms, later saves %.1f ms, read %.1f ms "
                "(goal < 1000 ms)\n",
                photoCount, QFile(albumPath).size(), firstSave, bench::median(saves), readMs);
    return readMs < 1000.0 ? 0 : 1;
}
