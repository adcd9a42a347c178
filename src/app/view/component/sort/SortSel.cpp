/*
 * Lets the user pick one category or go on to the management screen. The list is made in init,
 * placed together with the buttons in initStage, and filled only once the show effect has ended. A
 * tapped row leaves its data in selData before SELECT goes out, so listeners read the choice from
 * there. The management screen is held weakly, reused while it lives and made again otherwise.
 */
#include "app/view/component/sort/SortSel.h"

#include "_public/_ui/ButtonId.h"
#include "app/view/component/sort/SortItem.h"
#include "app/view/component/sort/SortManage.h"
#include "calendar/data/DataManage.h"
#include "phone/event/EffectEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhList.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Make.h"
#include "platform/display/MouseEvent.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kRowHeight = 100;
constexpr double kRowBottom = 30;
constexpr double kRowInset = 20;
constexpr double kListX = 10;
constexpr double kListY = 80;
constexpr double kListGap = 30;

} // namespace

SortSel::SortSel()
{
    setTitle(TITLE);
}

SortSel::~SortSel() = default;

void SortSel::init()
{
    PhWindow::init();
    list = platform::make<phone::PhList>(phone::listItemClass<SortItem>(), width() - 2 * kListX);
    list->scrollBar->smallScrollEnabled = false;
    list->setName(QStringLiteral("list"));
}

void SortSel::initStage(platform::Event& e)
{
    PhWindow::initStage(e);
    // The buttons double as the mark that the layout is done: a further call must not add the
    // children and listeners a second time.
    if (btn)
        return;
    btn = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(
        {{QStringLiteral("分类管理"), ButtonId::SORT}, {QStringLiteral("取消"), ButtonId::CLOSE}}));
    btn->setHeight(kRowHeight);
    btn->setY(height() - kRowBottom - kRowHeight);
    btn->setWidth(width() - 2 * kRowInset);
    btn->setX(kRowInset);
    addChild(btn);
    btn->addEventListener(platform::Event::CLICK, this, &SortSel::onButton);

    list->setX(kListX);
    list->setY(kListY);
    // The list takes the height left above the buttons. In a window 800 high the buttons start at
    // 800 - 30 - 100 = 670, and the list gets 670 - 80 - 30 = 560.
    list->setHeight(btn->y() - kListY - kListGap);
    addChild(list);
    list->addEventListener(platform::Event::CLICK, this, &SortSel::onListTap);
}

void SortSel::effectState(const QString& state)
{
    PhWindow::effectState(state);
    if (state != phone::EffectEvent::EFFECT_SHOW_END)
        return;
    const QString categories = calendar::DataManage::getInstance().sortXMLText();
    list->setData(categories.isEmpty() ? platform::Value::null() : platform::Value::xml(categories));
}

void SortSel::removeComplete()
{
    if (const auto screen = sortManage())
        screen->removeComplete();
    PhWindow::removeComplete();
}

void SortSel::onListTap(platform::MouseEvent& e)
{
    // A tap whose target is not itself a row chooses nothing and leaves the window open.
    const auto* row = dynamic_cast<SortItem*>(e.target());
    if (!row)
        return;
    selData = row->sortData();
    dispatchEvent(platform::Event(SELECT));
    close();
}

void SortSel::onButton(platform::Event&)
{
    const QString id = btn->selectObj.get(QStringLiteral("id")).toString();
    close();
    if (id != ButtonId::SORT)
        return;
    if (const auto screen = sortManage()) {
        screen->intoActive();
        return;
    }
    const auto screen = platform::make<SortManage>();
    m_manage = screen;
    screen->addToStage();
    screen->setUseBackHide(true);
}

} // namespace app
