#include "app/view/component/control/BottomBar.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalSet.h"
#include "app/model/VoName.h"
#include "app/view/GridMediator.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/effect/GridsEffect.h"
#include "calendar/calendar/Grids.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/interfaces/IListItem.h"
#include "phone/ui/DateItemLibSkin.h"
#include "phone/ui/PhDataPicker.h"
#include "phone/ui/PhWindow.h"
#include "platform/core/Date.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlNumSel.h"

namespace app {

using platform::Date;
using platform::Value;

namespace {

// Room of the window's title above the wheel, and the wheel's inset from the window's sides.
constexpr double kTitleRoom = 60;
constexpr double kListInset = 10;
constexpr double kMaskCorner = 15;
// How far the arrows' centres sit from the bar's sides and top, at 480 px.
constexpr double kArrowCentre = 30;
constexpr int kMonths = 12;
// The wheel covers the years the grid can draw, so the shown year can always be picked.
constexpr int kFirstYear = phone::PhDataPicker::YEAR_AREA[0];
constexpr int kYearEnd = phone::PhDataPicker::YEAR_AREA[1];

bool sameMonth(const Date& a, const Date& b)
{
    return a.fullYear() == b.fullYear() && a.month() == b.month();
}

Value rows(int first, int end, const QString& unit)
{
    Value list = Value::array();
    for (int n = first; n < end; ++n) {
        Value row = Value::object();
        row.set(QStringLiteral("title"), QString::number(n) + unit);
        row.set(QStringLiteral("id"), n);
        list.push(row);
    }
    return list;
}

Value dayList(int first, int last)
{
    Value list = Value::array();
    for (int day = first; day <= last; ++day)
        list.push(day);
    return list;
}

// The topmost part of the holder drawn under the stage point, passing over the parts that let
// touches through: the pointer goes to their holder, not to the part beneath them.
const platform::DisplayObject* partUnder(const platform::Container& holder, double x, double y)
{
    const auto& parts = holder.children();
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        if ((*part)->visible() && (*part)->mouseEnabled() &&
            (*part)->hitTestPoint(x, y, platform::ShapeFlag::Shape))
            return part->get();
    }
    return nullptr;
}

template <class T> std::shared_ptr<T> partIn(const platform::Container& holder, const QString& name)
{
    if (auto part = std::dynamic_pointer_cast<T>(holder.getChildByName(name)))
        return part;
    throw platform::Error(QStringLiteral("皮肤%1缺少部件:%2/%3").arg(BottomBar::SKIN, holder.name(), name));
}

} // namespace

BottomBar::BottomBar() : ComponentsBase(SKIN) {}

void BottomBar::init()
{
    ComponentsBase::init();
    content = requirePart<platform::Container>(QStringLiteral("content"));
    _yearTxt = partIn<platform::TextField>(*content, QStringLiteral("_yearTxt"));
    _monthTxt = partIn<platform::TextField>(*content, QStringLiteral("_monthTxt"));
}

BottomBar::~BottomBar()
{
    calendar::EventDispatch::getInstance().removeAllListenersOf(this);
}

void BottomBar::setThenDate(const Date& value)
{
    _thenDate = value;
    _yearTxt->setText(QString::number(value.fullYear()));
    _monthTxt->setText(QString::number(value.month() + 1));
}

void BottomBar::initStage(platform::Event& e)
{
    ComponentsBase::initStage(e);
    scrWidth = phone::PhoneInfo::getInstance().scrWidth;
    _gridsEffect = std::make_unique<GridsEffect>();

    // The bar is drawn for a 480 px screen; it grows with the layout's factor like the rest of the app.
    const GlobalSet& set = GlobalSet::getInstance();
    // The arrows are centred on these points.
    _prevBtn = addChild(platform::make<component::BtnAdjustable>(VoName::BTN_PAGE_LEFT));
    _nextBtn = addChild(platform::make<component::BtnAdjustable>(VoName::BTN_PAGE_RIGHT));
    const double inset = set.renewNum(kArrowCentre);
    for (const auto& [button, centre] : {std::pair{_prevBtn, inset}, std::pair{_nextBtn, scrWidth - inset}}) {
        set.renewSize(*button);
        const QRectF box = button->getBounds(this);
        button->setX(button->x() + centre - box.center().x());
        button->setY(button->y() + inset - box.center().y());
    }
    _prevBtn->addEventListener(platform::Event::MOUSE_DOWN, this, &BottomBar::onPrevBtn);
    _nextBtn->addEventListener(platform::Event::MOUSE_DOWN, this, &BottomBar::onNextBtn);

    calendar::EventDispatch& bus = calendar::EventDispatch::getInstance();
    bus.addEventListener(calendar::SelDateEvent::PREV_DATE, this, &BottomBar::onPrevDate);
    bus.addEventListener(calendar::SelDateEvent::NEXT_DATE, this, &BottomBar::onNextDate);

    gridMediator = std::dynamic_pointer_cast<GridMediator>(
        ApplicationFacade::getInstance().retrieveMediator(GridMediator::NAME));

    const auto bg = requirePart<platform::DisplayObject>(QStringLiteral("bg"));
    const auto bgSpr = requirePart<platform::DisplayObject>(QStringLiteral("bgSpr"));
    set.renewSize(*content);
    content->setY(set.renewNum(content->y()));
    content->setX((double(scrWidth) - content->width()) / 2);
    set.renewSize(*bg, GlobalSet::ToWid::No);
    bg->setWidth(scrWidth);
    set.renewSize(*bgSpr, GlobalSet::ToWid::No);
    bgSpr->setX(set.renewNum(bgSpr->x()));
    bgSpr->setY(set.renewNum(bgSpr->y()));
    bgSpr->setWidth(scrWidth - 2 * bgSpr->x());

    setThenDate(Date());
    content->addEventListener(platform::Event::MOUSE_DOWN, this, &BottomBar::onContent);
    _yearTxt->setMouseEnabled(false);
    _monthTxt->setMouseEnabled(false);
}

void BottomBar::onPrevBtn(platform::MouseEvent&)
{
    // The layer is hidden while a month slides.
    if (const auto mediator = gridMediator.lock(); mediator && mediator->noteShow()->visible())
        prevDate();
}

void BottomBar::onNextBtn(platform::MouseEvent&)
{
    if (const auto mediator = gridMediator.lock(); mediator && mediator->noteShow()->visible())
        nextDate();
}

void BottomBar::onPrevDate(calendar::SelDateEvent&)
{
    prevDate();
}

void BottomBar::onNextDate(calendar::SelDateEvent&)
{
    nextDate();
}

void BottomBar::prevDate()
{
    step(true);
}

void BottomBar::nextDate()
{
    step(false);
}

void BottomBar::step(bool back)
{
    const auto mediator = gridMediator.lock();
    if (!mediator)
        return;
    mediator->noteShow()->clearBar();
    if (GlobalSet::getInstance().modeID == TopBar::FOUR_DATE)
        stepFourDays(back);
    else
        setingDate(Date(_thenDate.fullYear(), _thenDate.month() + (back ? -1 : 1), 1), false, back);
}

// Wraps inside the month: before the first days come its last four, after the last days its first
// four. A grid that lists no days steps as if it stood before the 1st.
void BottomBar::stepFourDays(bool back)
{
    const auto& grids = gridMediator.lock()->grids();
    const Value& shown = grids->showDate();
    const bool listed = shown.isArray() && shown.length() > 0;
    const Date month = grids->selectDate();
    const int days = platform::Date::daysInMonth(month.fullYear(), month.month());
    Value list;
    if (back) {
        const int first = listed ? shown.at(0).toInt32() : 1;
        list = first > 1 ? dayList(std::max(1, first - kFourDays), first - 1)
                         : dayList(days - kFourDays + 1, days);
    } else {
        const int last = listed ? shown.at(shown.length() - 1).toInt32() : 0;
        list = last < days ? dayList(last + 1, std::min(days, last + kFourDays)) : dayList(1, kFourDays);
    }
    grids->setShowDate(list);
}

void BottomBar::setingDate(const Date& date, bool refreshGrid, bool prevPage)
{
    const auto mediator = gridMediator.lock();
    if (!mediator)
        return;
    // During a slide the month coming in counts as the one on show.
    const bool sliding = _gridsEffect->running() && _gridsEffect->date();
    if (sameMonth(date, sliding ? *_gridsEffect->date() : mediator->grids()->selectDate()))
        return;
    mediator->noteShow()->setVisible(false);
    setThenDate(date);
    _gridsEffect->start(refreshGrid, prevPage, date);
}

void BottomBar::onContent(platform::MouseEvent& e)
{
    const platform::DisplayObject* part = partUnder(*content, e.stageX(), e.stageY());
    const QString name = part ? part->name() : QString();
    if (name == u"today")
        setingDate(Date(), false, false);
    else if (name == u"yearBg")
        openWheel(Wheel::Year);
    else if (name == u"monthBg")
        openWheel(Wheel::Month);
}

void BottomBar::openWheel(Wheel which)
{
    const bool first = !_window;
    if (first) {
        _window = platform::make<phone::PhWindow>();
        _window->setUseBackHide(true);
    }
    std::shared_ptr<ui::VlNumSel>& wheel = which == Wheel::Year ? _yearList : _monthList;
    if (!wheel) {
        wheel = which == Wheel::Year
                    ? makeWheel(rows(kFirstYear, kYearEnd, QStringLiteral("年")),
                                _thenDate.fullYear() - kFirstYear)
                    : makeWheel(rows(1, kMonths + 1, QStringLiteral("月份")), _thenDate.month());
    }
    _window->setTitle(which == Wheel::Year ? YEAR_TITLE : MONTH_TITLE);
    wheel->setVisible(true);
    if (const auto& other = which == Wheel::Year ? _monthList : _yearList)
        other->setVisible(false);
    if (first)
        _window->addToStage();
    else
        _window->intoActive();
}

std::shared_ptr<ui::VlNumSel> BottomBar::makeWheel(const Value& records, int middleRow)
{
    // The rows are drawn for a 480 px screen: the wheel is laid out at that size inside the window
    // shrunk by the layout's factor, then grown as a whole.
    const double factor = GlobalSet::getInstance().renewNum(1);
    const double width = _window->width() / factor;
    const double height = _window->height() / factor;
    const double rowHeight = phone::listItemClass<phone::DateItemLibSkin>()()->displayObject().height();
    // An odd count, so that one row is the middle.
    int visible = int((height - 70) / rowHeight);
    visible -= 1 - visible % 2;
    const double listHeight = visible * rowHeight;
    const double listWidth = width - 2 * kListInset;
    const double y = (height - kTitleRoom - listHeight) * 0.5 + kTitleRoom;

    auto wheel =
        platform::make<ui::VlNumSel>(phone::listItemClass<phone::DateItemLibSkin>(), visible, listWidth);
    wheel->setX(kListInset * factor);
    wheel->setY(y * factor);
    wheel->setScaleX(factor);
    wheel->setScaleY(factor);
    wheel->createMask = [listWidth, listHeight, y, factor] {
        auto mask = platform::make<platform::Shape>();
        mask->graphics().beginFill(0x000000);
        mask->graphics().drawRoundRect(0, 0, listWidth * factor, listHeight * factor, kMaskCorner * factor);
        mask->graphics().endFill();
        mask->setX(kListInset * factor);
        mask->setY(y * factor);
        return mask;
    };
    _window->addChild(wheel);
    wheel->setData(records);
    // The shown year or month in the middle row; the wheel wraps a negative index.
    wheel->setCurrentIndex(middleRow - visible / 2);
    wheel->addEventListener(platform::Event::CLICK, this, &BottomBar::onWheelClick);
    return wheel;
}

void BottomBar::onWheelClick(platform::MouseEvent& e)
{
    const phone::IListItem* row = nullptr;
    for (auto* node = dynamic_cast<platform::DisplayObject*>(e.target()); node && !row; node = node->parent())
        row = dynamic_cast<const phone::IListItem*>(node);
    if (!row)
        return;
    const int id = row->data().get(QStringLiteral("id")).toInt32();
    const bool year = e.currentTarget() == _yearList.get();
    setingDate(year ? Date(id, _thenDate.month(), 1) : Date(_thenDate.fullYear(), id - 1, 1), false, false);
    _window->close();
}

} // namespace app
