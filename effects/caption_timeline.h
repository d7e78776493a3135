#pragma once

#include "core/record_table.h"
#include "core/records.h"
#include "effects/text_motion.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

class QPainter;

namespace xc {

// The video frame captions move on. The editor's preview runs on it too and is drawn scaled down,
// so a caption crosses the preview in the time it crosses the video.
inline constexpr QSize captionAlbumFrame{1920, 1080};

// A text effect's caption: its text in its font and colour, and where it stands.
struct Caption {
    QString text;
    QFont font;
    QColor colour;
    CaptionBox box;
};

// The album's captions frame by frame, one timeline for the render and the editor's preview so
// that the preview shows what the video will. Each caption starts once, on the first frame whose
// clock reads its start time, and then moves along its path until it has passed. The timeline
// only reads the effect rows: each caption's run state is its own.
class CaptionTimeline {
public:
    // Every caption waits and none has played; each is made in its effect's font for `surface`.
    void start(const RecordTable<TextEffectRecord>& effects, QSize surface = captionAlbumFrame);
    // One frame on `clockText`; with `onlyRow` ≥ 0 that row alone moves.
    void step(const RecordTable<TextEffectRecord>& effects, const QString& clockText, qsizetype onlyRow = -1);

    // Around template changes: a caption shows again only while it moves.
    void hide();
    void show();

    bool anyRunning() const;

    // Paints the visible captions with the surface's coordinates.
    void paint(QPainter& painter) const;

    QSize surface() const { return m_surface; }
    const QList<Caption>& captions() const { return m_captions; }

private:
    QSize m_surface = captionAlbumFrame;
    QList<Caption> m_captions;
};

}  // namespace xc
