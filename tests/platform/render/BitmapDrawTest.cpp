/*
 * Checks drawing display objects and bitmaps into a BitmapData by reading single pixels of the
 * target. The cases cover the matrix, clip, colour transform, filters and smoothing, and a bitmap
 * drawn into itself. The last test instead renders the stage, to see that a shown bitmap follows
 * later draws and disposal.
 */
#include "RenderFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/Container.h"

using namespace platform;
using rendertest::near;
using rendertest::RenderFixture;

namespace {

class BitmapDrawTest : public RenderFixture
{
protected:
    static QColor pixel(const BitmapData& data, int x, int y)
    {
        // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
        return QColor::fromRgba(data.getPixel32(x, y));
    }
};

TEST_F(BitmapDrawTest, DrawsASubtreeUnderTheMatrixInsideTheClip)
{
    auto holder = make<Container>();
    // Its own place is left out: the matrix alone puts it.
    holder->setX(500);
    holder->addChild(box(0, 0, 20, 20, 0xFF0000));
    auto hidden = holder->addChild(box(0, 0, 5, 5, 0x0000FF));
    hidden->setVisible(false);
    BitmapData target(64, 64, Transparency::Transparent, 0);

    // Scaling comes first, so the box 0..20 becomes 0..40 and then 10..50. The clip is in target
    // coordinates and cuts that to 10..30, hence red at 29 and nothing at 35.
    target.draw(*holder, QTransform::fromScale(2, 2) * QTransform::fromTranslate(10, 10), {},
                QRectF(0, 0, 30, 30));

    EXPECT_TRUE(near(pixel(target, 5, 5), 0x00000000));
    EXPECT_TRUE(near(pixel(target, 12, 12), 0xFFFF0000)) << "descendants keep their visibility";
    EXPECT_TRUE(near(pixel(target, 29, 29), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(target, 35, 35), 0x00000000)) << "outside the clip";
    EXPECT_TRUE(near(pixel(target, 45, 20), 0x00000000));
}

TEST_F(BitmapDrawTest, DrawsFiltersAndColourTransformsBeneathTheSource)
{
    auto holder = make<Container>();
    auto shape = holder->addChild(box(10, 10, 20, 20, 0xFF0000));
    GlowFilter glow;
    glow.color = 0x00FF00;
    shape->setFilters({glow});
    BitmapData target(40, 40, Transparency::Transparent, 0);
    ColorTransform half;
    half.alphaMultiplier = 0.5;

    target.draw(*holder, {}, half);

    EXPECT_TRUE(near(pixel(target, 20, 20), 0x80FF0000));
    // Column 8 is two pixels left of the box, so only the glow reaches it. Its green stays strong
    // while the halved alpha keeps it below 130.
    EXPECT_GT(pixel(target, 8, 20).green(), 200);
    EXPECT_LT(pixel(target, 8, 20).alpha(), 130);
}

TEST_F(BitmapDrawTest, DrawsABitmapWithSmoothingAndColour)
{
    BitmapData source(2, 1, Transparency::Opaque, 0xFF000000);
    source.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData nearest(100, 10, Transparency::Opaque, 0xFF0000FF);
    BitmapData smooth(100, 10, Transparency::Opaque, 0xFF0000FF);
    const QTransform stretch = QTransform::fromScale(50, 10);

    nearest.draw(source, stretch);
    smooth.draw(source, stretch, {}, {}, Smoothing::On);

    // Stretched 50 times, the black pixel covers 0..50 and the white one 50..100. Column 45 is
    // therefore black by nearest pixel, and is lightened by its white neighbour when smoothed.
    EXPECT_EQ(pixel(nearest, 45, 5).red(), 0);
    EXPECT_GT(pixel(smooth, 45, 5).red(), 40);

    ColorTransform red;
    red.setColor(0xFF0000);
    // The clip is one pixel wide, so column 1 keeps the black left by the stretched draw above.
    nearest.draw(source, {}, red, QRectF(0, 0, 1, 1));
    EXPECT_TRUE(near(pixel(nearest, 0, 0), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(nearest, 1, 0), 0xFF000000)) << "clipped away";
}

TEST_F(BitmapDrawTest, DrawIntoItselfReadsThePixelsAsTheyWere)
{
    BitmapData data(4, 1, Transparency::Transparent, 0);
    data.setPixel32(0, 0, 0xFFFF0000);
    // Shifts the picture right by one onto itself. Reading pixels already written would carry the
    // red on to column 2.
    data.draw(data, QTransform::fromTranslate(1, 0));
    EXPECT_TRUE(near(pixel(data, 1, 0), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(data, 2, 0), 0x00000000));
}

TEST_F(BitmapDrawTest, ShowingBitmapsRedrawAndDisposedOnesStayEmpty)
{
    auto data = std::make_shared<BitmapData>(20, 20, Transparency::Transparent, 0);
    stage->addChild(make<Bitmap>(data));
    EXPECT_TRUE(near(at(render(), 10, 10), 0x00000000));

    auto shape = box(0, 0, 20, 20, 0x0000FF);
    // The shape itself is never on the stage, so the blue in the next render can only come through
    // the bitmap's data.
    data->draw(*shape);
    EXPECT_TRUE(near(at(render(), 10, 10), 0xFF0000FF));

    data->dispose();
    // Drawing after disposal has to be harmless and must not bring the image back.
    data->draw(*shape);
    EXPECT_TRUE(data->image().isNull());
    EXPECT_TRUE(near(at(render(), 10, 10), 0x00000000));
}

} // namespace
