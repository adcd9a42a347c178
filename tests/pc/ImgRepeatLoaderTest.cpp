/*
 * Tests the skin that tiles its picture along a nine-part grid. A transparent area of the
 * descriptor's size takes the pointer from the start, and the pieces join it in a render after the
 * picture has loaded. The tests therefore put the skin on a stage, wait for the load and then run
 * frames before they count children.
 */
#include "pc/ImgRepeatLoader.h"

#include "ImageSkinFixture.h"
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

using imagetest::ImageSkinFixture;
using imagetest::ninePicture;
using pc::BitmapDataPool;
using pc::ImgRepeatLoader;

namespace {

const QString folder = QStringLiteral("skin/default/img/");

class ImgRepeatLoaderTest : public ImageSkinFixture
{
protected:
    ImgRepeatLoaderTest() { writePicture(QStringLiteral("tile.png"), *ninePicture()); }

    std::shared_ptr<ImgRepeatLoader> placed(const QString& descriptor)
    {
        auto skin = platform::make<ImgRepeatLoader>(descriptor, folder);
        // Being on the stage lets the frames that a test runs reach the skin.
        stage().addChild(skin);
        return skin;
    }

    // The area that takes the pointer, in the skin's space.
    static QRectF pointerArea(const ImgRepeatLoader& skin) { return skin.getChildAt(0)->getBounds(&skin); }
};

TEST_F(ImgRepeatLoaderTest, ATransparentAreaOfTheDescriptorsSizeTakesThePointer)
{
    // The rectangle field has no "img" marker, so nothing is loaded and the lack is traced. The
    // size still counts.
    const auto skin = placed(QStringLiteral("tile.png|(120,40)|r"));
    EXPECT_EQ(skin->width(), 120);
    EXPECT_EQ(skin->height(), 40);
    EXPECT_EQ(pointerArea(*skin), QRectF(0, 0, 120, 40));
    EXPECT_TRUE(skin->hitTestPoint(100, 30, platform::ShapeFlag::Shape));
    EXPECT_EQ(traces.lines(), QStringList{"未找到图片标识"});

    int resizes = 0;
    skin->on(platform::Event::RESIZE, [&](platform::Event&) { ++resizes; });
    skin->setWidth(200);
    EXPECT_EQ(pointerArea(*skin), QRectF(0, 0, 200, 40)) << "redrawn at once";
    EXPECT_EQ(resizes, 1);

    // Without a rectangle the width falls back to 100.
    EXPECT_EQ(platform::make<ImgRepeatLoader>(QStringLiteral("tile.png|r"), folder)->width(), 100);
}

TEST_F(ImgRepeatLoaderTest, ThePictureIsTiledAlongItsGrid)
{
    const auto skin = placed(QStringLiteral("tile.png|img(100,50)|r"));
    ASSERT_TRUE(waitFor([&] { return skin->bitmapData() != nullptr; }));
    EXPECT_EQ(skin->scale9Grid(), QRectF(10, 5, 20, 10)) << "the middle half";
    // The picture's arrival alone does not lay the pieces: they need a render.
    frames(2);
    EXPECT_EQ(skin->numChildren(), 10) << "the pointer area and nine pieces";
    EXPECT_EQ(pointerArea(*skin), QRectF(0, 0, 100, 50));

    // A later skin of the name takes the pooled picture at once, cropped.
    const auto corner = placed(QStringLiteral("tile.png|img(30,15,10,5)|r(2,2)"));
    // No wait comes before this, so the picture must be set during construction.
    ASSERT_NE(corner->bitmapData(), nullptr);
    EXPECT_EQ(corner->bitmapData()->rect(), QRect(0, 0, 10, 5));
    // Two values in the grid field are a size at the origin.
    EXPECT_EQ(corner->scale9Grid(), QRectF(0, 0, 2, 2));
    // Still one entry: the second skin started no load.
    EXPECT_EQ(loadsEnded, QStringList{"tile.png"});
}

TEST_F(ImgRepeatLoaderTest, APictureThatCannotBeLoadedLeavesTheAreaEmpty)
{
    const auto skin = placed(QStringLiteral("none.png|img|r"));
    // A failed load is announced as ended too.
    ASSERT_TRUE(loadsEnd(1));
    frames(1);
    EXPECT_EQ(skin->bitmapData(), nullptr);
    EXPECT_EQ(skin->numChildren(), 1);
    // No substitute is drawn, and the pointer area stays the only child.
    EXPECT_TRUE(skin->graphics().empty());
    EXPECT_EQ(traces.lines(), QStringList{"加载失败: none.png"});
    EXPECT_FALSE(BitmapDataPool::getInstance().isLoading(QStringLiteral("none.png")));
}

} // namespace
