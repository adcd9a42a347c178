/*
 * Renders October 2026 into a separate phone-sized stage at two sizes and checks the result on the
 * finished picture and in stage coordinates. Each pass resets the app, reloads the style, sets the
 * scale and grid size, and only then builds the grid, which is laid out from those shared
 * settings. The picture is also saved as a screenshot named after the size.
 */
#include "app/data/GlobalSet.h"
#include "calendar/calendar/CalendarStage.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/testing/HeadlessStage.h"

#include <QImage>
#include <gtest/gtest.h>

using calendar::Grids;
using platform::Date;

namespace {

class GridsShotTest : public CalendarStage
{
};

// The month on a phone's paper, below the room of the top bar, with a run of days selected.
TEST_F(GridsShotTest, MonthGridAtPhoneSizes)
{
    for (const QSize size : {QSize(480, 800), QSize(1080, 1920)}) {
        SCOPED_TRACE(size.width());
        resetApp();
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        bool loaded = false;
        // The listener is connected before the path is set, so a load that completes early is not
        // missed.
        const platform::ScopedConnection done = calendar::GetCSS::getInstance().on(
            platform::Event::COMPLETE, [&](platform::Event&) { loaded = true; });
        calendar::GetCSS::getInstance().setCssPath(QStringLiteral("face/default/dvokaStyle.css"));
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        app::GlobalSet& globalSet = app::GlobalSet::getInstance();
        globalSet.setScale(unsigned(size.width()));
        // The grid gets what is left of the screen after canvasY above it and 100 px more.
        setGridSize(size.width(), size.height() - globalSet.canvasY - 100);

        platform::HeadlessStage phone(size);
        auto paper = platform::make<platform::Shape>();
        paper->graphics().beginFill(0xF7F5F0);
        paper->graphics().drawRect(0, 0, size.width(), size.height());
        phone.stage().addChild(paper);
        auto grid = platform::make<Grids>(Date(2026, 9, 1));
        grid->setY(globalSet.canvasY);
        phone.stage().addChild(grid);
        for (int d = 20; d <= 22; ++d)
            grid->cell("d" + QString::number(d))->setSelected(true);
        // The frame is run after the selection is set, so the picture read below includes it.
        phone.frames(1);

        const QImage& image = phone.image();
        const auto today = grid->cell("d14");
        // Half way down the left edge the point lies on the outline and clear of the title at the
        // top.
        const QPointF edge = today->localToGlobal(QPointF(0, today->height() / 2));
        EXPECT_EQ(QColor(image.pixel(int(edge.x()), int(edge.y()))), QColor(0x417A6B))
            << "today's outline is the accent";
        // Both positions are converted to stage coordinates, because the title and the cells sit
        // in different containers.
        const QPointF weekTitle = grid->weekTitle->getChildAt(0)->getBounds(&phone.stage()).bottomLeft();
        EXPECT_LE(weekTitle.y(), grid->grids->localToGlobal(QPointF()).y()) << "week titles fit their band";
        EXPECT_TRUE(
            phone.screenshot(QStringLiteral("month-grid-%1x%2.png").arg(size.width()).arg(size.height())));
        phone.stage().removeChild(*grid);
        phone.stage().removeChild(*paper);
    }
}

} // namespace
