/*
 * Keeps every overlay's per-frame state for a render. prepare resets all clocks and flags, loads
 * the picture effects, the first song's lyrics and the karaoke script, and sets up captions and
 * pictures for frame 1; advance then moves the timelines one frame in a fixed order (karaoke, LRC
 * clock and line, song switch, captions, pictures); paint draws whatever state is current. prepare
 * must run before advance, since only the plan's address is kept and advance reads the songs
 * through it. Captions and pictures are always stepped for the frame after the one given.
 */
#include "render/overlay_timelines.h"

#include "audio/binding.h"
#include "core/album_model.h"
#include "effects/album_length.h"
#include "render/lyrics_type_choice.h"

#include <QPainter>

#include <algorithm>

namespace xc {

namespace {

// The lyrics row of a song: the row bound to it, row 0 when none is.
qsizetype lyricsRowOfSong(const AlbumModel& model, qsizetype musicRow)
{
    // A song with no bound lyrics row falls back to the first lyrics file.
    return boundLyricsRow(model, musicRow).value_or(0);
}

}  // namespace

OverlayTimelines::OverlayTimelines(QSize surface) : m_surface(surface), m_karaoke(surface) {}

QStringList OverlayTimelines::prepare(const AlbumModel& model, const AlbumPlan& plan, const QString& lyricsChoice)
{
    QStringList problems;
    // Only the address is stored, so the plan has to outlive this render's calls to advance.
    m_plan = &plan;
    m_showLrc = lrcLinesShown(model, lyricsChoice);
    m_showKaraoke = karaokeShown(model, lyricsChoice);
    m_lyricClock = 0;
    m_lyricTimeText = QStringLiteral("00:00");
    m_albumTimeText.clear();
    m_songIndex = 0;
    m_lrcState = lrcState::off;
    m_shownLyricsRow = -1;
    m_timedLines.clear();
    m_lrcLabel = LrcLabel{};
    m_styledRow = -1;
    m_lrcVisible = false;
    // Karaoke starts visible, while the LRC line becomes visible only once lyrics are loaded
    // below.
    m_karaokeVisible = true;

    m_captions.start(model.textEffects, m_surface);
    // One slot per picture-effect row, so indices match rows even when a load fails; a failed slot
    // keeps no frames, and stepPictures never shows it.
    m_pictures = QList<PictureOverlay>(model.pictureEffects.count());
    for (qsizetype i = 0; i < model.pictureEffects.count(); ++i) {
        // A picture that cannot be read is left out; the album goes on without it.
        Result<PictureEffectFrames> loaded = loadPictureEffect(model.pictureEffects[i], m_surface);
        if (loaded.ok())
            m_pictures[i].effect = std::move(loaded.value());
        else
            problems << loaded.error();
    }
    // Sets up the pictures for frame 1 before the first advance, which in turn steps them for
    // albumFrame + 1.
    stepPictures(1);

    if (!model.lyrics.isEmpty() && !plan.songs.isEmpty()) {
        m_lrcVisible = true;
        // With no karaoke rows, or a choice of LRC or both, the first song's bound lyrics row is
        // used; a karaoke-only choice takes row 0.
        const bool chooseByBinding = model.karaoke.isEmpty() || lyricsChoice == lyricsType::lrc
                                     || lyricsChoice == lyricsType::both;
        showLyricsOf(model, chooseByBinding ? lyricsRowOfSong(model, plan.songs.first().musicRow) : 0, problems);
        // The state becomes running even when the parse failed; the failure is only added to the
        // problems.
        m_lrcState = lrcState::running;
    }
    // A fresh timeline on each prepare, so a second render does not carry on from where the first
    // one stopped.
    m_karaoke = KaraokeTimeline(m_surface);
    // Karaoke starts only with karaoke rows, music rows and a choice other than LRC-only;
    // otherwise it stays in its fresh state.
    if (!model.karaoke.isEmpty() && !model.music.isEmpty() && lyricsChoice != lyricsType::lrc) {
        if (const Status started = m_karaoke.start(model); !started.ok())
            problems << started.error();
    }
    stepCaptions(model, 1);
    return problems;
}

void OverlayTimelines::showLyricsOf(const AlbumModel& model, qsizetype row, QStringList& problems)
{
    // The row is recorded as shown even when parsing fails.
    if (const Status parsed = m_timedLines.parse(model.lyrics[row].path); !parsed.ok())
        problems << parsed.error();
    m_shownLyricsRow = row;
}

void OverlayTimelines::hide()
{
    m_lrcVisible = false;
    m_karaokeVisible = false;
    m_captions.hide();
    for (PictureOverlay& picture : m_pictures)
        picture.visible = false;
}

void OverlayTimelines::show()
{
    m_lrcVisible = true;
    m_karaokeVisible = true;
    m_captions.show();
    // Pictures outside their time stay hidden; only the running ones come back.
    for (PictureOverlay& picture : m_pictures)
        picture.visible = picture.running;
}

QStringList OverlayTimelines::advance(const AlbumModel& model, qint64 albumFrame)
{
    QStringList problems;
    if (m_showKaraoke) {
        // On a frame where looping music brings song 0 back, the karaoke script is restarted; on
        // any other frame it moves one frame.
        const Status stepped = songsStartOverAt(albumFrame) ? m_karaoke.repeatSongs(model) : m_karaoke.advanceFrame(model);
        if (!stepped.ok())
            problems << stepped.error();
    }

    // The lyric clock counts only while LRC is running, so it stops in the other states.
    if (m_lrcState == lrcState::running)
        ++m_lyricClock;
    m_albumTimeText = timeText(albumFrame);
    // With no lyrics rows, the LRC line is hidden again on every frame.
    if (model.lyrics.isEmpty())
        m_lrcVisible = false;

    if (m_lrcState == lrcState::running && m_showLrc) {
        m_lyricTimeText = timeText(m_lyricClock);
        // The lookup key is the time text, so the same line is found on every frame that shares
        // that text.
        if (const std::optional<QString> line = m_timedLines.find(m_lyricTimeText)) {
            // Measuring and placing the label is only redone when the line changes.
            if (*line != m_lrcLabel.text || m_styledRow != m_shownLyricsRow) {
                // The previous label's top-left is passed on to the restyled label.
                m_lrcLabel = applyLrcStyle(model.lyrics[m_shownLyricsRow], *line, m_surface, m_lrcLabel.geometry.topLeft());
                m_styledRow = m_shownLyricsRow;
            }
        }
        switchSongIfDue(model, problems);
    }

    // The album frame after this one, as in prepare's step for frame 1.
    stepCaptions(model, albumFrame + 1);
    stepPictures(albumFrame + 1);
    return problems;
}

// While LRC lines run, captions keep to the song's clock as the lines do; otherwise the album's
// clock, so that a caption is due at its time in the video (frame n is at n / 25 s).
void OverlayTimelines::stepCaptions(const AlbumModel& model, qint64 nextFrame)
{
    const bool lrcLinesRunning = m_lrcState == lrcState::running && m_showLrc;
    m_captions.step(model.textEffects, lrcLinesRunning ? m_lyricTimeText : timeText(nextFrame));
}

// The video's frame n is album frame n, at n / 25 s (frame 0 is the start picture alone).
void OverlayTimelines::stepPictures(qint64 nextFrame)
{
    for (PictureOverlay& overlay : m_pictures) {
        const bool shown = !overlay.effect.frames.isEmpty() && overlay.effect.shownAt(nextFrame);
        overlay.running = shown;
        overlay.visible = shown;
        if (shown)
            overlay.picture = overlay.effect.pictureAt(nextFrame);
    }
}

// The karaoke timeline knows the songs only once through; the plan knows when looping music
// brings the first song back.
bool OverlayTimelines::songsStartOverAt(qint64 albumFrame) const
{
    const QList<SongSpan>& songs = m_plan->songs;
    // The first song is skipped, since it starts the album rather than coming back; min keeps an
    // empty list valid. E.g. songs with rows 0, 1, 0 starting at frames 0, 500 and 900 give true
    // at 900 only.
    return std::any_of(songs.begin() + std::min<qsizetype>(1, songs.size()), songs.end(), [&](const SongSpan& song) {
        return song.musicRow == 0 && song.startFrame == albumFrame;
    });
}

void OverlayTimelines::switchSongIfDue(const AlbumModel& model, QStringList& problems)
{
    const QList<SongSpan>& songs = m_plan->songs;
    if (m_songIndex < songs.size()) {
        // The clock grows by one per frame, so equality is met exactly when the song's frames have
        // been played; it is then reset for the next song.
        if (songs[m_songIndex].frames == m_lyricClock) {
            m_lyricClock = 0;
            m_lrcLabel.text.clear();
            ++m_songIndex;
            if (m_songIndex < songs.size()) {
                const int musicRow = songs[m_songIndex].musicRow;
                // The music row is compared with the number of lyrics rows; when it is past them,
                // LRC stops for the rest of the render.
                if (musicRow < model.lyrics.count())
                    showLyricsOf(model, lyricsRowOfSong(model, musicRow), problems);
                else
                    m_lrcState = lrcState::noLyricsForSong;
            }
        }
    }
    // Once the last song is over, LRC stays stopped for the rest of the render.
    if (m_songIndex >= songs.size())
        m_lrcState = lrcState::pastLastSong;
}

void OverlayTimelines::paint(QPainter& painter) const
{
    if (m_lrcVisible)
        paintLrcLabel(painter, m_lrcLabel);
    if (m_karaokeVisible)
        paintKaraokeDisplay(painter, m_karaoke.display());
    m_captions.paint(painter);
    for (const PictureOverlay& picture : m_pictures) {
        if (!picture.visible || picture.picture.isNull())
            continue;
        // Each picture carries its own opacity, which is reset to 1.0 afterwards so that later
        // drawing is not faded.
        painter.setOpacity(picture.effect.opacity);
        painter.drawImage(picture.effect.geometry.topLeft(), picture.picture);
        painter.setOpacity(1.0);
    }
}

}  // namespace xc
