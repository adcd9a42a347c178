/*
 * Tests the preloader that fills the picture pool from the configuration entries with given ids.
 * getCacheImg() gathers the picture names in those entries, loads them and announces COMPLETE once
 * for each call, after the last picture has ended. Skins are not told of these loads.
 */
#include "pc/SkinCachePool.h"

#include "ImageSkinFixture.h"
#include "_public/_net/Librarys.h"
#include "ui/skin/VlConfig.h"

#include <gtest/gtest.h>

using imagetest::ImageSkinFixture;
using imagetest::ninePicture;
using pc::BitmapDataPool;

namespace {

class OwnConfig : public ui::VlConfig
{
};

class SkinCachePoolTest : public ImageSkinFixture
{
protected:
    SkinCachePoolTest() { librarys.setSheet(&config); }

    // Declared before the library that is given its address, so it is destroyed after it.
    OwnConfig config;
    pub::Librarys librarys;
};

TEST_F(SkinCachePoolTest, PreloadsThePicturesThatEntriesNameAndCompletesWithTheLast)
{
    writePicture(QStringLiteral("a.png"), *ninePicture());
    writePicture(QStringLiteral("b.png"), *ninePicture());
    // Pictures are found in plain values and behind a ":" in composite ones. "Frame" names no
    // picture.
    config.setConfigData(QStringLiteral(R"(<s>
        <e id="btn" bg="a.png|img(10,10)|9" up="Frame" down="Frame:b.png|img|BR"/>
        <e id="other" bg="c.png|img"/>
    </s>)"));
    pc::SkinCachePool& preloader = librarys.skinCache();
    EXPECT_EQ(&preloader, &librarys.skinCache()) << "made once";
    int completions = 0;
    preloader.on(platform::Event::COMPLETE, [&](platform::Event&) { ++completions; });
    // An id without an entry does not hold up the completion.
    preloader.getCacheImg({QStringLiteral("btn"), QStringLiteral("missing")});
    EXPECT_FALSE(BitmapDataPool::getInstance().isLoading(QStringLiteral("a.png"))) << "no loading mark";
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    EXPECT_TRUE(BitmapDataPool::getInstance().isExist(QStringLiteral("a.png")));
    EXPECT_TRUE(BitmapDataPool::getInstance().isExist(QStringLiteral("b.png")));
    EXPECT_FALSE(BitmapDataPool::getInstance().isExist(QStringLiteral("c.png")));
    EXPECT_TRUE(loadsEnded.isEmpty()) << "no skin is told";

    // A picture that cannot be loaded is passed over; it loads every name again.
    preloader.getCacheImg({QStringLiteral("other"), QStringLiteral("btn")});
    ASSERT_TRUE(waitFor([&] { return completions > 1; }));
    // The failed c.png neither blocks the second completion nor causes an extra one.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(BitmapDataPool::getInstance().isExist(QStringLiteral("c.png")));
}

} // namespace
