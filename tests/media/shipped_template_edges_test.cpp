#include "media/flash_template_player.h"

#include "tests/media/movie_fixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace xc {
namespace {

// A quarter of the album's size: a strip of 4 album pixels is still one whole pixel here.
const QSize canvas(480, 270);
constexpr int frameStep = 5;
// Below this opacity an edge pixel shows what lies under the movie (black in an album).
constexpr int coveredAlpha = 200;

// Writes every picture the movie reads, each filling its box as a fitted photo fills its slot.
void writePictures(const test::TemplateFolder& folder, const QJsonObject& movie)
{
    static const QRegularExpression pictureName(QStringLiteral("^picture_(\\d+)\\.rar$"));
    for (const QJsonValue& value : movie.value("assets").toArray()) {
        const QJsonObject asset = value.toObject();
        const QRegularExpressionMatch name = pictureName.match(asset.value("p").toString());
        if (!name.hasMatch())
            continue;
        const QImage picture = test::detailedPicture(QSize(asset.value("w").toInt(), asset.value("h").toInt()));
        const int slot = name.captured(1).toInt();
        if (slot == 0)
            folder.writeStartPicture(picture);
        else
            folder.writeSlotPicture(slot, picture);
    }
}

// The edges of `frame` where what lies under the movie shows through, as "left 12 px".
QStringList uncoveredEdges(const QImage& frame)
{
    struct Edge {
        const char* name;
        QPoint start, step;
        int length;
    };
    const int w = frame.width(), h = frame.height();
    QStringList uncovered;
    for (const Edge& edge : {Edge{"left", {0, 0}, {0, 1}, h}, Edge{"right", {w - 1, 0}, {0, 1}, h},
                             Edge{"top", {0, 0}, {1, 0}, w}, Edge{"bottom", {0, h - 1}, {1, 0}, w}}) {
        int count = 0;
        for (int i = 0; i < edge.length; ++i)
            count += qAlpha(frame.pixel(edge.start + edge.step * i)) < coveredAlpha;
        if (count > 0)
            uncovered << QStringLiteral("%1 %2 px").arg(QLatin1String(edge.name)).arg(count);
    }
    return uncovered;
}

// Every shipped movie, its pictures filling their boxes, covers all four edges of the frame in
// every 5th frame: nothing of the black under the movie shows as a strip at an edge.
TEST(ShippedTemplates, CoverEveryEdgeOfEveryFifthFrame)
{
    const QDir templates(test::sourcePath(QStringLiteral("data/templates")));
    const QStringList names = templates.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(names.size(), 60);
    QStringList findings;
    for (const QString& name : names) {
        const QByteArray bytes = test::readFile(templates.filePath(name + QStringLiteral("/movie.json")));
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        const test::TemplateFolder folder;
        folder.writeMovieBytes(bytes);
        writePictures(folder, QJsonDocument::fromJson(bytes).object());
        FlashTemplatePlayer player(canvas);
        ASSERT_TRUE(player.Movie(folder.moviePath()).ok()) << name.toStdString();
        QImage frame(canvas, QImage::Format_ARGB32_Premultiplied);
        for (int f = 0; f < player.TotalFrames(); f += frameStep) {
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            player.FrameNum(f);
            player.paintFrame(painter);
            painter.end();
            if (const QStringList edges = uncoveredEdges(frame); !edges.isEmpty())
                findings << QStringLiteral("%1 frame %2: %3").arg(name).arg(f).arg(edges.join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace xc
