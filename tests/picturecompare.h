#pragma once

// The core's picture comparisons (tests/core/picturecompare.h) for pictures the window made:
// the same arithmetic, on copies of the toolkit's images.

#include "core/picturecompare.h"
#include "desktop/bridge/coreqt.h"

#include <QImage>

inline QImage ReducedPicture(const QImage &fine, QSize size, double scale)
{
    return wrapPixels(ReducedPicture(toPixels(fine), fromQt(size), scale)).copy();
}

inline PictureDifference ComparePictures(const QImage &reference, const QImage &picture)
{
    return ComparePictures(toPixels(reference), toPixels(picture));
}

inline double UniformBlockShareAlongEdges(const QImage &picture)
{
    return UniformBlockShareAlongEdges(toPixels(picture));
}
