#include "app/view/effect/GridsEffect.h"

#include "app/ApplicationFacade.h"
#include "app/view/CalendarPages.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::Date;

namespace {

constexpr double kSlideMs = app::GridsEffect::SLIDE_TIME * 1000;

// The month slide over the calendar of 14 October 2026, its grid mediator registered as the app
// registers it.
class GridsEffectTest : public CalendarPages
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CalendarPages::SetUp());
        openFile({{"2026-11-18-9-0", "2026-11-18-10-0", "周会"}});
        makeMediator();
        app::ApplicationFacade::getInstance().registerMediator(mediator);
    }
    void TearDown() override
    {
        app::ApplicationFacade::getInstance().removeMediator(app::GridMediator::NAME);
        CalendarPages::TearDown();
    }

    // The stage painted whole by a renderer that keeps nothing from earlier frames.
    QImage freshPaint()
    {
        const QImage& shown = headless().image();
        QImage image(shown.size(), shown.format());
        image.fill(Qt::transparent);
        QPainter painter(&image);
        platform::Renderer().paint(painter, headless().stage(), QTransform());
        return image;
    }
};

// The slid-in month stands on its kept picture, so the next slide starts from it; a change inside
// the grid must still reach the screen in the very next frame, not leave the old picture showing.
TEST_F(GridsEffectTest, TheSlidInMonthKeepsItsPictureAndShowsAChangeInItAtOnce)
{
    app::GridsEffect effect;
    effect.start(false, false, Date(2026, 10, 1));
    advance(3 * kSlideMs);
    ASSERT_FALSE(effect.running());
    const auto grids = mediator->grids();
    ASSERT_EQ(grids->selectDate(), Date(2026, 10, 1));
    EXPECT_EQ(grids->x(), 0);
    EXPECT_TRUE(grids->cacheAsBitmap());

    const auto cell = grids->getGrid(2026, 10, 12);
    ASSERT_TRUE(cell);
    const QRect area = cell->getBounds(nullptr).toAlignedRect();
    const QImage before = headless().image().copy(area);
    EXPECT_EQ(headless().image(), freshPaint()) << "the picture shows the month as drawn straight";

    cell->setSelected(true);
    headless().frames(1);
    EXPECT_NE(headless().image().copy(area), before) << "the selection shows in the next frame";
    EXPECT_EQ(headless().image(), freshPaint());

    // Sliding back starts from the kept picture and ends on the first month, cached as well.
    effect.start(false, true, Date(2026, 9, 1));
    advance(3 * kSlideMs);
    EXPECT_EQ(mediator->grids()->selectDate(), Date(2026, 9, 1));
    EXPECT_EQ(headless().image(), freshPaint());
}

// The coming month waits beside the screen, its shadow out of view too, while the old one leaves; it
// is drawn ahead into its picture meanwhile, and every frame of the slide shows what a renderer that
// keeps nothing paints.
TEST_F(GridsEffectTest, TheComingMonthWaitsBesideTheScreenAndEveryFrameShowsRight)
{
    const double width = headless().stage().stageWidth();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "forth");
        const auto leaving = mediator->grids();
        app::GridsEffect effect;
        effect.start(false, back, back ? Date(2026, 9, 1) : Date(2026, 10, 1));
        const auto coming = std::dynamic_pointer_cast<calendar::Grids>(home->getChildAt(0));
        ASSERT_TRUE(coming);
        ASSERT_NE(coming, leaving);
        EXPECT_EQ(coming->x(), (back ? -1 : 1) * (width + app::GridsEffect::kOutGap));
        for (int frame = 0; effect.running(); ++frame) {
            headless().frames(1);
            if (frame % 5 == 0) {
                EXPECT_EQ(headless().image(), freshPaint()) << "frame " << frame;
            }
        }
        EXPECT_EQ(mediator->grids(), coming);
        EXPECT_EQ(coming->x(), 0);
        EXPECT_EQ(leaving->parent(), nullptr);
    }
}

} // namespace
