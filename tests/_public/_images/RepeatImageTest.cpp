/*
 * Checks how a RepeatImage covers its size with a picture: as one repeated bitmap fill without a
 * scale-9 grid, and as up to nine child images with one. Drawing happens on a frame, so a test
 * sets properties, steps frames() and then reads the recorded commands, the children or the pixels
 * of the headless stage. The children are RepeatImages too and draw a frame after they are laid
 * out, which is why pixel checks on a grid need a second frame. The last test calls the static
 * cell copy directly, with no stage involved.
 */
#include "_public/_images/RepeatImage.h"

#include "NinePicture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/skin/CommandText.h"
#include "support/HeadlessStageFixture.h"

#include <QColor>
#include <gtest/gtest.h>

using imagetest::ninePicture;
using imagetest::pictureGrid;
using imagetest::regionColor;
using platform::BitmapData;
using pub::RepeatImage;

namespace {

class RepeatImageTest : public HeadlessStageFixture
{
protected:
    std::shared_ptr<RepeatImage> placed(std::shared_ptr<BitmapData> picture, double width, double height)
    {
        auto image = platform::make<RepeatImage>();
        image->setWidth(width);
        image->setHeight(height);
        image->setBitmapData(std::move(picture));
        stage().addChild(image);
        return image;
    }

    // The stage's colour at a point, without alpha.
    quint32 shown(int x, int y)
    {
        // rgb() sets the alpha byte to 0xFF, so the mask is needed for the result to equal the
        // plain 0xRRGGBB values of regionColor().
        return QColor::fromRgba(qUnpremultiply(headless().image().pixel(x, y))).rgb() & 0xFFFFFF;
    }

    // The areas come in child order, which the tests expect to be column by column, top to bottom,
    // the same order as regionColors.
    static std::vector<QRectF> pieces(const RepeatImage& image)
    {
        std::vector<QRectF> areas;
        for (const auto& child : image.children())
            areas.push_back(QRectF(child->x(), child->y(), child->width(), child->height()));
        return areas;
    }
};

// 30 x 30, white with a sand top-left pixel.
std::shared_ptr<BitmapData> tile()
{
    auto picture = std::make_shared<BitmapData>(30, 30, platform::Transparency::Opaque);
    picture->setPixel(0, 0, 0xD0B892);
    return picture;
}

TEST_F(RepeatImageTest, WithoutAGridThePictureRepeatsOverTheSize)
{
    auto image = placed(tile(), 100, 60);
    frames(1);
    EXPECT_EQ(skintest::commandText(image->graphics().commands()), "BitmapFill Rect0,0,100,60 End");
    // Copies start at multiples of 30, so the sand pixel of the tile returns at x 0, 30 and 90 and
    // at y 0 and 30.
    for (const QPoint& p : {QPoint(0, 0), QPoint(30, 0), QPoint(90, 30)})
        EXPECT_EQ(shown(p.x(), p.y()), 0xD0B892u) << p.x() << "," << p.y();
    // 99 is pixel 9 of the fourth column and 59 is pixel 29 of the second row, so this is a white
    // part of the tile.
    EXPECT_EQ(shown(99, 59), 0xFFFFFFu);
    EXPECT_EQ(shown(100, 30) >> 24, 0u);
    EXPECT_EQ(QColor::fromRgba(headless().image().pixel(101, 30)).alpha(), 0) << "a third of a fourth column";

    image->setWidth(50);
    image->setHeight(30);
    frames(1);
    EXPECT_EQ(skintest::commandText(image->graphics().commands()), "BitmapFill Rect0,0,50,30 End");
}

TEST_F(RepeatImageTest, WithAGridCornersShowOnceAndEdgesRepeat)
{
    auto image = placed(ninePicture(), 100, 50);
    image->setScale9Grid(pictureGrid);
    frames(1);
    // The border strips keep their picture size, 10 wide and 5 high. The middle gets the rest: 100
    // - 10 - 10 = 80 across and 50 - 5 - 5 = 40 down.
    EXPECT_EQ(pieces(*image), (std::vector<QRectF>{{0, 0, 10, 5},
                                                   {0, 5, 10, 40},
                                                   {0, 45, 10, 5},
                                                   {10, 0, 80, 5},
                                                   {10, 5, 80, 40},
                                                   {10, 45, 80, 5},
                                                   {90, 0, 10, 5},
                                                   {90, 5, 10, 40},
                                                   {90, 45, 10, 5}}));
    frames(1); // each piece draws itself on the following frame
    EXPECT_EQ(shown(0, 0), regionColor(0, 0));
    EXPECT_EQ(shown(99, 49), regionColor(2, 2));
    EXPECT_EQ(shown(95, 2), regionColor(2, 0));
    // The top edge, 20 wide in the picture, repeats along its 80: unstretched, twice and more.
    EXPECT_EQ(shown(12, 2), regionColor(1, 0));
    // The middle column starts at 10, so x 32 is 22 into it: past the 20 pixels of the source and
    // inside the second copy.
    EXPECT_EQ(shown(32, 2), regionColor(1, 0));
    EXPECT_EQ(shown(50, 25), regionColor(1, 1));

    // Each size gets its own frame, so the pieces are laid out three more times. They must be
    // replaced or reused, as piling up would leave more than nine.
    for (const QSizeF& size : {QSizeF(120, 60), QSizeF(60, 30), QSizeF(200, 100)}) {
        image->setWidth(size.width());
        image->setHeight(size.height());
        frames(1);
    }
    EXPECT_EQ(image->numChildren(), 9);
    // At 200 x 100 the bottom right corner starts at 200 - 10 = 190 and 100 - 5 = 95.
    EXPECT_EQ(pieces(*image).back(), QRectF(190, 95, 10, 5));
}

TEST_F(RepeatImageTest, APictureBeforeASizeGivesItsOwn)
{
    // The image is on no stage and no frame runs, so the size has to be taken inside
    // setBitmapData() itself, and without a RESIZE event.
    auto image = platform::make<RepeatImage>();
    int resizes = 0;
    image->on(platform::Event::RESIZE, [&](platform::Event&) { ++resizes; });
    image->setBitmapData(tile());
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 30);
    EXPECT_EQ(resizes, 0);
    image->setBitmapData(ninePicture());
    EXPECT_EQ(image->width(), 30) << "a size it has stays";
}

TEST_F(RepeatImageTest, ANewPictureGridOrSmoothingAtTheSameSizeIsDrawn)
{
    auto image = placed(tile(), 60, 30);
    frames(1);
    auto green = std::make_shared<BitmapData>(30, 30, platform::Transparency::Opaque, 0xFF417A6B);
    // Width and height stay at 60 x 30, so only the change of picture can cause this redraw.
    image->setBitmapData(green);
    frames(1);
    EXPECT_EQ(shown(0, 0), 0x417A6Bu) << "the new picture at the size last drawn";

    image->setBitmapData(ninePicture());
    image->setWidth(100);
    image->setHeight(50);
    frames(1);
    image->setScale9Grid(pictureGrid);
    frames(2);
    EXPECT_EQ(image->numChildren(), 9) << "a grid at the size last drawn";
    EXPECT_TRUE(image->graphics().empty()) << "the earlier fill is gone";

    // The flag has to reach the pieces as well, since they do the drawing once a grid is set.
    image->setSmooth(true);
    frames(1);
    ASSERT_EQ(image->numChildren(), 9);
    for (const auto& child : image->children())
        EXPECT_TRUE(std::static_pointer_cast<RepeatImage>(child)->smooth());
}

TEST_F(RepeatImageTest, OddGridsLeaveOutTheCellsWithoutArea)
{
    // A middle column of no width in the picture.
    auto thin = placed(ninePicture(), 100, 50);
    // The grid starts and ends at x 10, which leaves a left column of 10 and a right one of 30.
    // Two columns of three rows make the six children.
    thin->setScale9Grid(QRectF(10, 5, 0, 10));
    // Smaller than its border strips: the middles get none, the corners keep their size.
    auto small = placed(ninePicture(), 15, 8);
    // The strips need 20 x 10 but the size is 15 x 8. The middles shrink to nothing and the four
    // corners stand side by side, reaching past the size that was set.
    small->setScale9Grid(pictureGrid);
    frames(2);
    EXPECT_EQ(thin->numChildren(), 6);
    EXPECT_EQ(pieces(*small),
              (std::vector<QRectF>{{0, 0, 10, 5}, {0, 5, 10, 5}, {10, 0, 10, 5}, {10, 5, 10, 5}}));
}

TEST_F(RepeatImageTest, ACellCopyIsAtLeastOnePixelAndWhiteOutsideThePicture)
{
    const auto picture = ninePicture();
    struct Case
    {
        QRectF rect;
        QRect size;
        quint32 topLeft;
    };
    // The first rect lies wholly inside the picture. The second has a width of 0.5 and a height of
    // -3, both raised to 1, and its pixel (5, 5) is in column 0, row 1. The third starts 5 pixels
    // left of the picture, so its first pixel has no source and stays white.
    const std::vector<Case> cases = {
        {{30, 15, 10, 5}, {0, 0, 10, 5}, 0xFF000000 | regionColor(2, 2)},
        {{5, 5, 0.5, -3}, {0, 0, 1, 1}, 0xFF000000 | regionColor(0, 1)},
        {{-5, 0, 10, 10}, {0, 0, 10, 10}, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        const auto copy = RepeatImage::getOriginalBitmap(*picture, c.rect);
        EXPECT_EQ(copy->rect(), c.size);
        EXPECT_EQ(copy->getPixel32(0, 0), c.topLeft);
    }
}

} // namespace
