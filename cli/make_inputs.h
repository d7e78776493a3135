#pragma once

#include <QList>
#include <QStringList>

#include <utility>

namespace xc {
class AlbumDocument;
}

namespace xc::cli {

// The songs, lyrics and karaoke scripts of `make`, checked before anything is imported. The
// n-th lyrics file and the n-th karaoke script belong to the n-th song; a file that cannot be
// used is left out with one line saying why, and so are the files that only made sense beside
// it: the lyrics and karaoke script of a song left out, and the karaoke scripts after one left
// out (karaoke scripts follow the songs by position alone).
struct SongInputs {
    QStringList music, lyrics, karaoke;  // what is imported, in order
    QStringList leftOut;                 // one line per file left out, naming it and why
    // (song, lyrics) rows of the files kept, paired as the command line paired them.
    QList<std::pair<qsizetype, qsizetype>> lyricsPairs;
};
SongInputs checkSongInputs(const QStringList& music, const QStringList& lyrics, const QStringList& karaoke);

// Binds the imported songs and lyrics as the command line paired them.
void bindAsGiven(AlbumDocument& document, const SongInputs& inputs);

}  // namespace xc::cli
