/*
 * Checks a pixel buffer that takes colours as 0xAARRGGBB. Single pixels, filled rectangles and
 * copies between bitmaps are all clipped, so reads outside give 0 and writes outside do nothing.
 * Opaque bitmaps force full alpha, and transparent ones hand back plain colours even though the
 * wrapped image holds premultiplied ones. The copy tests share a fixture with a red source, a
 * half-solid alpha mask and a blue destination, so a pixel's colour tells where it came from.
 */
#include "platform/display/BitmapData.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(BitmapDataTest, ReadsOutsideGiveZero)
{
    BitmapData data(3, 2, Transparency::Opaque, 0xFF112233);
    struct Case
    {
        int x;
        int y;
        quint32 pixel32;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, 0xFF112233}, {2, 1, 0xFF112233}, {-1, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ',' << c.y);
        EXPECT_EQ(data.getPixel32(c.x, c.y), c.pixel32);
        // The plain read is the same pixel without its alpha byte, so outside the bitmap it gives
        // 0 as well.
        EXPECT_EQ(data.getPixel(c.x, c.y), c.pixel32 & 0xFFFFFF);
    }
    data.setPixel32(5, 5, 0xFFFFFFFF);
    // This rectangle covers -10 to -6 on both axes and misses the bitmap completely.
    data.fillRect(QRect(-10, -10, 5, 5), 0xFFFFFFFF);
    EXPECT_EQ(data.getPixel32(0, 0), 0xFF112233u) << "writes outside do nothing";
}

TEST(BitmapDataTest, OpaqueBitmapsKeepFullAlpha)
{
    BitmapData opaque(2, 2, Transparency::Opaque, 0x00000000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF000000u);
    opaque.setPixel32(0, 0, 0x80FF0000);
    // Alpha is raised to full but the red is kept as given. Scaling it by the half alpha first
    // would have left about 0x80.
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);

    BitmapData clear(2, 2, Transparency::Transparent, 0x80FF0000);
    EXPECT_EQ(clear.getPixel32(1, 1), 0x80FF0000u) << "unpremultiplied on the way out";
    // The colour is replaced under the existing alpha of 0x80. In premultiplied storage this means
    // scaling the new green by that alpha, not just swapping the colour bytes.
    clear.setPixel(1, 1, 0x00FF00);
    EXPECT_EQ(clear.getPixel32(1, 1), 0x8000FF00u) << "setPixel keeps the alpha";
}

TEST(BitmapDataTest, FillRectIsClippedToTheBitmap)
{
    BitmapData data(4, 4, Transparency::Transparent, 0);
    // The rectangle reaches 2 to 11 on both axes and is cut to 2 to 3, the last valid column and
    // row.
    data.fillRect(QRect(2, 2, 10, 10), 0xFF0000FF);
    EXPECT_EQ(data.getPixel32(1, 1), 0u);
    EXPECT_EQ(data.getPixel32(3, 3), 0xFF0000FFu);
}

class CopyPixelsTest : public testing::Test
{
protected:
    // Red, opaque.
    BitmapData source{4, 2, Transparency::Opaque, 0xFFFF0000};
    // Left half clear, right half solid.
    BitmapData alpha{4, 2, Transparency::Transparent, 0x00000000};
    // Solid blue, so a pixel that a copy leaves alone still reads 0xFF0000FF.
    BitmapData destination{4, 2, Transparency::Transparent, 0xFF0000FF};

    void SetUp() override { alpha.fillRect(QRect(2, 0, 2, 2), 0xFF000000); }
};

TEST_F(CopyPixelsTest, AnAlphaSourceMasksTheCopy)
{
    struct Case
    {
        const char* name;
        MergeAlpha merge;
        quint32 left;
        quint32 right;
    };
    // The mask is clear on the left and solid on the right. Replacing writes the masked pixel as
    // it is, so the left turns fully transparent. Merging lays it over the target, so a clear
    // pixel leaves the blue. On the right both give solid red.
    for (const Case& c : std::vector<Case>{{"replacing", MergeAlpha::No, 0x00000000, 0xFFFF0000},
                                           {"merging", MergeAlpha::Yes, 0xFF0000FF, 0xFFFF0000}}) {
        SCOPED_TRACE(c.name);
        // A new target for each case, since the replacing copy would otherwise erase the blue that
        // the merging case expects.
        BitmapData target(4, 2, Transparency::Transparent, 0xFF0000FF);
        target.copyPixels(source, source.rect(), QPoint(0, 0), &alpha, QPoint(0, 0), c.merge);
        EXPECT_EQ(target.getPixel32(0, 0), c.left);
        EXPECT_EQ(target.getPixel32(3, 1), c.right);
    }
}

TEST_F(CopyPixelsTest, TheAlphaPointLinesUpWithTheSourceRect)
{
    // Source columns 1..2 read alpha columns 2..3: both solid.
    destination.copyPixels(source, QRect(1, 0, 2, 2), QPoint(0, 0), &alpha, QPoint(2, 0));
    // The alpha point matches the corner of the source rectangle, not the corner of the source
    // bitmap. Adding it to the source column would make column 2 read alpha column 4, which is
    // outside.
    EXPECT_EQ(destination.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(destination.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(destination.getPixel32(2, 0), 0xFF0000FFu) << "outside the copied area";
}

TEST_F(CopyPixelsTest, HalfTransparentSourcesMergeOver)
{
    BitmapData glass(1, 1, Transparency::Transparent, 0x80FF0000);
    destination.copyPixels(glass, glass.rect(), QPoint(0, 0), nullptr, QPoint(), MergeAlpha::Yes);
    const quint32 mixed = destination.getPixel32(0, 0);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    // Alpha 0x80 is 128 of 255, so red gives about 128 and the blue below keeps 255 * 127 / 255 =
    // 127. The tolerance of 1 allows for rounding in premultiplied storage.
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 127, 1);
}

TEST_F(CopyPixelsTest, CopiesAreClippedAtBothEnds)
{
    destination.copyPixels(source, QRect(-2, 0, 4, 1), QPoint(1, 1));
    // Only source columns 0..1 exist; they land at 3..4, of which 3 is inside.
    EXPECT_EQ(destination.getPixel32(3, 1), 0xFFFF0000u);
    // Cutting two columns from the left of the source must move the target by two as well. Without
    // that shift the red would land at 1 and 2, and this pixel would change.
    EXPECT_EQ(destination.getPixel32(2, 1), 0xFF0000FFu);
    EXPECT_EQ(destination.getPixel32(0, 0), 0xFF0000FFu);
}

TEST(BitmapDataTest, CopyingWithinOneBitmapReadsTheOldPixels)
{
    BitmapData data(3, 1, Transparency::Opaque, 0xFF000000);
    data.setPixel(0, 0, 0x0000FF);
    // Source and target overlap in one row: blue, black, black. Copying in place from left to
    // right would write blue to column 1 and then read it back for column 2, which has to stay
    // black.
    data.copyPixels(data, QRect(0, 0, 2, 1), QPoint(1, 0));
    EXPECT_EQ(data.getPixel(1, 0), 0x0000FFu);
    EXPECT_EQ(data.getPixel(2, 0), 0x000000u);
}

TEST(BitmapDataTest, CloneIsIndependentAndDisposeIsHarmless)
{
    BitmapData data(2, 2, Transparency::Opaque, 0xFF00FF00);
    const auto copy = data.clone();
    data.setPixel(0, 0, 0xFF0000);
    EXPECT_EQ(copy->getPixel(0, 0), 0x00FF00u);
    EXPECT_FALSE(copy->transparent());

    const quint64 revision = data.revision();
    data.dispose();
    // Disposing counts as a change of the pixels, so the revision has to grow.
    EXPECT_GT(data.revision(), revision);
    EXPECT_EQ(data.width(), 0);
    EXPECT_EQ(data.getPixel32(0, 0), 0u);
    data.setPixel32(0, 0, 0xFFFFFFFF);
    data.fillRect(QRect(0, 0, 2, 2), 0xFFFFFFFF);
    // Copies must cope with a disposed bitmap on either side. Reading from one leaves the target
    // as it was, so the copy below still shows green.
    data.copyPixels(*copy, copy->rect(), QPoint());
    copy->copyPixels(data, QRect(0, 0, 2, 2), QPoint());
    EXPECT_EQ(copy->getPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(data.clone()->width(), 0);
}

TEST(BitmapDataTest, SizesAreBounded)
{
    EXPECT_THROW(BitmapData(0, 5), Error);
    EXPECT_THROW(BitmapData(5, 9000), Error);
    // Braces are needed: with parentheses this statement would declare a function named QImage and
    // construct nothing, so no error could be thrown.
    EXPECT_THROW(BitmapData{QImage()}, Error);
    const BitmapData fromImage{QImage(3, 4, QImage::Format_RGB32)};
    EXPECT_EQ(fromImage.width(), 3);
    EXPECT_FALSE(fromImage.transparent());
    // The source format has no alpha, which makes the bitmap opaque, but the pixels are still
    // converted to the one premultiplied format.
    EXPECT_EQ(fromImage.image().format(), QImage::Format_ARGB32_Premultiplied);
}

} // namespace
