/*
 * Tests the skin composed of a background and overlays, written as parts parted by ":". The
 * background gives the size, and a code in each overlay's descriptor says where it lies or how it
 * is stretched. Layout happens in a render, so a test runs a frame after it changes a size or a
 * picture arrives, and only then reads the places.
 */
#include "pc/SkinCanvas.h"

#include "ImageSkinFixture.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "pc/ImgSkinLoader.h"
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

using imagetest::ImageSkinFixture;
using imagetest::ninePicture;
using pc::SkinCanvas;
using platform::DisplayObject;

namespace {

class SkinCanvasTest : public ImageSkinFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(files.install(R"(
<symbol name="Frame" kind="container"><shape><rect width="200" height="100" fill="#FFFFFF"/></shape></symbol>
<symbol name="Mark" kind="container"><shape><rect width="20" height="10" fill="#417A6B"/></shape></symbol>)"));
    }

    // A composite of these parts, made as the skin lookup makes it, on the stage and laid out.
    std::shared_ptr<SkinCanvas> placed(const QString& value)
    {
        // Empty parts are kept by the split, so "a::b" reaches the canvas as three parts.
        const QStringList parts = value.split(QLatin1Char(':'));
        // The canvas gets the whole list, its first part included, together with the background
        // already made from that part.
        auto canvas = platform::make<SkinCanvas>(parts, pub::Skin::librarys().loadImgSkin(parts.front()));
        stage().addChild(canvas);
        frames(1);
        return canvas;
    }

    static QRectF placeOf(const DisplayObject& overlay)
    {
        return QRectF(overlay.x(), overlay.y(), overlay.width(), overlay.height());
    }
};

TEST_F(SkinCanvasTest, OverlaysLieWhereTheirCodesSay)
{
    // Overlays of 20 x 10 (placeholders without the image marker) on a frame of 200 x 100.
    struct Case
    {
        const char* overlay;
        QRectF expected;
    };
    // Offsets count inwards from the named edge: TR(5,5) gives x = 200 - 20 - 5 = 175. A direction
    // without an edge is centred: T gives (200 - 20) / 2 = 90. Four values also set the size,
    // unless one of the two is 0. Codes are case-sensitive: "br" is none, so its values are
    // margins of a stretched overlay, 200 - 5 = 195 wide.
    const std::vector<Case> cases = {
        {"x|(20,10)|TL(3,4)", {3, 4, 20, 10}},
        {"x|(20,10)|T(0,4)", {90, 4, 20, 10}},
        {"x|(20,10)|TR(5,5)", {175, 5, 20, 10}},
        {"x|(20,10)|L(2,0)", {2, 45, 20, 10}},
        {"x|(20,10)|R(5,5)", {175, 50, 20, 10}},
        {"x|(20,10)|BL(5,5)", {5, 85, 20, 10}},
        {"x|(20,10)|B", {90, 90, 20, 10}},
        {"x|(20,10)|BR(5,5)", {175, 85, 20, 10}},
        {"x|(20,10)|BR(0,0,40,20)", {160, 80, 40, 20}},
        {"x|(20,10)|BR(0,0,40,0)", {180, 90, 20, 10}},
        {"x|(20,10)|br(5,5)", {5, 5, 195, 95}},
        {"x|(20,10)|fill(10,5,10,5)", {10, 5, 180, 90}},
        // Without a code of its own the rectangle field aligns: "(20,10)" reads as offsets.
        {"x|(20,10)", {20, 10, 180, 90}},
        // A library symbol: stretched over the whole.
        {"Mark", {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        const auto canvas = placed(QStringLiteral("Frame:") + QString::fromLatin1(c.overlay));
        ASSERT_EQ(canvas->numChildren(), 2) << c.overlay;
        const auto overlay = canvas->getChildAt(1);
        // The whole part serves as the name of the overlay.
        EXPECT_EQ(overlay->name(), QString::fromLatin1(c.overlay));
        EXPECT_EQ(placeOf(*overlay), c.expected) << c.overlay;
        stage().removeChild(*canvas);
    }
}

TEST_F(SkinCanvasTest, ItsSizeIsTheBackgroundsAndItTakesEveryPointerItself)
{
    const auto canvas = placed(QStringLiteral("Frame:x|(20,10)|BR(5,5)"));
    EXPECT_EQ(canvas->width(), 200);
    EXPECT_EQ(canvas->height(), 100);
    EXPECT_FALSE(canvas->mouseChildren());
    EXPECT_EQ(stage().pointerTarget(QPointF(190, 95)).get(), canvas.get());

    canvas->setWidth(300);
    canvas->setHeight(60);
    EXPECT_EQ(canvas->getChildAt(0)->width(), 300);
    EXPECT_EQ(canvas->graphics().bounds(), QRectF(0, 0, 300, 60)) << "the pointer area at once";
    // The old place still holds here, as a new size only marks the layout for the next render.
    EXPECT_EQ(canvas->getChildAt(1)->x(), 175) << "laid out in the next render";
    frames(1);
    // 300 - 20 - 5 = 275 and 60 - 10 - 5 = 45.
    EXPECT_EQ(placeOf(*canvas->getChildAt(1)), QRectF(275, 45, 20, 10));
}

TEST_F(SkinCanvasTest, PartsThatGiveNoSkinAreLeftOut)
{
    // Two parts give no skin: the unknown "Nowhere" and the empty one between the two colons.
    const auto missing = placed(QStringLiteral("Frame:Nowhere::x|(20,10)|TL"));
    ASSERT_EQ(missing->numChildren(), 2);
    EXPECT_EQ(missing->getChildAt(1)->name(), "x|(20,10)|TL");

    const auto bare = placed(QStringLiteral("Nowhere:x|(20,10)|BR"));
    EXPECT_EQ(bare->width(), 0);
    EXPECT_EQ(bare->numChildren(), 1);
    // Without a background the size is 0 by 0, so the bottom right code gives 0 - 20 and 0 - 10,
    // and the overlay is child 0.
    EXPECT_EQ(placeOf(*bare->getChildAt(0)), QRectF(-20, -10, 20, 10));
}

TEST_F(SkinCanvasTest, AnOverlayIsPlacedAgainWhenItsPictureArrives)
{
    // The first overlay loads the picture and fails; the others wait for a later load of the name.
    const auto canvas = placed(
        QStringLiteral("Frame:m.png|img(20,10)|TL:m.png|img(20,10)|BR(5,5):m.png|img(20,10)|BR(0,0,30,15)"));
    ASSERT_TRUE(loadsEnd(1));
    frames(1);
    // The failure look is 100 by 100 and is aligned at that size: 200 - 100 - 5 = 95 and 100 - 100
    // - 5 = -5.
    EXPECT_EQ(placeOf(*canvas->getChildAt(2)), QRectF(95, -5, 100, 100)) << "grey, failed";
    // Four values fix the size at 30 by 15, so the failure does not move this one.
    EXPECT_EQ(placeOf(*canvas->getChildAt(3)), QRectF(170, 85, 30, 15));

    writePicture(QStringLiteral("m.png"), *ninePicture());
    // The overlays do not try again by themselves. This separate skin of the same name starts the
    // load whose end they hear.
    const auto loader =
        platform::make<pc::ImgSkinLoader>(QStringLiteral("m.png|img"), QStringLiteral("skin/default/img/"));
    ASSERT_TRUE(loadsEnd(2));
    frames(1);
    // Aligned anew with the picture's size: 200 - 40 - 5 = 155 and 100 - 20 - 5 = 75.
    EXPECT_EQ(placeOf(*canvas->getChildAt(2)), QRectF(155, 75, 40, 20)) << "at the picture's own size";
    EXPECT_EQ(placeOf(*canvas->getChildAt(3)), QRectF(170, 85, 30, 15)) << "at the size the canvas gave";
    // Further frames must not shift it: the size that the canvas gives must not set off changes of
    // its own.
    frames(3);
    EXPECT_EQ(placeOf(*canvas->getChildAt(3)), QRectF(170, 85, 30, 15));
}

TEST_F(SkinCanvasTest, ItKeepsWorkingWhenAddedAgain)
{
    const auto canvas = placed(QStringLiteral("x|(200,100):x|(20,10)|BR"));
    stage().removeChild(*canvas);
    // Changed while off the stage, so the canvas has to catch up once it is back: 100 - 20 = 80.
    canvas->getChildAt(0)->setWidth(100);
    frames(1);
    stage().addChild(canvas);
    frames(1);
    EXPECT_EQ(canvas->width(), 100);
    EXPECT_EQ(placeOf(*canvas->getChildAt(1)), QRectF(80, 90, 20, 10));
}

} // namespace
