/*
 * Starts the app at several screen sizes and checks what the start has put together: scaled
 * measures, mediators found by name, and the stacking order of the home screen and the stage. The
 * size test restarts the app within one test body, so objects and singleton values are fetched
 * again after each start. The expected figures are those of a 480-pixel-wide layout multiplied by
 * the screen's factor. A second test switches the top bar between list and month and follows the
 * bottom bar's visibility.
 */
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/BottomMediator.h"
#include "app/view/GridMediator.h"
#include "app/view/StageMediator.h"
#include "app/view/TopBarMediator.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/LoadedTip.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/BottomBar.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/help/FirstView.h"
#include "calendar/calendar/Grids.h"
#include "calendar/config/Global.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/WholeAppFixture.h"
#include "phone/data/PhoneInfo.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/AppReset.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using app::GlobalFile;
using platform::Date;

// The whole app on a screen of the case's size.
class HomeWiringTest : public WholeAppFixture
{
protected:
    // Gives -1 for a child that sits elsewhere, without asking the parent for its index. The order
    // checks below rely on that value to fail on a misplaced part.
    int indexOn(const platform::Container& parent, const platform::DisplayObject& child)
    {
        return child.parent() == &parent ? parent.getChildIndex(child) : -1;
    }
};

TEST_F(HomeWiringTest, TheStartBuildsTheHomeScreenSizedToTheScreen)
{
    struct Case
    {
        QSize size;
        // Follows the width, not the height: 1080 / 480 = 2.25, while 1920 / 800 would be 2.4. The
        // other measures scale with it, as in 80 * 2.25 = 180 for canvasY and 24 * 2.25 = 54 for
        // the title.
        double scale;
        unsigned canvasY;
        double titleSize;
        int dateBtnHei;
        // The bar's height and its arrows' inset, and the week-title band, all grown by the factor.
        double barHeight;
        // Also the arrows' distance from the top, being half the bar's height: 60 / 2 = 30, 135 /
        // 2 = 67.5.
        double arrowInset;
        double weekBand;
        // Null for a size that takes no screenshot; the intro then stays on the stage.
        const char* shot;
    };
    const std::vector<Case> cases{
        {{480, 800}, 1, 80, 24, 100, 60, 30, 30, "home-480x800.png"},
        {{720, 1280}, 1.5, 120, 36, 150, 90, 45, 45, nullptr},
        {{1080, 1920}, 2.25, 180, 54, 225, 135, 67.5, 67.5, "home-1080x1920.png"},
    };
    // Must stay a reference: the first-run check below compares the address of c with that of the
    // first case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        ASSERT_NO_FATAL_FAILURE(start(c.size));
        const phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
        EXPECT_EQ(info.scrWidth, unsigned(c.size.width()));
        EXPECT_EQ(info.scrHeight, unsigned(c.size.height()));
        const app::GlobalSet& set = app::GlobalSet::getInstance();
        EXPECT_DOUBLE_EQ(set.renewNum(1), c.scale);
        EXPECT_EQ(set.canvasY, c.canvasY);
        EXPECT_FALSE(phone::ScreenManage::getInstance().homeHideBar);
        const calendar::Global& global = calendar::Global::getInstance();
        EXPECT_TRUE(global.useJieqi);
        EXPECT_EQ(global.dateBtnHei, c.dateBtnHei) << "the date bar grows with the layout";
        // The height becomes a double first, so the subtraction runs in floating point whatever
        // the fields' types. On 480 x 800 this is 800 - 80 = 720, less bottomHei.
        EXPECT_DOUBLE_EQ(global.areaHei, double(c.size.height()) - set.bottomHei - set.canvasY)
            << "under the drawer's strip, which the drawer set first";

        // Look-ups by the names the bars use.
        app::ApplicationFacade& facade = app::ApplicationFacade::getInstance();
        // The facade hands back a general mediator, so the cast yields null both for an unknown
        // name and for a mediator of another type.
        const auto grid = std::dynamic_pointer_cast<app::GridMediator>(facade.retrieveMediator(app::GridMediator::NAME));
        const auto bottom =
            std::dynamic_pointer_cast<app::BottomMediator>(facade.retrieveMediator(app::BottomMediator::NAME));
        ASSERT_TRUE(grid && bottom && bottom->bottom);
        // The top bar's mediator is found under the plain string "Mediator", unlike the two above,
        // which have a NAME constant.
        EXPECT_TRUE(std::dynamic_pointer_cast<app::TopBarMediator>(facade.retrieveMediator(QStringLiteral("Mediator"))));

        // The home screen, bottom to top: grid, note-bar layer, bottom bar, top bar, drawer.
        const auto home = GlobalFile::getInstance().homePage();
        ASSERT_TRUE(home && home->fileBrow);
        EXPECT_EQ(home->parent(), info.currentStage().get());
        ASSERT_TRUE(grid->grids() && grid->noteShow());
        EXPECT_EQ(grid->grids()->selectDate(), Date(2026, 9, 1)) << "today's month";
        std::shared_ptr<app::TopBar> top;
        for (const auto& child : home->children())
            if (!top)
                top = std::dynamic_pointer_cast<app::TopBar>(child);
        ASSERT_TRUE(top);
        // Indices listed in the order expected from bottom to top.
        const std::vector<int> order{indexOn(*home, *grid->grids()), indexOn(*home, *grid->noteShow()),
                                     indexOn(*home, *bottom->bottom), indexOn(*home, *top),
                                     indexOn(*home, *home->fileBrow)};
        // Checking the front for -1 is enough: a missing part further along, as in {0, 1, -1, 3,
        // 4}, already breaks the sorting.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()) && order.front() >= 0);
        EXPECT_EQ(order.back(), home->numChildren() - 1);
        // The file's name, set after the bar's layout, reads at the screen's scale.
        std::shared_ptr<platform::TextField> title;
        // The title lies one level down, inside one of the bar's containers; the first match is
        // kept.
        for (const auto& child : top->children())
            if (const auto skin = std::dynamic_pointer_cast<platform::Container>(child); skin && !title)
                title = std::dynamic_pointer_cast<platform::TextField>(skin->getChildByName(QStringLiteral("title")));
        ASSERT_TRUE(title);
        EXPECT_FALSE(title->text().isEmpty());
        EXPECT_EQ(title->getTextFormat().size, c.titleSize);
        EXPECT_EQ(title->defaultTextFormat().size, c.titleSize);
        EXPECT_EQ(bottom->bottom->x(), 0);
        // The bar stands on the drawer's strip, lowered by 5 scaled pixels. On 480 x 800 that
        // gives 800 - 100 + 5 = 705, less bottomHei; on 1080 x 1920 it is 1920 - 225 + 11.25 =
        // 1706.25, less bottomHei.
        EXPECT_DOUBLE_EQ(bottom->bottom->y(),
                         double(c.size.height()) - set.bottomHei - global.dateBtnHei + 5 * set.renewNum(1));
        const auto& bar = *bottom->bottom;
        // The skin's parts sit in the bar's skin holder.
        const auto skinPart = [&bar](const QString& name) {
            // Stays null when no holder has the name, which the assertion below catches before the
            // parts are dereferenced.
            std::shared_ptr<platform::DisplayObject> found;
            for (const auto& child : bar.children())
                if (const auto holder = std::dynamic_pointer_cast<platform::Container>(child); holder && !found)
                    found = holder->getChildByName(name);
            return found;
        };
        ASSERT_TRUE(skinPart(QStringLiteral("bg")) && skinPart(QStringLiteral("content")));
        EXPECT_DOUBLE_EQ(skinPart(QStringLiteral("bg"))->height(), c.barHeight);
        // Centres are measured in the bar's own coordinates, with half a pixel allowed for
        // rounding. At width 1080 the arrows belong at 67.5 and 1080 - 67.5 = 1012.5.
        EXPECT_NEAR(bar.prevBtn()->getBounds(&bar).center().x(), c.arrowInset, 0.5);
        EXPECT_NEAR(bar.nextBtn()->getBounds(&bar).center().x(), c.size.width() - c.arrowInset, 0.5);
        EXPECT_NEAR(bar.prevBtn()->getBounds(&bar).center().y(), c.arrowInset, 0.5);
        const auto content = skinPart(QStringLiteral("content"));
        // Equal margins left and right make twice the left margin plus the width come to the full
        // screen width.
        EXPECT_DOUBLE_EQ(content->x() * 2 + content->width(), c.size.width()) << "the chips stay centred";
        EXPECT_LE(content->getBounds(&bar).bottom(), c.barHeight) << "the chips stay on the bar";
        EXPECT_DOUBLE_EQ(grid->grids()->top(), c.weekBand);

        // The stage, bottom to top: root, screen layer, tip bar, intro (a first run), loading indicator.
        const auto loadBar = GlobalFile::getInstance().loadBar();
        ASSERT_TRUE(loadBar);
        EXPECT_EQ(indexOn(stage(), *loadBar), stage().numChildren() - 1);
        // Fails as well when the tip bar is not on the stage, because its index is then -1.
        EXPECT_GT(indexOn(stage(), *phone::PhoneUI::tipBar()), indexOn(stage(), *info.currentStage()));
        int intro = -1;
        for (const auto& child : stage().children())
            if (std::dynamic_pointer_cast<app::FirstView>(child))
                intro = indexOn(stage(), *child);
        // Only the first start on these folders is a first run.
        EXPECT_EQ(intro >= 0, &c == &cases.front());
        if (intro >= 0) {
            EXPECT_GT(intro, indexOn(stage(), *phone::PhoneUI::tipBar()));
        }
        // Counted over the whole stage, so that a restart which leaves an earlier tip bar behind
        // is noticed.
        int tipBars = 0;
        for (const auto& child : stage().children())
            tipBars += std::dynamic_pointer_cast<phone::PhTipBar>(child) != nullptr;
        EXPECT_EQ(tipBars, 1);

        // The loop below walks a copy of the child list because removeChild changes the stage's
        // own list during the walk.
        if (c.shot) {
            // The home screen as it shows once the intro has gone.
            for (const auto& child : std::vector(stage().children()))
                if (std::dynamic_pointer_cast<app::FirstView>(child))
                    stage().removeChild(*child);
            m_headless->advance(1000);
            EXPECT_TRUE(m_headless->screenshot(QString::fromLatin1(c.shot)));
        }
    }
}

TEST_F(HomeWiringTest, TheTopBarHidesTheBottomBarWithTheGridInListMode)
{
    ASSERT_NO_FATAL_FAILURE(start({480, 800}));
    const auto bottom = std::dynamic_pointer_cast<app::BottomMediator>(
        app::ApplicationFacade::getInstance().retrieveMediator(app::BottomMediator::NAME));
    ASSERT_TRUE(bottom && bottom->bottom);
    // Checked before any switch, so that the hidden state further down is known to come from list
    // mode.
    EXPECT_TRUE(bottom->bottom->visible());
    std::shared_ptr<app::TopBar> top;
    for (const auto& child : GlobalFile::getInstance().homePage()->children())
        if (!top)
            top = std::dynamic_pointer_cast<app::TopBar>(child);
    ASSERT_TRUE(top);
    // Calls the bar's tab selection directly instead of going through the menu. Time then has to
    // advance before the bottom bar is looked at.
    top->callTabSel(QStringLiteral("list"));
    m_headless->advance(500);
    EXPECT_FALSE(bottom->bottom->visible());
    // The way back is tested too: month must bring back the bar that list mode hid.
    top->callTabSel(QStringLiteral("month"));
    m_headless->advance(500);
    EXPECT_TRUE(bottom->bottom->visible());
}

} // namespace
