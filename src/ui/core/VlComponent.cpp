/*
 * Turns changes of a component's state into deferred view and layout updates. An invalidate call
 * goes through request(), which takes a number and hands the update to the render pass, waits for
 * the stage, or, while a pass is running, waits for the next frame. The pass later comes back
 * through validate(), which calls the virtual updateView() or updateLayout(). Size lives in _width
 * and _height, which both the setters and the skin write; the explicit flags decide whether a new
 * skin may replace it.
 */
#include "ui/core/VlComponent.h"

#include "platform/core/Event.h"
#include "ui/managers/VlToolTipManager.h"
#include "ui/skins/IVlSkinBase.h"

#include <cmath>
#include <utility>

namespace ui {

using platform::Event;

namespace {

using Listener = void (VlComponent::*)(Event&);

} // namespace

VlComponent::VlComponent() = default;

VlComponent::~VlComponent() = default;

void VlComponent::init()
{
    VlSprite::init();
    // A virtual call, made here because a constructor could not reach the override of a derived
    // class.
    initialize();
}

void VlComponent::setSkinID(const QString&) {}

void VlComponent::setSkin(std::shared_ptr<IVlSkinBase> value)
{
    _skin = std::move(value);
    if (_skin) {
        // A size that was never set follows every new skin, and so does an explicit one that is
        // not a number. With an explicit width of 80 and no height, a 100 by 30 skin gives 80 by
        // 30.
        if (std::isnan(_width) || !_explicitWidth)
            _width = _skin->width();
        if (std::isnan(_height) || !_explicitHeight)
            _height = _skin->height();
    }
    updateLayout();
    updateView();
}

void VlComponent::setToolTip(const platform::Value& value)
{
    // The old value is kept so that the manager gets both; the field already holds the new one
    // when it is called.
    const platform::Value old = std::exchange(_toolTip, value);
    VlToolTipManager::instance().registerToolTip(*this, old, value);
}

void VlComponent::setToolTipClass(VlToolTipClass value)
{
    _toolTipClass = std::move(value);
}

void VlComponent::setToolTipShowDelay(double value)
{
    _toolTipShowDelay = value;
}

void VlComponent::setToolTipHideDelay(double value)
{
    _toolTipHideDelay = value;
}

void VlComponent::setData(const platform::Value& value)
{
    _data = value;
}

void VlComponent::setConcernChildLayout(bool value)
{
    _concernChildLayout = value;
}

QPointF VlComponent::centerPoint() const
{
    return QPointF(width() / 2, height() / 2);
}

double VlComponent::width() const
{
    return std::isnan(_width) ? platform::DisplayObject::width() : _width;
}

void VlComponent::setWidth(double value)
{
    _explicitWidth = true;
    _width = value;
    invalidateLayout();
}

double VlComponent::height() const
{
    return std::isnan(_height) ? platform::DisplayObject::height() : _height;
}

void VlComponent::setHeight(double value)
{
    _explicitHeight = true;
    _height = value;
    invalidateLayout();
}

void VlComponent::dispose()
{
    // The list is held by value, so a child leaving its parent during dispose() does not disturb
    // the loop.
    const auto kids = children();
    for (const auto& child : kids) {
        if (auto* component = dynamic_cast<VlComponent*>(child.get()))
            component->dispose();
    }
}

void VlComponent::updateViewNow()
{
    updateView();
}

void VlComponent::updateLayoutNow()
{
    updateLayout();
}

void VlComponent::updateLayout()
{
    if (!_skin)
        return;
    _skin->setWidth(_width);
    _skin->setHeight(_height);
    // The skin's size goes straight into the fields: setWidth() would mark it explicit and ask for
    // yet another layout.
    if (_skin->customLayout()) {
        _width = _skin->width();
        _height = _skin->height();
    }
}

bool VlComponent::request(RenderPass::Update update)
{
    const bool view = update == RenderPass::Update::View;
    RenderPass& pass = RenderPass::instance();
    if (pass.rendering()) {
        // Into the pass of the next frame, once however often asked.
        const Listener retry = view ? &VlComponent::retryView : &VlComponent::retryLayout;
        removeEventListener(Event::ENTER_FRAME, this, retry);
        addEventListener(Event::ENTER_FRAME, this, retry);
        return false;
    }
    int& number = view ? m_viewRequest : m_layoutRequest;
    number = pass.nextRequest();
    if (stage())
        pass.schedule(*this, update, number);
    else
        addEventListener(Event::ADDED_TO_STAGE, this,
                         view ? &VlComponent::viewOnStage : &VlComponent::layoutOnStage);
    return true;
}

void VlComponent::invalidateView()
{
    request(RenderPass::Update::View);
}

void VlComponent::invalidateLayout()
{
    // request() comes first in the test, so a repeated request still takes a fresh number although
    // only the first goes on to the parent. A request put off to the next frame stops here too,
    // and retryLayout() then runs the whole method again.
    if (!request(RenderPass::Update::Layout) || m_layoutPending)
        return;
    m_layoutPending = true;
    // The child has its number by now, so the parent's is higher: child 1, parent 2.
    auto* const container = dynamic_cast<VlComponent*>(parent());
    if (container && container->concernChildLayout())
        container->invalidateLayout();
}

void VlComponent::validate(RenderPass::Update update)
{
    if (update == RenderPass::Update::View) {
        updateView();
        return;
    }
    // Cleared before the layout runs, so the next request reaches the parent again even if
    // updateLayout() throws.
    m_layoutPending = false;
    updateLayout();
}

void VlComponent::retryView(Event&)
{
    removeEventListener(Event::ENTER_FRAME, this, &VlComponent::retryView);
    invalidateView();
}

void VlComponent::retryLayout(Event&)
{
    removeEventListener(Event::ENTER_FRAME, this, &VlComponent::retryLayout);
    invalidateLayout();
}

void VlComponent::viewOnStage(Event&)
{
    removeEventListener(Event::ADDED_TO_STAGE, this, &VlComponent::viewOnStage);
    // Uses the number stored by request(), not a new one, so the update is sorted by when it was
    // asked for.
    RenderPass::instance().schedule(*this, RenderPass::Update::View, m_viewRequest);
}

void VlComponent::layoutOnStage(Event&)
{
    removeEventListener(Event::ADDED_TO_STAGE, this, &VlComponent::layoutOnStage);
    RenderPass::instance().schedule(*this, RenderPass::Update::Layout, m_layoutRequest);
}

} // namespace ui
