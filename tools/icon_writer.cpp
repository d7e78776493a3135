// Writes the program's icon, as the window draws it, for the desktop: a PNG of a given size, or
// the scalable SVG.
#include "ui/shell/frame_artwork.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int svgSize = 256;

bool writeSvg(const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(svgSize, svgSize));
    svg.setViewBox(QRect(0, 0, svgSize, svgSize));
    svg.setTitle(QStringLiteral("相册工坊"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    xc::ui::paintApplicationIcon(painter, svgSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: xiangce-icon SIZE|svg OUT\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (QByteArray(argv[1]) == "svg")
        return writeSvg(out) ? 0 : 1;
    return xc::ui::applicationIcon(std::atoi(argv[1])).save(out, "PNG") ? 0 : 1;
}
