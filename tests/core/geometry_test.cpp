#include "core/base/geometry.h"
#include "core/canvas/pixelimage.h"

#include <gtest/gtest.h>

// The rectangle conventions the drawing was written against: last pixel included, empty ones
// vanish from unions and meet nothing.
TEST(Geometry, RectsKeepTheirConventions)
{
    const Rect a(10, 20, 5, 4);
    EXPECT_EQ(a.right(), 14);
    EXPECT_EQ(a.bottom(), 23);
    EXPECT_EQ(Rect::fromCorners(10, 20, 14, 23), a);
    EXPECT_EQ(a | Rect(), a);
    EXPECT_EQ(Rect() | a, a);
    EXPECT_TRUE((a & Rect(15, 20, 3, 3)).isEmpty()); // touching, not meeting
    EXPECT_EQ(a & Rect(12, 22, 10, 10), Rect(12, 22, 3, 2));
    EXPECT_EQ(a | Rect(0, 0, 1, 1), Rect(0, 0, 15, 24));
    EXPECT_TRUE(a.contains(14, 23));
    EXPECT_FALSE(a.contains(15, 23));
    EXPECT_EQ(a.adjusted(-1, -1, 1, 1), Rect(9, 19, 7, 6));
}

TEST(PixelImage, RowsAreTheCoresOwnPixels)
{
    PixelImage image(3, 2);
    image.fill(MakeRgb(255, 255, 255));
    image.setPixel(2, 1, MakeRgb(1, 2, 3));
    EXPECT_EQ(image.bytesPerLine(), 12);
    EXPECT_EQ(image.scanLine(1)[2], 0xff010203u);
    const PixelImage part = image.copy(Rect(1, 1, 5, 5));
    EXPECT_EQ(part.size(), (Size {2, 1}));
    EXPECT_EQ(part.pixel(1, 0), MakeRgb(1, 2, 3));
    EXPECT_TRUE(PixelImage(0, 5).isNull());
}
