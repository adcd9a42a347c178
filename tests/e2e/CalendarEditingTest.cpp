#include "app/data/GlobalSet.h"
#include "app/view/GridMediator.h"
#include "app/view/component/edit/DataPickerPanel.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/edit/EditNoteSupport.h"
#include "app/view/component/edit/NoteList.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/edit/TimeSel.h"
#include "app/view/component/sort/SortSel.h"
#include "calendar/calendar/CalendarSetup.h"
#include "calendar/calendar/Grid.h"
#include "calendar/calendar/Grids.h"
#include "calendar/graphics/NoteBar.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/NoteFileStartFixture.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhColorPicker.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhList.h"
#include "phone/ui/PhNumSel.h"
#include "platform/core/Clock.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using app::EditNote;
using platform::Date;

constexpr double kWheelRow = 48;

// The app as it starts on a documents folder, over a plain home page that carries the month grid and
// its note bars, as the home screen will.
class CalendarEditingTest : public NoteFileStartTest
{
protected:
    void SetUp() override
    {
        platform::Clock::setWallTime(Date(2026, 9, 14, 10, 30).time());
        ASSERT_NO_FATAL_FAILURE(startWithGrid());
    }
    void TearDown() override { dropGrid(); }

    void startWithGrid()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        home = platform::make<phone::ScreenCanvas>(QString(), nullptr, true);
        home->addToStage();
        // The home screen's area under the top bar and over the bottom bar, as it will size it.
        const app::GlobalSet& set = app::GlobalSet::getInstance();
        calendartest::setGridSize(stage().stageWidth(), stage().stageHeight() - set.canvasY - set.bottomHei);
        mediator = std::make_shared<app::GridMediator>(home);
        advance(500);
    }
    void dropGrid()
    {
        mediator.reset();
        home.reset();
    }
    // The app quits and starts again on the same folder.
    void restart()
    {
        dropGrid();
        newProcess();
        ASSERT_NO_FATAL_FAILURE(startWithGrid());
    }

    void tapAt(const QPointF& at)
    {
        tap(at.x(), at.y());
        advance(600);
    }
    void tapOn(const platform::DisplayObject& target) { tapAt(target.getBounds(&stage()).center()); }
    // The middle of that day's cell on the grid on show.
    QPointF dayCell(int day)
    {
        const auto cell = mediator->grids()->getGrid(2026, 9, day);
        return cell ? cell->getBounds(&stage()).center() : QPointF(-1, -1);
    }
    template <class T = platform::DisplayObject> std::shared_ptr<T> part(const char* name) const
    {
        const auto editor = mediator->viewNote();
        for (const auto& child : editor->children()) {
            const auto container = std::dynamic_pointer_cast<platform::Container>(child);
            if (const auto found = container ? container->getChildByName(QString::fromLatin1(name)) : nullptr)
                return std::dynamic_pointer_cast<T>(found);
        }
        return nullptr;
    }
    template <class T> static std::shared_ptr<T> topPage()
    {
        return std::dynamic_pointer_cast<T>(
            std::const_pointer_cast<phone::IScreen>(phone::ScreenManage::getInstance().currentPage()));
    }
    bool onTop(const phone::ScreenCanvas& page) const
    {
        return phone::ScreenManage::getInstance().currentPage().get() == static_cast<const phone::IScreen*>(&page);
    }
    // The bar of the note on the grid's layer.
    std::shared_ptr<calendar::NoteBar> barOf(const QString& id) const
    {
        const auto& canvas = mediator->noteShow()->barCanvas();
        if (!canvas)
            return nullptr;
        for (const auto& child : canvas->children()) {
            const auto bar = std::static_pointer_cast<calendar::NoteBar>(child);
            if (bar->xmlObj() && bar->xmlObj()->id == id)
                return bar;
        }
        return nullptr;
    }
    QStringList barTitles() const
    {
        QStringList titles;
        const auto& canvas = mediator->noteShow()->barCanvas();
        if (!canvas)
            return {QStringLiteral("no bar layer")};
        for (const auto& child : canvas->children())
            titles << std::static_pointer_cast<calendar::NoteBar>(child)->title();
        return titles;
    }
    // A slow swipe of whole rows up the wheel: it moves on by as many rows.
    void spin(const phone::PhNumSel& wheel, int rows)
    {
        const auto& w = wheel.selector();
        const QPointF at = w.localToGlobal(QPointF(w.width() / 2, w.height() / 2));
        drag(at, at - QPointF(0, rows * kWheelRow), 250.0 * rows);
        advance(3000);
    }

    std::shared_ptr<phone::ScreenCanvas> home;
    std::shared_ptr<app::GridMediator> mediator;
};

TEST_F(CalendarEditingTest, ANoteWrittenOnTheGridIsSavedChangedDeletedAndReadBackAtTheNextStart)
{
    ASSERT_TRUE(mediator->grids());
    EXPECT_TRUE(barTitles().isEmpty()) << "a new note file";

    // A tap on an empty day opens the editor for a new note of that day.
    tapAt(dayCell(22));
    const auto editor = mediator->viewNote();
    ASSERT_TRUE(editor && onTop(*editor));
    EXPECT_FALSE(editor->xmlObj());
    EXPECT_TRUE(headless().dumpTree().contains(EditNote::CREATE_LABEL));

    // The start at 03:20 on the wheels of the date-time window.
    tapOn(*editor->startSel);
    const auto window = topPage<app::DataPickerPanel>();
    ASSERT_TRUE(window && window->picker->hourList && window->picker->minutesList);
    spin(*window->picker->hourList, 3);
    spin(*window->picker->minutesList, 2);
    spin(*window->picker->minutesList, 2);
    spin(*window->picker->minutesList, 2);
    const Date picked = window->picker->date();
    EXPECT_EQ(picked.date(), 22);
    EXPECT_EQ(picked.hours(), 3);
    EXPECT_EQ(picked.minutes(), 6);
    tapOn(*window->btn->getChildByName(QStringLiteral("btn0")));
    EXPECT_TRUE(onTop(*editor));
    // The end at 04:00 of the same day.
    tapOn(*editor->endSel);
    const auto endWindow = topPage<app::DataPickerPanel>();
    ASSERT_TRUE(endWindow && endWindow->picker->hourList);
    spin(*endWindow->picker->hourList, 4);
    EXPECT_EQ(endWindow->picker->date().hours(), 4);
    tapOn(*endWindow->btn->getChildByName(QStringLiteral("btn0")));
    EXPECT_TRUE(onTop(*editor));

    // A colour pressed in the box of hues, then a category from the chooser.
    tapOn(*part("colShim"));
    const auto picker = app::GlobalSet::getInstance().colPicker.lock();
    ASSERT_TRUE(picker && picker->isShown());
    const QRectF box = picker->getBounds(&stage());
    tapAt({box.center().x(), box.top() + box.height() * 0.35});
    const quint32 colour = picker->color();
    tapOn(*picker->btn->getChildByName(QStringLiteral("btn0")));
    EXPECT_EQ(editor->color(), colour);
    tapOn(*part("sortItem"));
    const auto chooser = editor->sortSel();
    ASSERT_TRUE(chooser && onTop(*chooser));
    const QRectF rows = chooser->list->getBounds(&stage());
    tapAt({rows.center().x(), rows.top() + 10});
    ASSERT_TRUE(onTop(*editor));
    ASSERT_TRUE(editor->sort());
    const QString sortID = QString::number(editor->sort()->id);

    tapOn(*part("_title"));
    headless().typeText(QStringLiteral("体检"));
    tapOn(*part("_content"));
    headless().typeText(QStringLiteral("空腹，带身份证"));
    tapOn(*editor->okBtn);

    // On the grid under its name, and in the file on disk.
    EXPECT_TRUE(onTop(*home));
    ASSERT_TRUE(editor->xmlObj());
    const QString id = editor->xmlObj()->id;
    const auto bar = barOf(id);
    ASSERT_TRUE(bar) << "bars shown: " << barTitles().join(u',').toStdString();
    EXPECT_EQ(bar->title(), QStringLiteral("体检"));
    EXPECT_TRUE(headless().dumpTree().contains(QStringLiteral("barCanvas/%1").arg(bar->name())));
    ASSERT_TRUE(headless().screenshot(QStringLiteral("e2e-calendar-new-bar.png")));
    auto disk = noteOnDisk(docs, id);
    ASSERT_TRUE(disk) << "saved on 创  建";
    EXPECT_EQ(disk->title, QStringLiteral("体检"));
    EXPECT_EQ(disk->content, QStringLiteral("空腹，带身份证"));
    EXPECT_EQ(calendar::XmlObj::toDateString(disk->startDate), QStringLiteral("2026-10-22-3-6"));
    EXPECT_EQ(calendar::XmlObj::toDateString(disk->endDate), QStringLiteral("2026-10-22-4-0"));
    EXPECT_EQ(disk->color, colour);
    EXPECT_EQ(disk->sortID, sortID);

    // The day's list from a tap on its bar, and the note from the list.
    tapOn(*bar);
    if (const auto list = mediator->noteList(); list && onTop(*list)) {
        ASSERT_EQ(list->barCanvas()->numChildren(), 1);
        tapOn(*list->barCanvas()->getChildAt(0));
    }
    ASSERT_TRUE(onTop(*editor));
    ASSERT_TRUE(editor->xmlObj());
    EXPECT_EQ(editor->xmlObj()->id, id);
    EXPECT_EQ(editor->title(), QStringLiteral("体检"));
    EXPECT_EQ(editor->content(), QStringLiteral("空腹，带身份证"));
    EXPECT_TRUE(headless().dumpTree().contains(EditNote::CHANGE_LABEL));
    tapOn(*part("_title"));
    headless().typeText(QStringLiteral("复查"));
    tapOn(*editor->okBtn);
    disk = noteOnDisk(docs, id);
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->title, QStringLiteral("体检复查"));
    EXPECT_EQ(disk->content, QStringLiteral("空腹，带身份证"));
    ASSERT_TRUE(barOf(id));
    EXPECT_EQ(barOf(id)->title(), QStringLiteral("体检复查"));

    // The next start shows the file as it is on disk.
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_TRUE(barOf(id)) << headless().dumpTree().toStdString();
    EXPECT_EQ(barOf(id)->title(), QStringLiteral("体检复查"));
    EXPECT_EQ(barTitles(), QStringList{QStringLiteral("体检复查")});

    // Deleted after "是": gone from the file, and from the grid of the start after.
    tapOn(*barOf(id));
    if (const auto list = mediator->noteList(); list && onTop(*list))
        tapOn(*list->barCanvas()->getChildAt(0));
    const auto reopened = mediator->viewNote();
    ASSERT_TRUE(reopened && onTop(*reopened) && reopened->delBtn);
    tapOn(*reopened->delBtn);
    const auto alert = phone::PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_TRUE(headless().dumpTree().contains(EditNote::DELETE_TIP));
    tapOn(*alert->btn->getChildByName(QStringLiteral("btn0")));
    advance(1000);
    EXPECT_TRUE(onTop(*home));
    EXPECT_FALSE(noteOnDisk(docs, id)) << "gone from the file";
    EXPECT_FALSE(barOf(id));
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(barTitles().isEmpty());
}

} // namespace
