#include "phone/ui/PhWindow.h"

#include "app/data/GlobalSet.h"
#include "phone/data/FaceName.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/event/PhWinEvent.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <algorithm>

namespace phone {

using platform::Event;

namespace {

constexpr double kShimSquare = 1000;
// The shim reaches this far past every edge of the screen.
constexpr double kShimMargin = 100;
constexpr double kCloseInset = 8;
constexpr double kTitleRoom = 100;
// The skin's hairline under the title band.
constexpr double kTitleBand = 64;
// A centred window stands this much above the middle.
constexpr double kCentreLift = 50;

} // namespace

PhWindow::PhWindow(double setX, double setY, double w, double h, const QString& skinName)
    : ScreenWin(skinName), _width(w == -1 ? global.scrWidth - 20.0 : w),
      _height(h == -1 ? 0.8 * global.scrHeight : h)
{
    this->setX(setX == -1 ? 10 : setX);
    this->setY(setY == -1 ? 0.1 * global.scrHeight : setY);
    setHoldPage(true);
}

PhWindow::~PhWindow() = default;

void PhWindow::initStage(Event& e)
{
    ScreenWin::initStage(e);
    if (skin)
        setChildIndex(*skin, 0);
    closeBtn = getBtn(QStringLiteral("closeBtn"));
    const bool firstArrival = !titleTxt;
    titleTxt = getTxt(QStringLiteral("titleTxt"));
    bg = getSprite(FaceName::bg);
    if (titleTxt) {
        titleTxt->setText(_title);
        titleTxt->setAutoSize(platform::AutoSize::Left);
        if (firstArrival)
            scaleTitle();
    }
    if (closeBtn)
        closeBtn->addEventListener(Event::CLICK, this, &PhWindow::onCloseBtn);
    layout();
}

void PhWindow::setUseShim(bool value)
{
    _useShim = value;
    if (!value) {
        if (shim)
            shim->setVisible(false);
    } else if (!shim) {
        shim = platform::make<platform::Container>();
        shim->graphics().beginFill(0x000000, 0.5);
        shim->graphics().drawRect(0, 0, kShimSquare, kShimSquare);
        shim->graphics().endFill();
        addChildAt(shim, 0);
        fitShim();
    } else {
        shim->setVisible(true);
    }
    layout();
}

void PhWindow::effectState(const QString& state)
{
    ScreenWin::effectState(state);
    ScreenManage& history = ScreenManage::getInstance();
    if (state == EffectEvent::EFFECT_SHOW) {
        m_announced = true;
        history.dispatchEvent(PhWinEvent(PhWinEvent::WIN_SHOW));
        // close() drops both; a window shown again takes them up again.
        if (stage())
            m_resize = stage()->on(Event::RESIZE, [this](Event&) { onResize(); });
        if (closeBtn)
            closeBtn->addEventListener(Event::CLICK, this, &PhWindow::onCloseBtn);
        setUseShim(_useShim);
    } else if (m_announced && (state == EffectEvent::EFFECT_REMOVE || state == EffectEvent::EFFECT_HIDE_END ||
                               state == EffectEvent::EFFECT_REMOVE_END)) {
        // A removal at once goes straight to its end.
        m_announced = false;
        history.dispatchEvent(PhWinEvent(PhWinEvent::WIN_HIDE));
    }
}

void PhWindow::close()
{
    // Going back may drop the last reference.
    const auto keep = shared_from_this();
    m_resize.disconnect();
    m_centred = false;
    ScreenManage& history = ScreenManage::getInstance();
    // Alone in the history there is nothing to step back to, and the bottom screen never leaves it:
    // without a home screen beneath, the window still goes.
    const auto& entries = history.cacheList();
    const bool alone =
        history.currentPage().get() == this &&
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.expired(); }) == 1;
    if (alone || !history.removeCache(*this))
        removeMe(true);
    if (closeBtn)
        closeBtn->removeEventListener(Event::CLICK, this, &PhWindow::onCloseBtn);
    dispatchEvent(Event(Event::CLOSE));
}

void PhWindow::alignCenter()
{
    setY(std::max((global.scrHeight - _height) * 0.5 - kCentreLift, 0.0));
    setX((global.scrWidth - _width) * 0.5);
    m_centred = true;
    onResize();
}

QString PhWindow::title() const
{
    return titleTxt ? titleTxt->text() : _title;
}

void PhWindow::setTitle(const QString& value)
{
    _title = value;
    if (titleTxt)
        titleTxt->setText(value);
}

void PhWindow::setWidth(double value)
{
    _width = value;
    layout();
}

void PhWindow::setHeight(double value)
{
    _height = value;
    layout();
}

void PhWindow::layout()
{
    if (!bg)
        return;
    bg->setWidth(_width);
    bg->setHeight(_height);
    if (closeBtn) {
        closeBtn->setX(_width - closeBtn->width() - kCloseInset);
        closeBtn->setY(kCloseInset);
    }
    if (titleTxt)
        titleTxt->setWidth(_width - kTitleRoom);
    if (shim)
        setChildIndex(*shim, 0);
    onResize();
}

void PhWindow::scaleTitle()
{
    // The skin's title is drawn for the design width. It grows with the screen about the middle the
    // skin gave it, as its default format so that later titles keep the size, but no further than the
    // hairline beneath it: the windows' parts stand at fixed offsets below.
    const double before = titleTxt->height();
    const double middle = titleTxt->y() + before / 2;
    platform::TextFormat format = titleTxt->defaultTextFormat();
    app::GlobalSet::getInstance().renewFormat(format);
    const auto apply = [&] {
        titleTxt->setDefaultTextFormat(format);
        titleTxt->setTextFormat(format);
    };
    apply();
    const double room = 2 * (kTitleBand - middle);
    while (titleTxt->height() > room && *format.size > 1) {
        format.size = *format.size - 1;
        apply();
    }
    if (titleTxt->height() != before)
        titleTxt->setY(middle - titleTxt->height() / 2);
}

void PhWindow::onResize()
{
    if (!stage())
        return;
    if (m_centred) {
        setX((global.scrWidth - _width) / 2);
        setY(std::max((global.scrHeight - _height) / 2 - kCentreLift, 0.0));
    }
    fitShim();
}

void PhWindow::fitShim()
{
    if (!shim)
        return;
    shim->setWidth(global.scrWidth + 2 * kShimMargin);
    shim->setHeight(global.scrHeight + 2 * kShimMargin);
    shim->setX(-x() - kShimMargin);
    shim->setY(-y() - kShimMargin);
}

void PhWindow::onCloseBtn(Event&)
{
    dispatchEvent(Event(Event::CLOSING));
    close();
}

} // namespace phone
