#pragma once

#include <QCache>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace xc::ui {

// Board thumbnails made again from their photos for a screen of more than one device pixel per
// pixel. The thumbnail files are made for one; scaling them up would blur them, so the photo is
// decoded once more at the screen's density, by the same fitting that makes the files. Only
// tiles being painted ask, and a bounded cache keeps what they got: a board of thousands decodes
// what is on screen, and a picture is made again only after it has long left the screen.
class DenseThumbnails {
public:
    // `budgetBytes`: the most the kept pictures may take.
    explicit DenseThumbnails(qint64 budgetBytes = qint64(96) << 20);

    // The framed thumbnail of the photo at `path`, its photo part `size` (as in the file) and
    // its pixels `ratio` times as many, with that device pixel ratio. Null when the photo cannot
    // be decoded: the caller shows the file's picture, and the photo is not tried again.
    QPixmap picture(const QString& path, QSize size, qreal ratio);
    // Photos decoded so far.
    int decodes() const { return m_decodes; }

private:
    QCache<QString, QPixmap> m_pictures;  // cost in KiB
    int m_decodes = 0;
};

}  // namespace xc::ui
