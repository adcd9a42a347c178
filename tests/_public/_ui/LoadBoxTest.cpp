/*
 * Drives the picture box with real PNG files in a temporary folder, addressed by file URLs.
 * Setting an address starts a load whose outcome arrives later, so the tests set up a box, call
 * settle() and then compare its children, its reported width and the log of notifications. The
 * order matters in both directions: what is checked before settle() is the state during loading,
 * what is checked after it is the result.
 */
#include "_public/_ui/LoadBox.h"

#include "platform/core/Trace.h"
#include "platform/display/Shape.h"
#include "platform/io/Paths.h"
#include "support/HeadlessStageFixture.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

using platform::Event;
using platform::make;
using pub::LoadBox;

namespace {

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFF417A6B);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::shared_ptr<platform::Shape> tip()
{
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0xD0B892);
    shape->graphics().drawRect(0, 0, 20, 20);
    return shape;
}

class LoadBoxTest : public HeadlessStageFixture
{
protected:
    // The address of a picture file of that size, written now.
    QString picture(const QString& name, int width, int height)
    {
        return platform::Paths::toFileUrl(m_folder.write(name, png(width, height)));
    }
    // Gives an address without writing the file, so that a load of it fails for as long as nothing
    // is written under that name.
    QString missing(const QString& name) const { return platform::Paths::toFileUrl(m_folder.filePath(name)); }

    // A box on the stage whose notifications go into the log.
    std::shared_ptr<LoadBox> box(const QString& url = {},
                                 std::shared_ptr<platform::DisplayObject> loadTip = nullptr,
                                 std::shared_ptr<platform::DisplayObject> errTip = nullptr)
    {
        auto made = stage().addChild(make<LoadBox>(url, std::move(loadTip), std::move(errTip)));
        m_connections.push_back(made->on(Event::COMPLETE, [this](Event&) { log << "complete"; }));
        m_connections.push_back(made->on(Event::IO_ERROR, [this](Event&) { log << "error"; }));
        return made;
    }

    QStringList log;

private:
    platform::TraceCapture m_traces;
    TempFolder m_folder;
    std::vector<platform::Connection> m_connections;
};

TEST_F(LoadBoxTest, APictureIsFittedAFifthOfTheFreeSpaceFromTheTopLeftAndClipped)
{
    // The box is 100 by 100 here. Without fullShow a large picture is scaled to cover it: 400x200
    // becomes 200x100, and x is (100 - 200) / 5 = -20. With fullShow it is scaled to fit inside:
    // 100x50, and y is (100 - 50) / 5 = 10. A picture smaller than the box keeps its size: 50x30
    // lands at 50 / 5 = 10 and 70 / 5 = 14.
    const struct
    {
        int width;
        int height;
        bool fullShow;
        QRectF placed;
    } cases[] = {
        {50, 30, false, QRectF(10, 14, 50, 30)},
        {400, 200, false, QRectF(-20, 0, 200, 100)},
        {400, 200, true, QRectF(0, 10, 100, 50)},
        {200, 400, true, QRectF(10, 0, 50, 100)},
    };
    for (const auto& c : cases) {
        const auto shown = box();
        shown->fullShow = c.fullShow;
        shown->setUrl(picture(QStringLiteral("p.png"), c.width, c.height));
        settle();
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fullShow " << c.fullShow);
        ASSERT_EQ(shown->numChildren(), 2);
        const auto picture = shown->getChildAt(1);
        EXPECT_EQ(QRectF(picture->x(), picture->y(), picture->width(), picture->height()), c.placed);
        EXPECT_EQ(picture->mask(), shown->getChildAt(0)) << "the box rectangle clips it";
        // The box reports the width of the scaled picture, not the clipped one: 200 in the second
        // case, though 100 of it can be seen.
        EXPECT_EQ(shown->width(), c.placed.width());
        stage().removeChild(*shown);
    }
    EXPECT_EQ(log, QStringList(4, "complete"));
}

TEST_F(LoadBoxTest, TheLoadingDisplayShowsWhenTheBoxIsSizedAndGivesWayToThePicture)
{
    const auto loading = tip();
    const auto shown = box(picture(QStringLiteral("p.png"), 50, 30), loading);
    EXPECT_FALSE((loading->parent() == shown.get())) << "not before the box is sized";
    EXPECT_EQ(shown->width(), 0) << "the load has no picture yet";
    shown->setWidth(200);
    shown->setHeight(200);
    EXPECT_TRUE((loading->parent() == shown.get()));
    // The loading display follows the same rule as a picture: it is 20 wide in a box of 200, so x
    // is (200 - 20) / 5 = 36. The picture below gets (200 - 50) / 5 = 30.
    EXPECT_EQ(loading->x(), 36);

    settle();
    EXPECT_FALSE((loading->parent() == shown.get()));
    EXPECT_EQ(shown->width(), 50);
    EXPECT_EQ(shown->getChildAt(1)->x(), 30);
    EXPECT_EQ(log, QStringList{"complete"});
}

TEST_F(LoadBoxTest, AnEmptyAddressLeavesThePlaceholderAndSendsNothing)
{
    const auto shown = box();
    settle();
    EXPECT_EQ(shown->numChildren(), 1);
    // With no load at all the width is that of the placeholder rectangle, unlike the 0 during a
    // load.
    EXPECT_EQ(shown->width(), 100);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(LoadBoxTest, AFailureTriesTheFallbackOnceThenShowsTheErrorDisplay)
{
    const auto error = tip();
    const auto shown = box({}, nullptr, error);
    shown->setDefaultUrl(missing(QStringLiteral("default.png")));
    shown->setUrl(missing(QStringLiteral("a.png")));
    settle();
    // Two loads fail here, the address and then the fallback, but one error is sent, after which
    // the error display appears.
    EXPECT_EQ(log, QStringList{"error"}) << "the fallback's try is silent";
    EXPECT_TRUE((error->parent() == shown.get()));
    EXPECT_EQ(shown->width(), 100) << "no current load";

    // Without a fallback the failure shows at once.
    const auto alone = box({}, nullptr, tip());
    alone->setUrl(missing(QStringLiteral("b.png")));
    settle();
    EXPECT_EQ(log, (QStringList{"error", "error"}));
}

TEST_F(LoadBoxTest, ANewAddressHasItsOwnFallback)
{
    const auto error = tip();
    const auto shown = box({}, nullptr, error);
    shown->setDefaultUrl(missing(QStringLiteral("default.png")));
    shown->setUrl(missing(QStringLiteral("a.png")));
    settle();
    ASSERT_EQ(log, QStringList{"error"});

    // The fallback exists now; the next failing address reaches it.
    picture(QStringLiteral("default.png"), 50, 30);
    // The fallback was already used up for a.png. Had that mark stayed, b.png would end in a
    // second error; instead its own failure goes unreported and the fallback's success is logged
    // as complete.
    shown->setUrl(missing(QStringLiteral("b.png")));
    EXPECT_FALSE((error->parent() == shown.get())) << "a new load takes the error display away";
    settle();
    EXPECT_EQ(log, (QStringList{"error", "complete"}));
    EXPECT_EQ(shown->width(), 50);
}

TEST_F(LoadBoxTest, ALoadUnderWayIsAbandonedForANewAddress)
{
    const auto shown = box(picture(QStringLiteral("big.png"), 400, 200));
    shown->setUrl(picture(QStringLiteral("small.png"), 50, 30));
    settle();
    // A single complete and a width of 50 show that the larger picture neither reported nor
    // replaced the smaller one; it would have been 200 wide.
    EXPECT_EQ(log, QStringList{"complete"});
    EXPECT_EQ(shown->width(), 50);
    EXPECT_EQ(shown->numChildren(), 2);
}

TEST_F(LoadBoxTest, ABoxThatIsGoneHearsNothingOfItsLoad)
{
    // The returned pointer is not kept, so the box is held by the stage until removeChildren()
    // takes it off, with its load still pending.
    box(picture(QStringLiteral("p.png"), 50, 30));
    stage().removeChildren();
    settle();
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
