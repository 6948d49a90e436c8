#include "desktop/canvas/boldtext.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Bold ink over regular ink wanted: the toolkit's own bold at the layout's size gives 1.6 or
// more for the lesson's faces; below 1.5 a bold caption reads as regular.
constexpr double WantedInkRatio = 1.55;
constexpr int MostWidening = 64;
// Glyphs up to this size the toolkit's raster engine draws from its glyph cache, emboldened;
// larger ones as outlines.
constexpr int CachedGlyphPixels = 64;
constexpr int ReferencePixels = 32;

// Ink of the caption drawn at this scale, widened by `widen` device pixels.
double inkOf(const QFont &font, double scale, const QString &text, int widen)
{
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + metrics.height(), metrics.height() * 1.5);
    QImage image(int(std::ceil(size.width() * scale)) + widen + 2,
                 int(std::ceil(size.height() * scale)) + widen + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int dy = 0; dy <= widen; ++dy)
        for (int dx = 0; dx <= widen; ++dx)
            p.drawText(QRectF(QPointF((1 + dx) / scale, (1 + dy) / scale), size),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(row[x]);
    }
    return ink;
}

// The painter's scale: device pixels per unit along x (the lesson never rotates text).
double scaleOf(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    return std::hypot(t.m11(), t.m12());
}

} // namespace

int BoldWidening(const QFont &font, double scale, const QString &text)
{
    if (!font.bold() || text.trimmed().isEmpty() || !(scale > 0))
        return 0;
    // Unscaled and below the size from which glyphs are drawn as outlines, the toolkit's bold
    // is whole: the layout at its own size is drawn exactly as the toolkit draws it.
    if (scale == 1 && QFontInfo(font).pixelSize() < CachedGlyphPixels)
        return 0;
    // Widget painting and the canvas letters run on the window's thread; a page rendered
    // elsewhere keeps its own answers.
    thread_local QHash<QString, int> known;
    const QString key
        = font.key() + QLatin1Char('|') + QString::number(scale, 'g', 6) + QLatin1Char('|') + text;
    if (auto it = known.constFind(key); it != known.constEnd())
        return *it;
    // The ratio wanted: the toolkit's own for this caption where its bold is whole, up to
    // what reads as bold.
    QFont reference = font, regular = font;
    reference.setPixelSize(ReferencePixels);
    regular.setBold(false);
    QFont referenceRegular = reference;
    referenceRegular.setBold(false);
    const double referenceRegularInk = inkOf(referenceRegular, 1, text, 0);
    const double wanted = referenceRegularInk > 0
        ? std::min(WantedInkRatio, inkOf(reference, 1, text, 0) / referenceRegularInk)
        : WantedInkRatio;
    const double regularInk = inkOf(regular, scale, text, 0);
    int widen = 0;
    if (regularInk > 0) {
        while (widen < MostWidening && inkOf(font, scale, text, widen) < wanted * regularInk)
            ++widen;
    }
    known.insert(key, widen);
    return widen;
}

void DrawBoldable(QPainter &painter, const QString &text,
                  const std::function<void(QPointF offset)> &draw)
{
    const double scale = scaleOf(painter);
    const int widen = BoldWidening(painter.font(), scale, text);
    if (widen == 0) {
        draw(QPointF());
        return;
    }
    // Shifted both ways about the caption's own place, so it keeps its position.
    const int first = -widen / 2;
    for (int dy = first; dy <= first + widen; ++dy)
        for (int dx = first; dx <= first + widen; ++dx)
            draw(QPointF(dx / scale, dy / scale));
}
