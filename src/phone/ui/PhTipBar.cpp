/*
 * Shows a short message in a strip that slides in from above the top edge and out again. setTip
 * sets the text, calls the replaceable show function and restarts a one-shot timer, whose handler
 * calls the hide function stored for that tip. init finds the skin parts and fills in both
 * functions, so it must run before the first tip.
 */
#include "phone/ui/PhTipBar.h"

#include "phone/data/FaceName.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

namespace phone {

using platform::Event;

namespace {

constexpr double kLabelRight = 10;
// The hidden bar stands this far above the top edge.
constexpr double kHiddenLift = 10;

} // namespace

PhTipBar::PhTipBar() : ComponentsBase(SKIN) {}

PhTipBar::~PhTipBar() = default;

void PhTipBar::init()
{
    ComponentsBase::init();
    bg = getSprite(FaceName::bg);
    label = getTxt(QStringLiteral("label"));
    if (!bg || !label)
        throw platform::Error(SKIN + QStringLiteral(": needs the parts \"bg\" and \"label\""));
    fitWidth(PhoneInfo::getInstance().scrWidth);
    label->setMouseEnabled(false);
    label->setType(platform::TextFieldType::Dynamic);
    // Both functions are overwritten here, so an owner's replacements last only when set after
    // init.
    show = [this] { slideIn(); };
    hide = [this] { slideOut(); };
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    m_hideTimer.addEventListener(Event::TIMER, this, &PhTipBar::onHideTimer);
    // Where the built-in hide ends, at once: nothing of the slide would be seen.
    setY(hiddenY());
}

void PhTipBar::initStage(Event& e)
{
    ComponentsBase::initStage(e);
    platform::Stage* const on = stage();
    // The listener holds a raw stage pointer; removeStage disconnects it when the bar leaves.
    m_resize = on->on(Event::RESIZE, [this, on](Event&) { fitWidth(on->stageWidth()); });
}

void PhTipBar::removeStage(Event& e)
{
    ComponentsBase::removeStage(e);
    m_resize.disconnect();
}

void PhTipBar::setTip(const QString& tipText, int sustainedTime)
{
    label->setText(tipText);
    platform::trace(QStringLiteral("tip: ") + tipText);
    show();
    m_hideTimer.reset();
    if (sustainedTime == STAY)
        return;
    // A copy, so replacing hide while the tip is up does not change how this tip ends.
    m_timedHide = hide;
    m_hideTimer.setDelay(sustainedTime * 1000.0);
    m_hideTimer.start();
}

// The bar stays visible until slideOut's tween completes, so the text is still returned while it
// slides away.
QString PhTipBar::tip() const
{
    return visible() ? label->text() : QString();
}

void PhTipBar::slideIn()
{
    setVisible(true);
    platform::Tween::to(shared_from_this(), SLIDE_TIME, {{"y", 0}});
}

void PhTipBar::slideOut()
{
    // Weak, so the completion callback itself does not keep the bar alive.
    const std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    platform::Tween::to(shared_from_this(), SLIDE_TIME, {{"y", hiddenY()}}, {.onComplete = [self] {
                            if (const auto bar = self.lock())
                                bar->setVisible(false);
                        }});
}

double PhTipBar::hiddenY() const
{
    // A bar 60 high hides at y = -70.
    return -height() - kHiddenLift;
}

void PhTipBar::fitWidth(double width)
{
    bg->setWidth(width);
    label->setWidth(width - label->x() - kLabelRight);
}

void PhTipBar::onHideTimer(Event&)
{
    // Emptied before the call, so a hide function that sets a new tip does not lose the hide
    // stored for it.
    if (const auto timedHide = std::exchange(m_timedHide, {}))
        timedHide();
}

} // namespace phone
