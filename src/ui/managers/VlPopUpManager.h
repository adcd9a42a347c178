#pragma once

#include "platform/core/EventDispatcher.h"
#include "utils/JbHashMap.h"

#include <functional>
#include <memory>

namespace platform {
class Bitmap;
class DisplayObject;
class MouseEvent;
class Stage;
} // namespace platform

namespace ui {

class IJbAbstractEffect;
class PopUpItem;

// Shows windows as pop-ups above the application's content: each in a holder on the system
// manager's pop-up layer, over a modal shade when asked, centred on a reference object or the stage
// when asked. Showing and taking away fade a snapshot of the window, 0.5 s by default; the window
// itself is shown at the end of the show. The pop-ups are laid out again when the stage is resized,
// and the topmost shown pop-up hears of presses, releases and clicks outside it.
//
// A window that can have no snapshot (less than one pixel, or too large, either way) is shown and
// taken away at once. The layer owns the holders; the manager knows them weakly and holds only the
// effects that play.
class VlPopUpManager : public platform::EventDispatcher
{
public:
    // Makes a window.
    using WindowClass = std::function<std::shared_ptr<platform::DisplayObject>()>;

    // Refused but from instance().
    VlPopUpManager();
    ~VlPopUpManager() override;

    static VlPopUpManager& instance();
    static void resetForTests();

    // A window that is a pop-up already only comes to the front.
    void addPopUp(const std::shared_ptr<platform::DisplayObject>& window,
                  const std::shared_ptr<platform::DisplayObject>& reference = nullptr, bool center = true,
                  bool modal = false, bool animate = true,
                  const std::shared_ptr<IJbAbstractEffect>& customEffect = nullptr);
    std::shared_ptr<platform::DisplayObject>
    createPopUp(const std::shared_ptr<platform::DisplayObject>& reference, const WindowClass& className,
                bool center = true, bool modal = false);
    // Nothing for a window that is not a pop-up.
    void removePopUp(const std::shared_ptr<platform::DisplayObject>& popUp, bool animate = true,
                     const std::shared_ptr<IJbAbstractEffect>& customEffect = nullptr);
    void removeAllPopUp();
    void centerPopUp(const std::shared_ptr<platform::DisplayObject>& popUp);
    void bringToFront(const std::shared_ptr<platform::DisplayObject>& popUp);

private:
    // What an effect's stop names.
    struct EffectTargets
    {
        std::weak_ptr<PopUpItem> holder;
        std::weak_ptr<platform::Bitmap> snapshot;
    };

    std::shared_ptr<PopUpItem> holderOf(const platform::DisplayObject* window);
    void takeStage(platform::Stage& stage);
    void onStageInit(platform::Event& event);
    void onResize(platform::Event& event);
    void onStagePointer(platform::MouseEvent& event);
    void layOut(PopUpItem& holder);
    void centre(PopUpItem& holder);
    // Fades the snapshot with the effect; its stop goes to the handler.
    void play(const std::shared_ptr<IJbAbstractEffect>& effect, PopUpItem& holder,
              const std::shared_ptr<platform::Bitmap>& snapshot,
              void (VlPopUpManager::*handler)(platform::Event&));
    // The effect that sent the stop, no longer heard nor held, and what it names; none for a stop heard
    // before.
    std::optional<EffectTargets> ended(platform::Event& event,
                                       void (VlPopUpManager::*handler)(platform::Event&));
    void onShowEnd(platform::Event& event);
    void onHideEnd(platform::Event& event);

    std::weak_ptr<platform::Stage> m_stage;
    utils::JbHashMap<const platform::DisplayObject*, std::weak_ptr<PopUpItem>> m_popUps;
    std::vector<std::shared_ptr<IJbAbstractEffect>> m_playing;
};

} // namespace ui
