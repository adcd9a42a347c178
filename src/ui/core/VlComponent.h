#pragma once

#include "platform/core/Value.h"
#include "ui/core/IVlDataRenderer.h"
#include "ui/core/IVlToolTipManagerClient.h"
#include "ui/core/RenderPass.h"
#include "ui/core/VlSprite.h"

#include <QPointF>
#include <QString>
#include <limits>
#include <memory>

namespace ui {

class IVlSkinBase;

// The base of the toolkit's own controls: an explicit or measured size, a bound skin, a data
// value, tool-tip properties, and view and layout updates deferred to the render pass.
//
// Made with make<T>(): init() runs initialize(), the hook where a control builds its children, on
// the complete object. invalidateView() and invalidateLayout() ask for updateView() and
// updateLayout() in the render pass (see RenderPass): a request made while the pass runs goes to
// the next frame's pass, and a component off the stage waits until it is added. The first layout
// request between two layouts also asks for a layout of a parent component that concerns itself
// with its children's layout, which then runs after the child's.
class VlComponent : public VlSprite, public IVlToolTipManagerClient, public IVlDataRenderer
{
public:
    VlComponent();
    ~VlComponent() override;

    platform::DisplayObject& displayObject() override { return *this; }

    // Builds and binds the skin of the style entry; nothing in the base.
    virtual void setSkinID(const QString& skinID);
    // Binds a skin (none unbinds): a size not set from outside is taken from the skin, then the
    // layout and the view are updated at once.
    virtual void setSkin(std::shared_ptr<IVlSkinBase> value);

    const platform::Value& toolTip() const override { return _toolTip; }
    // The tool-tip manager follows the pointer over a component that has a tip.
    void setToolTip(const platform::Value& value) override;
    const VlToolTipClass& toolTipClass() const override { return _toolTipClass; }
    void setToolTipClass(VlToolTipClass value) override;
    double toolTipShowDelay() const override { return _toolTipShowDelay; }
    void setToolTipShowDelay(double value) override;
    double toolTipHideDelay() const override { return _toolTipHideDelay; }
    void setToolTipHideDelay(double value) override;
    // A component's tip always goes beside the pointer.
    std::optional<QPointF> toolTipPosition() const override { return std::nullopt; }
    void setToolTipPosition(const std::optional<QPointF>&) override {}

    const platform::Value& data() const override { return _data; }
    void setData(const platform::Value& value) override;

    bool concernChildLayout() const { return _concernChildLayout; }
    void setConcernChildLayout(bool value);

    QPointF centerPoint() const;

    // The stored size when it is a number, else the size of what the component shows. Setting it
    // makes it the component's own and asks for a layout.
    double width() const override;
    void setWidth(double value) override;
    double height() const override;
    void setHeight(double value) override;

    // Disposes the child components; the base holds nothing else to release.
    virtual void dispose();

    // Now; an update waiting in the pass still runs there.
    void updateViewNow();
    void updateLayoutNow();

    void invalidateView();
    void invalidateLayout();

protected:
    void init() override;

    // Where a control builds its children; overrides call the base first.
    virtual void initialize() {}
    // Where a control redraws its look; empty in the base.
    virtual void updateView() {}
    // Where a control places its parts; the base gives the skin the component's size and, when the
    // skin lays itself out, takes its size back.
    virtual void updateLayout();

    const std::shared_ptr<IVlSkinBase>& skin() const { return _skin; }

    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
    bool _explicitWidth = false;
    bool _explicitHeight = false;

private:
    friend class RenderPass;

    // Steps of a request before the pass: false when the request moved to the next frame.
    bool request(RenderPass::Update update);
    // Runs an update for the pass.
    void validate(RenderPass::Update update);
    void retryView(platform::Event& event);
    void retryLayout(platform::Event& event);
    void viewOnStage(platform::Event& event);
    void layoutOnStage(platform::Event& event);

    bool m_layoutPending = false;
    int m_viewRequest = 0;
    int m_layoutRequest = 0;
    platform::Value _toolTip;
    VlToolTipClass _toolTipClass;
    double _toolTipShowDelay = std::numeric_limits<double>::quiet_NaN();
    double _toolTipHideDelay = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<IVlSkinBase> _skin;
    platform::Value _data;
    bool _concernChildLayout = false;
};

} // namespace ui
