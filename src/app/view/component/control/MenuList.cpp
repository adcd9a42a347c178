/*
 * Builds the callout once, then opens and closes it by adding and removing a release listener on
 * the stage. A release goes from onStageUp() to entryOf(), which turns the object hit into an
 * entry name, and on to act(), which chooses the action by that name. The child names inside the
 * skin's "btns" must therefore match the names act() compares. show() can listen only while the
 * menu is on the stage, so the first opening waits for onAdded().
 */
#include "app/view/component/control/MenuList.h"

#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/sort/SortManage.h"
#include "app/view/component/user/User.h"
#include "app/view/component/win/GuestBook.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhTipGroud.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"

namespace app {

using platform::Event;

namespace {

// This and the box width are scaled with renewNum(); the three values after them are used as they
// are.
constexpr double kPointerAt = 220;
constexpr double kBoxWidth = 300;
constexpr double kBtnsY = 30;
constexpr double kBoxPad = 20;
constexpr double kRightGap = 5;

} // namespace

MenuList::MenuList() = default;

MenuList::~MenuList()
{
    // The menu can be destroyed while open, without hide() having removed the listener.
    if (platform::Stage* stage = this->stage())
        stage->removeEventListener(Event::MOUSE_UP, this, &MenuList::onStageUp);
}

void MenuList::init()
{
    Container::init();
    const GlobalSet& set = GlobalSet::getInstance();
    m_box = platform::make<phone::PhTipGroud>();
    m_box->setDistance(int(set.renewNum(kPointerAt)));
    m_box->setWidth(set.renewNum(kBoxWidth));
    // The skin is expected as the box's first child; if it is not a container, m_btns stays null
    // and the check below throws.
    const auto boxSkin = std::dynamic_pointer_cast<platform::Container>(m_box->getChildAt(0));
    m_btns =
        boxSkin
            ? std::dynamic_pointer_cast<platform::Container>(boxSkin->getChildByName(QStringLiteral("btns")))
            : nullptr;
    // entryOf() and dimMode() use m_btns without a check and rely on this one.
    if (!m_btns)
        throw platform::Error(phone::PhTipGroud::DEFAULT_SKIN +
                              QStringLiteral(": the skin has no part \"btns\""));
    // The entries fill the box to the right of their own x and keep their proportions. In a box
    // 300 wide, entries at x 20 measuring 140 by 200 become 280 by 400. The height is worked out
    // before setWidth() changes the width it divides by.
    const double wid = m_box->width() - m_btns->x();
    const double hei = m_btns->height() * wid / m_btns->width();
    m_btns->setY(kBtnsY);
    m_btns->setWidth(wid);
    m_btns->setHeight(hei);
    m_box->setHeight(m_btns->height() + kBoxPad);
    addChild(m_box);
    // Needs the box's final width: on a screen 480 wide, a box of 300 starts at 480 - 300 - 5 =
    // 175.
    setX(phone::PhoneInfo::getInstance().scrWidth - m_box->width() - kRightGap);
    addEventListener(Event::ADDED_TO_STAGE, this, &MenuList::onAdded);
}

void MenuList::onAdded(Event&)
{
    // Only the first arrival opens the menu by itself; later openings need a call to show().
    removeEventListener(Event::ADDED_TO_STAGE, this, &MenuList::onAdded);
    show();
}

void MenuList::show()
{
    setVisible(true);
    if (platform::Stage* stage = this->stage())
        stage->addEventListener(Event::MOUSE_UP, this, &MenuList::onStageUp);
}

void MenuList::hide()
{
    if (platform::Stage* stage = this->stage())
        stage->removeEventListener(Event::MOUSE_UP, this, &MenuList::onStageUp);
    setVisible(false);
    // Comes last, so a callback that calls show() again is not undone here.
    callBackHide();
}

void MenuList::onStageUp(Event& e)
{
    // Read before hiding: only an entry the release landed on acts, never a look-alike name elsewhere.
    const QString name = entryOf(e.target());
    // The menu is closed and no longer listening before the action opens a window or quits.
    hide();
    act(name);
}

QString MenuList::entryOf(const platform::EventDispatcher* target) const
{
    // Climbs from the object hit, so a label inside an entry yields that entry's name. A release
    // on the gap between entries, or outside the menu, runs out of parents and yields an empty
    // name.
    for (auto* object = dynamic_cast<const platform::DisplayObject*>(target); object;
         object = object->parent()) {
        if (object->parent() == m_btns.get())
            return object->name();
    }
    return {};
}

void MenuList::dimMode(const QString& name)
{
    for (const QString& mode : {TopBar::MONTH_DATE, TopBar::FOUR_DATE, TopBar::LIST_DATE}) {
        // The chosen mode drops to 0.6 and the other two return to full opacity, so a single mode
        // looks chosen.
        if (const auto entry = m_btns->getChildByName(mode))
            entry->setAlpha(mode == name ? kModeDim : 1);
    }
}

void MenuList::act(const QString& name)
{
    if (name == TopBar::MONTH_DATE || name == TopBar::FOUR_DATE || name == TopBar::LIST_DATE) {
        dimMode(name);
        // If the top bar is gone, the choice changes nothing but the dimming.
        if (const auto bar = topBar.lock())
            bar->callTabSel(name);
    } else if (name == QLatin1String("passWord")) {
        // A password belongs to an open file; with none open, the entry just closes the menu.
        if (GlobalFile::getInstance().currentFile())
            OpenDialog::getInstance().openSetPw()->setPw();
    } else if (name == QLatin1String("sortManage")) {
        platform::make<SortManage>()->addToStage();
    } else if (name == QLatin1String("userInto")) {
        GlobalFile::getInstance().userInto();
    } else if (name == QLatin1String("userOut")) {
        User::getInstance().exit();
    } else if (name == QLatin1String("message")) {
        platform::make<GuestBook>()->addToStage();
    } else if (name == QLatin1String("about")) {
        OpenDialog::getInstance().openAboutWin();
    } else if (name == QLatin1String("exit")) {
        GlobalFile::getInstance().exit();
    }
}

} // namespace app
