// Writes the program's icons for the desktop, as the window draws them: the program icon, or with
// "album" or "package" first the icon of its album files or packages; a PNG of a given size, or
// the scalable SVG.
#include "ui/shell/document_icons.h"
#include "ui/shell/frame_artwork.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int svgSize = 256;

using Paint = std::function<void(QPainter&, qreal)>;

bool writeSvg(const Paint& paint, const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(svgSize, svgSize));
    svg.setViewBox(QRect(0, 0, svgSize, svgSize));
    svg.setTitle(QStringLiteral("相册工坊"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter, svgSize);
    return painter.end();
}

bool writePng(const Paint& paint, int size, const QString& path)
{
    if (size <= 0)
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter, size);
    }
    return image.save(path, "PNG");
}

std::optional<Paint> variant(const QByteArray& name)
{
    using xc::ui::DocumentIcon;
    if (name == "album")
        return [](QPainter& p, qreal s) { xc::ui::paintDocumentIcon(p, s, DocumentIcon::Album); };
    if (name == "package")
        return [](QPainter& p, qreal s) { xc::ui::paintDocumentIcon(p, s, DocumentIcon::Package); };
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::optional<Paint> paint = Paint(&xc::ui::paintApplicationIcon);
    if (argc == 4)
        paint = variant(argv[1]);
    if ((argc != 3 && argc != 4) || !paint) {
        std::fprintf(stderr, "usage: xiangce-icon [album|package] SIZE|svg OUT\n");
        return 2;
    }
    const QByteArray size = argv[argc - 2];
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    if (size == "svg")
        return writeSvg(*paint, out) ? 0 : 1;
    return writePng(*paint, size.toInt(), out) ? 0 : 1;
}
