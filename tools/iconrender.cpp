// Renders the lesson's SVG icon into the PNG sizes the desktop wants:
//   iconrender ICON.svg OUTDIR   writes OUTDIR/polygon-angles-<N>.png for every size.
#include "iconsizes.h"

#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: iconrender ICON.svg OUTDIR\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "iconrender: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    for (int size : IconSizes) {
        const QImage image = RenderIcon(svg, size);
        const QString out = args.at(2) + QStringLiteral("/polygon-angles-%1.png").arg(size);
        if (!image.save(out, "PNG")) {
            std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
