#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"
#include "ui/core/IVlToolTipManagerClient.h"

#include <QSizeF>
#include <limits>
#include <memory>

namespace platform {
class MouseEvent;
class Stage;
class Timer;
} // namespace platform

namespace ui {

class IJbAbstractEffect;
class IVlToolTip;

// Shows the tool tip of the client under the pointer: after the show delay it makes a tip of the
// client's class (else the default), places it beside the pointer inside the stage, or where the
// client says, on the system manager's tool-tip layer and fades it in; after the hide delay it fades
// it out and drops it. Moving to another client or away drops the tip at once. Delays are
// milliseconds on the clock; a client's delay that is not a number takes the default.
//
// The layer owns the tip; the manager holds the tip and the clients weakly.
class VlToolTipManager : public platform::EventDispatcher
{
public:
    // Refused but from instance().
    VlToolTipManager();
    ~VlToolTipManager() override;

    static VlToolTipManager& instance();
    static void resetForTests();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    double defaultShowDelay() const { return m_defaultShowDelay; }
    // Not a number is taken as 0.
    void setDefaultShowDelay(double value);
    double defaultHideDelay() const { return m_defaultHideDelay; }
    void setDefaultHideDelay(double value);
    const std::shared_ptr<IJbAbstractEffect>& defaultShowEffect() const { return m_defaultShowEffect; }
    // None shows tips without effects of their own at once.
    void setDefaultShowEffect(std::shared_ptr<IJbAbstractEffect> value)
    {
        m_defaultShowEffect = std::move(value);
    }
    const std::shared_ptr<IJbAbstractEffect>& defaultHideEffect() const { return m_defaultHideEffect; }
    void setDefaultHideEffect(std::shared_ptr<IJbAbstractEffect> value)
    {
        m_defaultHideEffect = std::move(value);
    }
    const VlToolTipClass& defaultToolTipClass() const { return m_defaultToolTipClass; }
    // None keeps the class.
    void setDefaultToolTipClass(VlToolTipClass value);

    // Starts following the pointer over a client that got a tip, stops for one that lost it.
    void registerToolTip(IVlToolTipManagerClient& client, const platform::Value& oldTip,
                         const platform::Value& newTip);
    // The shown tip of the client takes its present content and is placed again.
    void updateToolTip(IVlToolTipManagerClient* client);

private:
    void takeStage(platform::Stage& stage);
    void onStageInit(platform::Event& event);
    void onResize(platform::Event& event);
    // Takes the stage's size and places a shown tip again.
    void recordStage();
    void onClientMove(platform::MouseEvent& event);
    void onClientOut(platform::MouseEvent& event);
    bool pointerOver(platform::DisplayObject& object) const;
    void checkTarget(platform::DisplayObject* from);
    void changeTarget();
    void reset();
    void unhook(std::shared_ptr<IJbAbstractEffect>& effect,
                void (VlToolTipManager::*handler)(platform::Event&));
    void show();
    // Hears the effect's stop and makes the tip its target.
    void hook(const std::shared_ptr<IJbAbstractEffect>& effect,
              void (VlToolTipManager::*handler)(platform::Event&),
              const std::shared_ptr<platform::DisplayObject>& tip);
    void showEnded();
    void hide();
    void hideEnded();
    void onShowTimer(platform::Event& event);
    void onHideTimer(platform::Event& event);
    void onShowEnd(platform::Event& event);
    void onHideEnd(platform::Event& event);
    void place();

    std::weak_ptr<platform::Stage> m_stage;
    QSizeF m_stageSize{100, 100};
    bool m_enabled = true;
    std::unique_ptr<platform::Timer> m_showTimer;
    std::unique_ptr<platform::Timer> m_hideTimer;
    std::weak_ptr<platform::DisplayObject> m_currentTarget;
    std::weak_ptr<platform::DisplayObject> m_previousTarget;
    std::weak_ptr<platform::DisplayObject> m_currentToolTip;
    platform::Value m_currentTipInfo;
    double m_currentShowDelay = 0;
    double m_currentHideDelay = 0;
    std::shared_ptr<IJbAbstractEffect> m_currentShowEffect;
    std::shared_ptr<IJbAbstractEffect> m_currentHideEffect;
    double m_defaultShowDelay = 300;
    double m_defaultHideDelay = 5000;
    std::shared_ptr<IJbAbstractEffect> m_defaultShowEffect;
    std::shared_ptr<IJbAbstractEffect> m_defaultHideEffect;
    VlToolTipClass m_defaultToolTipClass;
};

} // namespace ui
