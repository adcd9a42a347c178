/*
 * Checks the scale-9 slicing of ScaleBitmap, which builds a new bitmap at the target size from the
 * nine regions of its source. A sliced result is shown at scale 1, while a picture without a grid
 * is shown as it is and scaled. The tests tell the two apart by comparing bitmapData() with
 * getOriginalBitmapData(), and detect a new slicing by comparing the pointer with one taken
 * earlier. They also cover the order of calls, since size, picture and grid may arrive in
 * different orders, and grids or sizes that cannot be sliced.
 */
#include "_public/_images/ScaleBitmap.h"

#include "NinePicture.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapData.h"

#include <gtest/gtest.h>
#include <limits>

using imagetest::ninePicture;
using imagetest::pictureGrid;
using imagetest::regionColor;
using platform::BitmapData;
using platform::TraceCapture;

namespace {

// Makes resizeBitmap() callable from the tests and reads the inherited cssWid and cssHei flags.
// Both are reported negated: a flag that is still true means the owner has not set that side.
class Sliced : public pub::ScaleBitmap
{
public:
    using ScaleBitmap::resizeBitmap;
    using ScaleBitmap::ScaleBitmap;

    bool ownerSetWidth() const { return !cssWid; }
    bool ownerSetHeight() const { return !cssHei; }
};

// The 40 x 20 picture, sliced by its grid.
std::shared_ptr<Sliced> sliced()
{
    auto bitmap = platform::make<Sliced>(ninePicture());
    bitmap->setScale9Grid(pictureGrid);
    return bitmap;
}

TEST(ScaleBitmap, CornersKeepTheirPixelsEdgesAndCentreStretch)
{
    auto bitmap = sliced();
    bitmap->setSize(100, 50);
    EXPECT_EQ(bitmap->width(), 100);
    EXPECT_EQ(bitmap->height(), 50);
    // The bitmap itself is 100 pixels wide after slicing, so scaling on top of that would stretch
    // the corners too.
    EXPECT_EQ(bitmap->scaleX(), 1);
    const BitmapData& shown = *bitmap->bitmapData();
    ASSERT_EQ(shown.rect(), QRect(0, 0, 100, 50));
    struct Case
    {
        int x, y, column, row;
    };
    // Each region is probed at its first and last pixel or close to its ends. On 100 x 50 the
    // right strip starts at 100 - 10 = 90 and the bottom strip at 50 - 5 = 45, so an error of one
    // pixel in a cut shows up as a neighbour's colour.
    const std::vector<Case> cases = {
        // The corners, 10 x 5 each, at their edges.
        {0, 0, 0, 0},
        {9, 4, 0, 0},
        {90, 0, 2, 0},
        {99, 4, 2, 0},
        {0, 45, 0, 2},
        {9, 49, 0, 2},
        {90, 45, 2, 2},
        {99, 49, 2, 2},
        // The edges along their length, the centre of 80 x 40 both ways.
        {10, 0, 1, 0},
        {89, 4, 1, 0},
        {0, 5, 0, 1},
        {9, 44, 0, 1},
        {10, 5, 1, 1},
        {89, 44, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown.getPixel(c.x, c.y), regionColor(c.column, c.row)) << c.x << "," << c.y;
    EXPECT_EQ(bitmap->getOriginalBitmapData()->rect(), QRect(0, 0, 40, 20)) << "the source stays";
}

TEST(ScaleBitmap, NeverSmallerThanItsBorderStrips)
{
    auto bitmap = sliced();
    // The strips take 10 + 10 across and 5 + 5 down, so 10 x 6 is raised to 20 x 10. With no
    // centre left, pixel (10, 5) is already the first of the bottom right corner.
    bitmap->setSize(10, 6);
    EXPECT_EQ(bitmap->bitmapData()->rect(), QRect(0, 0, 20, 10));
    EXPECT_EQ(bitmap->bitmapData()->getPixel(10, 5), regionColor(2, 2)) << "no centre";
}

TEST(ScaleBitmap, AGridBeyondThePictureIsRefused)
{
    // Each grid is too large on one side only: 10 + 31 = 41 exceeds the width of 40, and 5 + 16 =
    // 21 exceeds the height of 20.
    for (const QRectF& grid : {QRectF(10, 5, 31, 10), QRectF(10, 5, 20, 16)}) {
        auto bitmap = platform::make<Sliced>(ninePicture());
        // The width is set before the grid so that the end of the loop can show that a refusal
        // leaves it alone.
        bitmap->setWidth(80);
        TraceCapture traces;
        bitmap->setScale9Grid(grid);
        EXPECT_EQ(traces.lines(), QStringList{"所给数据不符合9切片原则"});
        EXPECT_EQ(bitmap->scale9Grid(), std::nullopt);
        EXPECT_EQ(bitmap->bitmapData(), bitmap->getOriginalBitmapData());
        EXPECT_EQ(bitmap->width(), 80);
    }
}

TEST(ScaleBitmap, TheSameGridDoesNothingAndNoGridScalesPlainly)
{
    auto bitmap = sliced();
    bitmap->setSize(100, 50);
    const auto slicing = bitmap->bitmapData();
    bitmap->setScale9Grid(pictureGrid);
    bitmap->setSize(100, 50);
    EXPECT_EQ(bitmap->bitmapData(), slicing) << "nothing sliced again";

    bitmap->setScale9Grid(std::nullopt);
    EXPECT_EQ(bitmap->bitmapData(), bitmap->getOriginalBitmapData());
    EXPECT_EQ(bitmap->width(), 100);
    EXPECT_EQ(bitmap->height(), 50);
    // The source is shown again, so the width of 100 now comes from scaling: 100 / 40 = 2.5.
    EXPECT_EQ(bitmap->scaleX(), 2.5);

    // The same grid once more slices again, though the size is the last slicing's.
    bitmap->setScale9Grid(pictureGrid);
    EXPECT_NE(bitmap->bitmapData(), bitmap->getOriginalBitmapData());
    EXPECT_EQ(bitmap->bitmapData()->rect(), QRect(0, 0, 100, 50));
    EXPECT_EQ(bitmap->scaleX(), 1);
}

TEST(ScaleBitmap, ANewPictureGridOrSmoothingAtTheSameSizeSlicesAgain)
{
    auto bitmap = sliced();
    bitmap->setSize(100, 50);

    auto plain = std::make_shared<BitmapData>(40, 20, platform::Transparency::Opaque, 0xFF417A6B);
    bitmap->setBitmapData(plain);
    // The size equals that of the last slicing. A check on the size alone would skip the work and
    // leave the old picture on show.
    bitmap->setSize(100, 50);
    EXPECT_EQ(bitmap->bitmapData()->rect(), QRect(0, 0, 100, 50));
    EXPECT_EQ(bitmap->bitmapData()->getPixel(0, 0), 0x417A6Bu) << "the new picture, not the old slicing";

    bitmap->setBitmapData(ninePicture());
    bitmap->setSize(100, 50);
    // Holding the old slicing keeps it alive, so a new one cannot be given the same address and
    // pass for it in the comparison below.
    const auto before = bitmap->bitmapData();
    bitmap->setScale9Grid(QRectF(10, 2, 20, 16));
    EXPECT_NE(bitmap->bitmapData(), before);
    // A top strip of 2 now: row 6 is stretched from the top of the picture.
    EXPECT_EQ(bitmap->bitmapData()->getPixel(0, 6), regionColor(0, 0)) << "cut by the new grid";

    const auto unsmoothed = bitmap->bitmapData();
    bitmap->setSmoothing(platform::Smoothing::On);
    EXPECT_NE(bitmap->bitmapData(), unsmoothed);
    EXPECT_EQ(bitmap->bitmapData()->rect(), QRect(0, 0, 100, 50));
}

TEST(ScaleBitmap, ANewPictureThatCannotHoldTheGridDropsIt)
{
    auto bitmap = sliced();
    bitmap->setSize(100, 50);
    // The grid reaches to x 30 and y 15, beyond a picture of 20 x 10.
    auto small = std::make_shared<BitmapData>(20, 10, platform::Transparency::Opaque, 0xFF417A6B);
    bitmap->setBitmapData(small);
    EXPECT_EQ(bitmap->scale9Grid(), std::nullopt);
    EXPECT_EQ(bitmap->bitmapData(), small) << "shown plainly, never sliced by the old grid";
}

TEST(ScaleBitmap, ASizeBeforeThePictureWaitsForIt)
{
    auto bitmap = platform::make<Sliced>();
    // With no picture there is nothing to scale, so the size is only remembered. Once the 40 x 20
    // picture arrives it gives a scale of 80 / 40 and 40 / 20, both 2.
    bitmap->setSize(80, 40);
    EXPECT_EQ(bitmap->width(), 80);
    EXPECT_EQ(bitmap->height(), 40);
    bitmap->setBitmapData(ninePicture());
    EXPECT_EQ(bitmap->width(), 80);
    EXPECT_EQ(bitmap->scaleX(), 2);
    EXPECT_EQ(bitmap->scaleY(), 2);

    // One side only: the other follows the picture.
    auto wide = platform::make<Sliced>();
    wide->setWidth(120);
    wide->setBitmapData(ninePicture());
    EXPECT_EQ(wide->width(), 120);
    EXPECT_EQ(wide->height(), 20);
}

TEST(ScaleBitmap, SettingASideClearsItsFlagForGood)
{
    auto bitmap = platform::make<Sliced>(ninePicture());
    EXPECT_FALSE(bitmap->ownerSetWidth());
    // The width is set to the value it already has. The flag must clear all the same, so a
    // shortcut for equal values may not come before it.
    bitmap->setWidth(bitmap->width());
    EXPECT_TRUE(bitmap->ownerSetWidth());
    EXPECT_FALSE(bitmap->ownerSetHeight());
    bitmap->setSize(60, 60);
    EXPECT_FALSE(bitmap->ownerSetHeight()) << "setSize is not the owner's height";
    bitmap->setHeight(30);
    EXPECT_TRUE(bitmap->ownerSetHeight());
}

TEST(ScaleBitmap, OddGridsAndSizesNeverBreakTheSlicing)
{
    // A grid whose middle column has no width: that column is left out, the rest is drawn.
    auto bitmap = platform::make<Sliced>(ninePicture());
    // The left column is 10 wide and the right one 40 - 10 = 30, so on a width of 100 the pixels
    // from 10 to 69 have no source. Pixel (50, 25) lies among them and stays transparent.
    bitmap->setScale9Grid(QRectF(10, 5, 0, 10));
    bitmap->setSize(100, 50);
    const BitmapData& shown = *bitmap->bitmapData();
    EXPECT_EQ(shown.rect(), QRect(0, 0, 100, 50));
    EXPECT_EQ(shown.getPixel(0, 0), regionColor(0, 0));
    EXPECT_EQ(shown.getPixel(99, 49), regionColor(2, 2));
    EXPECT_EQ(shown.getPixel32(50, 25) >> 24, 0u) << "no source, nothing drawn";

    // Sliced where it stands, smaller than its border strips: the middle gets none.
    auto small = platform::make<Sliced>(ninePicture());
    // The size comes before the grid here. Setting the grid slices at the current 12 x 6, whereas
    // setSize() on a bitmap that has a grid raises the size to the strips.
    small->setSize(12, 6);
    small->setScale9Grid(pictureGrid);
    EXPECT_EQ(small->bitmapData()->rect(), QRect(0, 0, 12, 6));
    EXPECT_EQ(small->bitmapData()->getPixel(0, 0), regionColor(0, 0));
    EXPECT_EQ(small->bitmapData()->getPixel(11, 0), regionColor(2, 0));

    // Sizes that make no bitmap.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto kept = sliced();
    kept->setSize(100, 50);
    const auto slicing = kept->bitmapData();
    // Each pair has one side that gives no whole pixel. NaN needs care of its own, because every
    // ordered comparison with it is false and a test such as width < 1 would let it through.
    for (const QSizeF& size :
         {QSizeF(0, 50), QSizeF(100, 0), QSizeF(-5, 50), QSizeF(0.5, 50), QSizeF(nan, 50)}) {
        kept->resizeBitmap(size.width(), size.height());
        EXPECT_EQ(kept->bitmapData(), slicing) << size.width() << " x " << size.height();
    }
    kept->setSize(nan, nan);
    EXPECT_EQ(kept->bitmapData(), slicing);
}

} // namespace
