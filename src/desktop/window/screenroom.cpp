#include "desktop/window/screenroom.h"

#include "core/controls/layout.h"
#include "desktop/window/layoutscale.h"

#include <algorithm>
#include <cmath>

QString ScaleFactorProblem(const QByteArray &setting)
{
    bool isNumber = false;
    const double factor = setting.trimmed().toDouble(&isNumber); // as the toolkit reads it
    if (!isNumber || (factor >= SmallestScaleFactor && factor <= LargestScaleFactor))
        return QString();
    return QStringLiteral("QT_SCALE_FACTOR=%1 は倍率に使えません。%2 から %3 までの数にしてください"
                          " (QT_SCALE_FACTOR=%1 is no usable scale: give a number from %2 to %3)")
        .arg(QString::fromLocal8Bit(setting))
        .arg(SmallestScaleFactor)
        .arg(LargestScaleFactor);
}

QString ScreenRoomProblem(const QSize &available, const QSize &frame, double ratio)
{
    // In floating point: at an absurd factor the toolkit's own sizes lie at the ends of int.
    const double width = double(available.width()) - frame.width();
    const double height = double(available.height()) - frame.height();
    const double scale = std::min({width / ClientWidth, height / ClientHeight, 1.0});
    if (std::isfinite(ratio) && ratio > 0 && scale >= SmallestLayoutScale
        && scale * ratio >= SmallestScreenScale)
        return QString();
    return QStringLiteral("この倍率ではウィンドウが読める大きさで画面に入りません（%1 × %2 の場所）"
                          " (at this scale the window cannot fit the screen at a readable size:"
                          " room for %1 x %2)")
        .arg(std::max(available.width(), 0))
        .arg(std::max(available.height(), 0));
}
