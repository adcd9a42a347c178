/*
 * Loads pictures of chosen sizes into a help page and checks where they land. Test pictures are
 * painted in two colours, written to a temporary app folder and named by their size, so a size
 * gives both the shape and the path. A picture ends up either as a bitmap child, whose place is
 * read from the display list, or in the background's fill, which can be judged by screen pixels
 * alone. After a load the tests must let it settle and draw a frame before they look.
 */
#include "app/view/component/help/HelpImg.h"

#include "app/view/component/PageFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/io/Folders.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr QRgb kLeft = 0xFFB03020;
constexpr QRgb kRight = 0xFF2040B0;

// Pictures in an app folder of the test's own, the skins being loaded already.
class HelpImgTest : public PageFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PageFixture::SetUp());
        platform::Folders::setInstallFolder(m_folder.path());
    }

    // A picture whose left half and right half differ, as a path in the app folder.
    QString picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, width / 2, height, QColor::fromRgb(kLeft));
        // The right half takes what the division leaves over, so an odd width has no unpainted
        // column.
        painter.fillRect(width / 2, 0, width - width / 2, height, QColor::fromRgb(kRight));
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Two calls with the same size give the same path, for example img/480x600.png, and other
        // sizes give a new one. The test on repeated loading relies on this.
        const QString path = QStringLiteral("img/%1x%2.png").arg(width).arg(height);
        m_folder.write(path, png);
        return path;
    }

    std::shared_ptr<app::HelpImg> shownPage()
    {
        auto page = platform::make<app::HelpImg>();
        page->addToStage();
        advance(500);
        return page;
    }

    // Collects direct children in display order, so a later entry lies above an earlier one.
    static std::vector<std::shared_ptr<platform::Bitmap>> pictures(const platform::Container& page)
    {
        std::vector<std::shared_ptr<platform::Bitmap>> found;
        for (const auto& child : page.children()) {
            if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child))
                found.push_back(bitmap);
        }
        return found;
    }

    void loaded()
    {
        settle();
        // The extra frame draws what was loaded, so that the headless image shows it.
        frames(1);
    }

private:
    TempFolder m_folder;
};

// Scaled to the screen's width when at least as wide as high, else to its height.
TEST_F(HelpImgTest, APictureAsWideAsTheScreenOrWiderIsScaledAndCentred)
{
    struct Case
    {
        int width;
        int height;
        QRectF placed;
    };
    // On the 480 x 800 screen, 480 x 600 is higher than wide and grows by 800 / 600 to 640 x 800,
    // leaving x at -80. 960 x 400 is halved to 480 x 200 with y 300, and 480 x 1600 to 240 x 800
    // with x 120.
    const std::vector<Case> cases = {
        {480, 300, {0, 250, 480, 300}},
        {480, 600, {-80, 0, 640, 800}},
        {960, 400, {0, 300, 480, 200}},
        {480, 1600, {120, 0, 240, 800}},
    };
    for (const Case& c : cases) {
        const auto page = shownPage();
        page->load(picture(c.width, c.height));
        loaded();
        const auto shown = pictures(*page);
        ASSERT_EQ(shown.size(), 1u) << c.width << "x" << c.height;
        EXPECT_EQ(QRectF(shown[0]->x(), shown[0]->y(), shown[0]->width(), shown[0]->height()), c.placed)
            << c.width << "x" << c.height;
        EXPECT_EQ(page->getChildIndex(*shown[0]), 1) << "just above the background, below skin and button";
        page->removeActive(true);
    }
}

TEST_F(HelpImgTest, ANarrowPictureStandsInTheMiddleWithItsEdgesContinued)
{
    const auto page = shownPage();
    page->load(picture(200, 300));
    loaded();

    EXPECT_TRUE(pictures(*page).empty()) << "drawn as the background's fill";
    const QImage& drawn = headless().image();
    // Centred at its own size the picture would cover x 140 to 340 and y 250 to 550, split at x
    // 240. The two points in row 400 lie within it, and the two in row 20 lie outside, where the
    // nearer edge's colour must go on.
    EXPECT_EQ(drawn.pixel(3, 20), kLeft);
    EXPECT_EQ(drawn.pixel(200, 400), kLeft);
    EXPECT_EQ(drawn.pixel(280, 400), kRight);
    EXPECT_EQ(drawn.pixel(476, 20), kRight);
}

TEST_F(HelpImgTest, ThePathOfTheLastCallIsLoadedOnce)
{
    const auto page = shownPage();
    const QString path = picture(480, 600);
    page->load(path);
    loaded();
    page->load(path);
    loaded();
    EXPECT_EQ(pictures(*page).size(), 1u);

    page->load(picture(600, 600));
    loaded();
    const auto shown = pictures(*page);
    // The first picture stays on the page when another path is loaded.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(page->getChildIndex(*shown[1]), page->getChildIndex(*shown[0])) << "a new path goes above";
}

} // namespace
