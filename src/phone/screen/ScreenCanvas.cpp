/*
 * Turns arrivals on the stage into history entries, and calls from the history into transitions.
 * addToStage() leads through initStage() to a push on the shared history, which later calls back
 * to hide, renew or remove the screen. Where such a call acts, it sends its screen event before
 * any transition starts.
 */
#include "phone/screen/ScreenCanvas.h"

#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/event/ScreenEvent.h"
#include "platform/core/Error.h"
#include "platform/display/Stage.h"

namespace phone {

ScreenCanvas::ScreenCanvas(const QString& skinID, std::shared_ptr<IEffect> currentEffect, bool isHome)
    : EffectFrame(skinID, std::move(currentEffect)), isHome(isHome), screenManage(ScreenManage::getInstance())
{
}

ScreenCanvas::~ScreenCanvas() = default;

bool ScreenCanvas::isInstallScreen() const
{
    return screenManage.currentPage() != nullptr;
}

void ScreenCanvas::addToStage()
{
    const auto layer = global.currentStage();
    if (!layer)
        throw platform::Error(QStringLiteral("ScreenCanvas.addToStage: no screen layer"));
    // The layer moves a child it has to the top without a new arrival, which would leave the hook
    // armed for some later one.
    if (parent() != layer.get() || !stage())
        armInitStage();
    layer->addChild(self());
}

void ScreenCanvas::initStage(platform::Event& e)
{
    EffectFrame::initStage(e);
    // A subclass that clears firstEffect arrives on the stage without entering the history.
    if (firstEffect)
        screenManage.pushCache(self(), isHome);
}

void ScreenCanvas::intoActive()
{
    dispatchEvent(ScreenEvent(ScreenEvent::INTO_ACTIVE));
    // The push moves an entry the history already has to the top, so a screen hidden earlier
    // returns without a duplicate.
    screenManage.pushCache(self(), isHome);
    startShow(false);
}

void ScreenCanvas::hideActive()
{
    dispatchEvent(ScreenEvent(ScreenEvent::HIDE_ACTIVE));
    if (!_staticPage)
        startHide(false);
}

bool ScreenCanvas::removeActive(bool nowRemove)
{
    dispatchEvent(ScreenEvent(ScreenEvent::REMOVE_ACTIVE));
    // Back-hide wins even over nowRemove: the screen is only hidden, and intoActive() can push it
    // again.
    if (_useBackHide)
        startHide(true);
    else if (nowRemove)
        removeComplete();
    else
        removeMe(true);
    return true;
}

void ScreenCanvas::renewActive()
{
    // A page left showing beneath one that holds the page ends here, with no event and no second
    // transition.
    if (currentState() == EffectEvent::EFFECT_SHOW_END)
        return;
    dispatchEvent(ScreenEvent(ScreenEvent::RENEW_ACTIVE));
    if (!_staticPage)
        startShow(true);
}

void ScreenCanvas::removeComplete()
{
    _callRemove();
    EffectFrame::removeComplete();
}

void ScreenCanvas::backScreen(ScreenManage::Step step)
{
    screenManage.backRemove(step);
}

void ScreenCanvas::homeScreen()
{
    screenManage.toHome();
}

std::shared_ptr<ScreenCanvas> ScreenCanvas::self()
{
    return std::static_pointer_cast<ScreenCanvas>(shared_from_this());
}

} // namespace phone
