/*
 * Puts the bar together, keeps its title in step with the current file and carries out each switch
 * of view mode. init() finds the skin's parts; initStage() then looks up the mediators, adds the
 * menu button and the file list, and schedules one delayed callTabSel() for the stored mode. A
 * switch passes through GlobalSet and the cache file before the grid or the list window is shown.
 * File events arrive over the shared bus until the destructor unsubscribes, and the menu freezes
 * the list from its opening until its hide callback.
 */
#include "app/view/component/control/TopBar.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/BottomMediator.h"
#include "app/view/component/control/BottomBar.h"
#include "app/view/GridMediator.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/control/MenuList.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/part/LocalFileList.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/events/LocalFileEvent.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/EventDispatch.h"
#include "component/universal/button/BtnAdjustable.h"
#include "platform/core/Date.h"
#include "platform/core/Make.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <algorithm>
#include <initializer_list>

namespace app {

using platform::Event;

namespace {

constexpr double kBtnRight = 20;
constexpr double kBgGap = 30;
constexpr double kTitleGap = 50;
constexpr double kBtnLift = 40;
constexpr double kBgAlpha = 0.5;

// Wraps day numbers in the array form that setShowDate() is given; the order is kept, so {1, 2, 3,
// 4} becomes a four-element array.
platform::Value dayList(std::initializer_list<int> days)
{
    platform::Value list = platform::Value::array();
    for (int day : days)
        list.push(day);
    return list;
}

} // namespace

TopBar::TopBar() : ComponentsBase(SKIN) {}

TopBar::~TopBar()
{
    m_replay.cancel();
    // The bus is a singleton that the bar does not own, so both listeners added in initStage()
    // have to be taken off here, each with the same event, object and method.
    calendar::EventDispatch::getInstance().removeEventListener(LocalFileEvent::OPEN_FILE, this,
                                                               &TopBar::onFileEvent);
    calendar::EventDispatch::getInstance().removeEventListener(LocalFileEvent::CHANGE_FILE, this,
                                                               &TopBar::onFileEvent);
}

void TopBar::init()
{
    ComponentsBase::init();
    title = requirePart<platform::TextField>(QStringLiteral("title"));
    bg = requirePart<platform::Container>(QStringLiteral("bg"));
    bg_ = requirePart<platform::Container>(QStringLiteral("_bg"));
    tag = requirePart<platform::Container>(QStringLiteral("tag"));
    clickTag = requirePart<platform::StateButton>(QStringLiteral("clickTag"));
}

void TopBar::initStage(Event& e)
{
    ComponentsBase::initStage(e);
    const auto grid = std::dynamic_pointer_cast<GridMediator>(
        ApplicationFacade::getInstance().retrieveMediator(GridMediator::NAME));
    // Both mediators are held weakly: the bar does not keep them alive, and each use has to lock
    // the pointer first.
    m_grid = grid;
    m_bottom = std::dynamic_pointer_cast<BottomMediator>(
        ApplicationFacade::getInstance().retrieveMediator(BottomMediator::NAME));

    m_menuBtn = platform::make<component::BtnAdjustable>(MENU_SKIN);
    m_menuBtn->setName(QStringLiteral("menuBtn"));
    skin->addChildAt(m_menuBtn, 1);
    // Needs the menu button to exist, since the other widths are measured from its place. Without
    // a stage the design width stands in.
    layout(stage() ? stage()->stageWidth() : GlobalSet::DESIGN_WIDTH);
    m_menuBtn->addEventListener(Event::CLICK, this, &TopBar::onMenuClick);

    calendar::EventDispatch& bus = calendar::EventDispatch::getInstance();
    bus.addEventListener(LocalFileEvent::OPEN_FILE, this, &TopBar::onFileEvent);
    bus.addEventListener(LocalFileEvent::CHANGE_FILE, this, &TopBar::onFileEvent);
    title->setMouseEnabled(false);
    tag->setMouseEnabled(false);
    tag->setMouseChildren(false);
    // The placeholder name goes in first; showTitle() replaces it only if a file is already
    // current.
    title->setText(NEW_TITLE);
    showTitle();

    m_localList = platform::make<LocalFileList>(skin);
    m_localList->setName(QStringLiteral("localFileList"));
    addChild(m_localList);
    bg->setAlpha(kBgAlpha);
    // The list hangs from the lower edge of bg, so this has to follow layout(), which settles that
    // height.
    m_localList->setX(bg->x());
    m_localList->setY(bg->y() + bg->height());

    // Held weakly, so that the waiting call does not keep the bar alive.
    const auto self = std::weak_ptr(std::static_pointer_cast<TopBar>(shared_from_this()));
    m_replay = platform::callLater(kReplayDelay, [self] {
        // The mode is read when the call runs, not when it is scheduled: a mode chosen during the
        // delay is already in the cache file and is simply applied again.
        if (const auto bar = self.lock())
            bar->callTabSel(GlobalFile::getInstance().cacheFile().currentMode());
    });
}

void TopBar::layout(double w)
{
    const GlobalSet& set = GlobalSet::getInstance();
    set.renewSize(*m_menuBtn);
    // Uses the width after scaling. With w = 640 and a button 100 wide, x is 520; bg is then 490
    // wide, or LocalFileList::minWid if that is less, and the title is given 470.
    m_menuBtn->setX(w - m_menuBtn->width() - kBtnRight);
    bg_->setWidth(w);
    bg->setWidth(std::min(m_menuBtn->x() - kBgGap, LocalFileList::minWid));
    set.renewSize(*bg_, GlobalSet::ToWid::No);
    set.renewSize(*bg, GlobalSet::ToWid::No);
    set.renewSize(*tag);
    m_menuBtn->setY((bg->height() - kBtnLift) * 0.5 + bg->y());
    // The title's touch area covers the grown title, not only its upper part.
    set.renewSize(*clickTag, GlobalSet::ToWid::No);
    clickTag->setWidth(bg->width());
    title->setWidth(m_menuBtn->x() - kTitleGap);
    // Each file's name is set later in the default format, so the scale goes there as well.
    platform::TextFormat format = title->defaultTextFormat();
    set.renewFormat(format);
    title->setDefaultTextFormat(format);
    title->setAutoSize(platform::AutoSize::Left);
    title->setTextFormat(format);
    // Comes last, because the text height is only right once the scaled format is applied. A bg
    // 100 high at y 0 and text 60 high put the title at y 20.
    title->setY((bg->height() - title->textHeight()) * 0.5 + bg->y());
}

void TopBar::showTitle()
{
    if (const auto& file = GlobalFile::getInstance().currentFile())
        title->setText(file->fileName() + file->fileSort());
}

void TopBar::onFileEvent(Event&)
{
    showTitle();
}

// Shows or hides the bottom bar, the note view and the grid together. callTabSel() calls it only
// after finding the grid mediator alive, and the lock below relies on that.
void TopBar::setGridVisible(bool visible)
{
    if (const auto bottom = m_bottom.lock(); bottom && bottom->bottom)
        bottom->bottom->setVisible(visible);
    const auto grid = m_grid.lock();
    if (grid->noteShow())
        grid->noteShow()->setVisible(visible);
    if (grid->grids())
        grid->grids()->setVisible(visible);
}

void TopBar::callTabSel(const QString& selID)
{
    const auto grid = m_grid.lock();
    if (!grid)
        return;
    GlobalSet::getInstance().modeID = selID;
    // Every switch starts from the same state, grid shown and list window taken away, so no branch
    // needs to know the previous mode. The "list" branch then reverses both.
    setGridVisible(true);
    if (m_listMode) {
        m_listMode->setWebVisible(false);
        m_listMode->removeThis(true);
    }
    // An id that matches none of the branches below is stored too, and leaves the grid visible
    // with its dates as they were.
    GlobalFile::getInstance().cacheFile().setCurrentMode(selID);
    const auto& grids = grid->grids();
    if (selID == MONTH_DATE) {
        if (grids)
            grids->setSelectDate(grids->selectDate());
    } else if (selID == FOUR_DATE) {
        if (grids)
            grids->setShowDate(dayList({1, 2, 3, 4}));
    } else if (selID == LIST_DATE) {
        setGridVisible(false);
        if (!m_listMode) {
            m_listMode = platform::make<ListModeWin>();
            addChildAt(m_listMode, 0);
            GlobalSet::getInstance().listModeWin = m_listMode->hook();
        } else {
            // The window is kept after its first use; this undoes the hiding done at the top of
            // the switch, in reverse order.
            m_listMode->removeThis(false);
            m_listMode->setWebVisible(true);
        }
    } else if (selID == DATE_DATE) {
        if (grids)
            grids->setShowDate(dayList({platform::Date().date()}));
    }
}

void TopBar::onMenuClick(Event&)
{
    GlobalSet::getInstance().freezeList(true);
    // Noted before the pointer is filled, because show() below is meant only for a menu kept from
    // an earlier tap.
    const bool made = !m_menu;
    if (made) {
        m_menu = platform::make<MenuList>();
        m_menu->setName(QStringLiteral("menuList"));
        m_menu->topBar = std::static_pointer_cast<TopBar>(shared_from_this());
        m_menu->callBackHide = platform::Callback<void()>(this, [this] { onMenuHide(); });
    }
    // On top of the bar's parent: the home screen keeps its file drawer above the bar, and the
    // drawer's strip would take the taps on the lower entries.
    platform::Container* host = parent() ? parent() : this;
    host->addChild(m_menu);
    if (!made)
        m_menu->show();
    // The place is in the host's coordinates, so the bar's own y counts only when the parent is
    // the host. With the bar at 10 and a button at 30 that is 40 high, y is 80 in the parent and
    // 70 in the bar.
    m_menu->setY((host == this ? 0 : y()) + m_menuBtn->y() + m_menuBtn->height());
}

void TopBar::onMenuHide()
{
    // While the file list is showing, the freeze stays on after the menu has gone.
    if (!m_localList || !m_localList->isShowing())
        GlobalSet::getInstance().freezeList(false);
}

} // namespace app
