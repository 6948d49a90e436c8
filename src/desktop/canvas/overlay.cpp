#include "desktop/canvas/overlay.h"

#include "desktop/bridge/coreqt.h"
#include "desktop/canvas/boldtext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QStringList linesOf(const std::string &caption)
{
    QStringList lines;
    for (const std::string &line : CaptionLines(caption))
        lines << toQt(line);
    return lines;
}

int lineHeightOf(const QFontMetrics &metrics, const QFont &font, bool heightToEm)
{
    return heightToEm ? std::min(metrics.height(), QFontInfo(font).pixelSize()) : metrics.height();
}

} // namespace

Size MeasureCaption(const std::string &caption, const QFont &font, bool heightToEm)
{
    const QFontMetrics metrics(font);
    const QStringList lines = linesOf(caption);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, lineHeightOf(metrics, font, heightToEm) * int(lines.size())};
}

QImage RenderLabel(const OverlayLabel &label, const QFont &font, double k)
{
    const Size shown = label.shownSize();
    if (shown.isEmpty())
        return QImage();
    const QSize pixels = k == 1
        ? toQt(shown)
        : QSize(int(std::ceil(shown.width * k - 1e-9)), int(std::ceil(shown.height * k - 1e-9)));
    QImage rendered(pixels, QImage::Format_RGB32);
    rendered.fill(toQColor(label.backgroundColour()));
    QPainter p(&rendered);
    if (k != 1)
        p.scale(k, k); // the glyphs drawn at the screen's resolution, laid out as at scale 1
    const QFontMetrics metrics(font);
    const int lineHeight = lineHeightOf(metrics, font, label.heightToEm());
    const QStringList lines = linesOf(label.caption());
    p.setFont(font);
    p.setPen(toQColor(label.textColour()));
    for (int i = 0; i < lines.size() && i * lineHeight < shown.height; ++i) {
        const QRect line(0, i * lineHeight, label.size().width, metrics.height());
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        DrawBoldable(p, lines[i], [&](QPointF offset) {
            if (offset.isNull())
                p.drawText(line, flags, lines[i]);
            else
                p.drawText(QRectF(line).translated(offset), flags, lines[i]);
        });
    }
    return rendered;
}
