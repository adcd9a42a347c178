/*
 * Tests the skin that shows one picture, plain or cut into nine slices. It shows a white
 * placeholder at once, and with the "img" marker it takes its picture from the pool or has it
 * loaded there. Skins of one name share that load and the pooled picture, and a failure turns them
 * grey. Loads end in the event loop, so the tests wait through arrived() or loadsEnd() and set any
 * owner's size before that.
 */
#include "pc/ImgSkinLoader.h"

#include "ImageSkinFixture.h"

#include <gtest/gtest.h>

using imagetest::ImageSkinFixture;
using imagetest::ninePicture;
using imagetest::regionColor;
using pc::BitmapDataPool;
using pc::ImgSkinLoader;
using platform::BitmapData;

namespace {

const QString folder = QStringLiteral("skin/default/img/");

class ImgSkinLoaderTest : public ImageSkinFixture
{
protected:
    ImgSkinLoaderTest() { writePicture(QStringLiteral("btn.png"), *ninePicture()); }

    // The skins are not put on the stage: loading and resizing work without it.
    static std::shared_ptr<ImgSkinLoader> skin(const QString& descriptor)
    {
        return platform::make<ImgSkinLoader>(descriptor, folder);
    }

    // Until the skin shows a picture of that size as its source.
    static bool arrived(const ImgSkinLoader& skin, const QSize& size)
    {
        return waitFor([&] {
            // The pool is asked first, so the source is compared only once the picture is there.
            // The size is that of the cropped source: 10 by 5 for "img(30,15,10,5)", whatever size
            // the skin is shown at.
            return BitmapDataPool::getInstance().isExist(skin.imgName()) &&
                   skin.getOriginalBitmapData()->rect().size() == size;
        });
    }
};

TEST_F(ImgSkinLoaderTest, APlaceholderOfTheRectangleSizeShowsFirst)
{
    struct Case
    {
        const char* descriptor;
        QSize size;
    };
    // Without the image marker nothing is loaded: the placeholder stays.
    const std::vector<Case> cases = {
        {"btn.png|(120,40)", {120, 40}}, {"btn.png|(0,0,30,20)|9", {30, 20}}, {"btn.png|(1,2,3)", {100, 50}},
        {"btn.png", {100, 50}},          {"btn.png|(0,40)", {100, 50}},       {"btn.png|(-5,40)", {100, 50}},
        {"btn.png|(0.5,40)", {100, 50}}, {"btn.png|(wide,40)", {100, 50}},
    };
    for (const Case& c : cases) {
        const auto placeholder = skin(QString::fromLatin1(c.descriptor));
        EXPECT_EQ(placeholder->imgName(), "btn.png");
        const BitmapData& shown = *placeholder->bitmapData();
        EXPECT_EQ(shown.rect().size(), c.size) << c.descriptor;
        EXPECT_EQ(shown.getPixel32(0, 0), 0xFFFFFFFFu) << c.descriptor;
    }
    // One line for each case and nothing else.
    EXPECT_EQ(traces.lines(), QStringList(qsizetype(cases.size()), QStringLiteral("未找到图片标识")));
    EXPECT_FALSE(BitmapDataPool::getInstance().isLoading(QStringLiteral("btn.png")));
}

TEST_F(ImgSkinLoaderTest, ANineSliceSkinTakesTheRectangleSizeWhenItsPictureArrives)
{
    const auto button = skin(QStringLiteral("btn.png|img(120,40)|9"));
    // The load starts in the constructor, before any event is processed.
    EXPECT_TRUE(BitmapDataPool::getInstance().isLoading(QStringLiteral("btn.png")));
    ASSERT_TRUE(arrived(*button, {40, 20}));
    // The grid is the middle half: (10, 5, 20, 10).
    EXPECT_EQ(button->scale9Grid(), QRectF(10, 5, 20, 10));
    // A sliced skin is stretched to the rectangle, although the picture itself is 40 by 20.
    EXPECT_EQ(button->width(), 120);
    EXPECT_EQ(button->height(), 40);
    const BitmapData& shown = *button->bitmapData();
    // The corners keep their size of 10 by 5, so (9, 4) is the last pixel of the top left one. The
    // bottom right one starts at 120 - 10 = 110 and 40 - 5 = 35, and (60, 20) lies in the
    // stretched middle.
    EXPECT_EQ(shown.getPixel(9, 4), regionColor(0, 0));
    EXPECT_EQ(shown.getPixel(110, 35), regionColor(2, 2));
    EXPECT_EQ(shown.getPixel(60, 20), regionColor(1, 1));
    EXPECT_TRUE(BitmapDataPool::getInstance().isExist(QStringLiteral("btn.png")));
    EXPECT_EQ(loadsEnded, QStringList{"btn.png"});
}

TEST_F(ImgSkinLoaderTest, ASizeTheOwnerGaveOutlivesThePicturesArrival)
{
    struct Case
    {
        const char* descriptor;
        std::optional<double> width, height;
        QSizeF expected;
    };
    // A side that the owner did not set comes from the rectangle when the skin is sliced. A plain
    // skin of which neither side was set takes the picture's 40 by 20 and ignores the rectangle.
    const std::vector<Case> cases = {
        {"btn.png|img(120,40)|9", 200, std::nullopt, {200, 40}},
        {"btn.png|img(120,40)|9", std::nullopt, 60, {120, 60}},
        {"btn.png|img|9", 90, 30, {90, 30}},
        // Plainly scaled: to the owner's size, else at the picture's own.
        {"btn.png|img(120,40)", 80, 30, {80, 30}},
        {"btn.png|img(120,40)", std::nullopt, std::nullopt, {40, 20}},
    };
    for (const Case& c : cases) {
        // Without this, later cases would find the picture pooled and show it before the owner's
        // size is set.
        BitmapDataPool::getInstance().clear();
        const auto owned = skin(QString::fromLatin1(c.descriptor));
        // Set while the load is still running, which is the order under test.
        if (c.width)
            owned->setWidth(*c.width);
        if (c.height)
            owned->setHeight(*c.height);
        ASSERT_TRUE(arrived(*owned, {40, 20})) << c.descriptor;
        EXPECT_EQ(QSizeF(owned->width(), owned->height()), c.expected) << c.descriptor;
    }
}

TEST_F(ImgSkinLoaderTest, FourValuesCropThePicture)
{
    const auto corner = skin(QStringLiteral("btn.png|img(30,15,10,5)"));
    ASSERT_TRUE(arrived(*corner, {10, 5}));
    // The picture's bottom right corner part starts at (30, 15), so the crop holds that part
    // alone.
    EXPECT_EQ(corner->bitmapData()->getPixel(0, 0), regionColor(2, 2));
    EXPECT_EQ(corner->bitmapData()->getPixel(9, 4), regionColor(2, 2));

    // The crop runs to 35 + 10 = 45, past the picture's width of 40. Columns 0 to 4 come from the
    // picture and the rest stays white, while the source keeps the full 10 by 5.
    const auto beyond = skin(QStringLiteral("btn.png|img(35,0,10,5)"));
    ASSERT_TRUE(arrived(*beyond, {10, 5}));
    EXPECT_EQ(beyond->bitmapData()->getPixel(4, 0), regionColor(2, 0));
    EXPECT_EQ(beyond->bitmapData()->getPixel32(5, 0), 0xFFFFFFFFu) << "white past the picture";
}

TEST_F(ImgSkinLoaderTest, SkinsOfOneNameShareOneLoad)
{
    const auto first = skin(QStringLiteral("btn.png|img(120,40)|9"));
    const auto second = skin(QStringLiteral("btn.png|img"));
    QStringList arrivals;
    for (const auto& [name, which] : {std::pair{"first", first}, std::pair{"second", second}})
        which->on(platform::Event::RESIZE, [&arrivals, name](platform::Event&) {
            // A skin may announce more than one resize, so only its first is noted.
            if (!arrivals.contains(QString::fromLatin1(name)))
                arrivals << QString::fromLatin1(name);
        });
    ASSERT_TRUE(arrived(*second, {40, 20}));
    // Both skins hold the very same picture object, not equal copies.
    EXPECT_EQ(first->getOriginalBitmapData(), second->getOriginalBitmapData());
    EXPECT_EQ(arrivals, QStringList({"first", "second"})) << "the waiting one after the loading one";
    ASSERT_TRUE(loadsEnd(1));
    // Gives a second load, if there were one, the chance to report its end before the count is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(loadsEnded.size(), 1) << "one load";

    // Made once the pool holds the picture: shown at once.
    const auto third = skin(QStringLiteral("btn.png|img(0,0,10,5)"));
    // No wait comes before this: the pooled picture is cropped for this skin during construction.
    EXPECT_EQ(third->getOriginalBitmapData()->rect().size(), QSize(10, 5));
    EXPECT_EQ(third->bitmapData()->getPixel(0, 0), regionColor(0, 0));
    EXPECT_EQ(loadsEnded.size(), 1);
}

TEST_F(ImgSkinLoaderTest, APictureThatCannotBeLoadedShowsGreyInEverySkinOfItsName)
{
    // The two ways to fail: this file exists but holds no picture, and "gone.png" does not exist.
    files.write(folder + QStringLiteral("text.png"), "no picture");
    for (const QString& name : {QStringLiteral("gone.png"), QStringLiteral("text.png")}) {
        // The first skin starts the load and the second finds it running and waits for it.
        const auto loading = skin(name + QStringLiteral("|img(120,40)|9"));
        const auto waiting = skin(name + QStringLiteral("|img"));
        // The failure look is 100 by 100, a size that neither placeholder has: they are 120 by 40
        // and 100 by 50.
        ASSERT_TRUE(waitFor([&] { return loading->bitmapData()->rect().size() == QSize(100, 100); }));
        for (const auto& failed : {loading, waiting}) {
            EXPECT_EQ(failed->bitmapData()->rect().size(), QSize(100, 100)) << name.toStdString();
            EXPECT_EQ(failed->bitmapData()->getPixel32(50, 50), 0xFF999999u);
        }
        // Two lines for one failed load, as two skins use the name.
        EXPECT_EQ(traces.lines().count(QStringLiteral("加载失败: ") + name), 2)
            << traces.lines().join('\n').toStdString();
        // The loading mark must go after a failure, or later skins would wait for a load that
        // never ends.
        EXPECT_FALSE(BitmapDataPool::getInstance().isLoading(name));

        // A later skin of the name loads it again; the waiting one is still listening.
        writePicture(name, *ninePicture());
        const auto later = skin(name + QStringLiteral("|img"));
        ASSERT_TRUE(arrived(*later, {40, 20}));
        EXPECT_TRUE(arrived(*waiting, {40, 20})) << "a failure look can still turn into the picture";
    }
}

TEST_F(ImgSkinLoaderTest, AGridThePictureCannotHoldLeavesItPlain)
{
    // A grid of 50 by 50 does not fit into 40 by 20, so it is dropped and traced, and the picture
    // is shown unsliced.
    const auto plain = skin(QStringLiteral("btn.png|img|9(0,0,50,50)"));
    ASSERT_TRUE(arrived(*plain, {40, 20}));
    EXPECT_EQ(plain->scale9Grid(), std::nullopt);
    EXPECT_TRUE(traces.lines().contains(QStringLiteral("所给数据不符合9切片原则")));
    // The same object, so the source is shown without being redrawn.
    EXPECT_EQ(plain->bitmapData(), plain->getOriginalBitmapData());
}

TEST_F(ImgSkinLoaderTest, ASkinGoneBeforeItsPictureStillFillsThePool)
{
    // Nothing keeps the returned pointer, so this test gives up the skin that began the load at
    // once. The load must still end and serve the skin that waits for it.
    skin(QStringLiteral("btn.png|img"));
    const auto waiting = skin(QStringLiteral("btn.png|img(120,40)|9"));
    ASSERT_TRUE(arrived(*waiting, {40, 20}));
    EXPECT_TRUE(BitmapDataPool::getInstance().isExist(QStringLiteral("btn.png")));
    EXPECT_EQ(waiting->width(), 120);
}

} // namespace
