/*
 * Builds the table row of one photo as an import would leave it: a 4000 × 3000 landscape JPEG
 * alone in its own template folder, with thumbnail and crop both marked done. Benches use it to
 * fill an album without reading a photo. Photo 7 gets the path /photos/IMG_0007.jpg, the name
 * IMG_0007 and the template folder "7".
 */
#include "bench/photo_rows.h"

#include "core/keywords.h"

namespace xc::bench {

PhotoRecord singlePhotoRow(int number)
{
    PhotoRecord photo;
    const QString n = QString::number(number);
    photo.seq = n;
    photo.path = QStringLiteral("/photos/IMG_%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
    photo.name = QStringLiteral("IMG_%1").arg(number, 4, 10, QLatin1Char('0'));
    photo.ext = QStringLiteral(".jpg");
    photo.width = QStringLiteral("4000");
    photo.height = QStringLiteral("3000");
    photo.orientation = kw::landscapePhoto;
    photo.templateFolder = n;
    photo.templatePhotoCount = QStringLiteral("1");
    photo.slotName = QStringLiteral("picture_1");
    photo.thumbDone = kw::done;
    photo.cropDone = kw::done;
    return photo;
}

}  // namespace xc::bench
