#pragma once

#include "core/keywords.h"
#include "core/result.h"
#include "effects/picture_effects.h"
#include "effects/text_effects.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace xc {
class AlbumDocument;
class Workspace;
}  // namespace xc

namespace xc::cli {

// What an album is made of on the command line, checked before anything is done: the inputs
// and choices `make` renders and `album` saves.
struct AlbumRequest {
    QStringList photos, music, lyrics, karaoke;
    QList<TextEffectDraft> texts;
    QList<PictureEffectDraft> overlays;
    QString intro;
    bool musicFromStart = false;
    QString kind = kw::kindDvd;
    QString tvSystem = kw::tvPal;
    QString quality = kw::qualityHigh;
    QString syncMode = kw::syncPhotos;
    QString landscapeCrop = kw::landscapeCropFull;
    QString portraitCrop = kw::portraitCropZoom;
    bool loopMusic = false;
    bool loopPictures = false;
    bool strict = false;
    std::optional<quint64> seed;
};

// The options that make an AlbumRequest.
struct AlbumOptions {
    AlbumOptions();
    QList<QCommandLineOption> all() const;

    QCommandLineOption photos, music, lyrics, karaoke, text, overlay, intro, musicFromStart, kind, tv, quality, sync, loopMusic,
        loopPictures, landscapeCrop, portraitCrop, strict, seed;
};

// Maps a choice of the command line onto its value; fails with the accepted choices. `command`
// starts the message ("make").
Result<QString> chooseOption(const QString& command, const QString& option, const QString& given,
                             const QList<std::pair<QString, QString>>& choices);

// The output's kind, TV system and quality given on the command line into `request`; the
// others keep the values `request` has.
Status readOutputChoices(const QCommandLineParser& parser, const AlbumOptions& options, const QString& command, AlbumRequest& request);

// The photos (options and positional arguments) and the rest of the album's options.
Result<AlbumRequest> readAlbumRequest(const QCommandLineParser& parser, const AlbumOptions& options, const QString& command);

// How building an album ended. A failure's message is empty when it has been told already.
struct BuiltAlbum {
    enum class Outcome { Built, Failed, Stopped } outcome = Outcome::Built;
    QString error;
};

// Makes the album as the desktop's actions would, each one step of `document` (started up
// already): settings, photos, songs, lyrics, karaoke scripts, their bindings, text and picture
// effects, the intro, the album length. Files that cannot be used are skipped with a warning on
// stderr, or refuse the whole album under `strict`; `stop` is asked between the steps.
BuiltAlbum buildAlbum(AlbumDocument& document, const Workspace& workspace, const AlbumRequest& request,
                      const std::function<bool()>& stop);

}  // namespace xc::cli
