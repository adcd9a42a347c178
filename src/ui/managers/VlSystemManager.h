#pragma once

#include "platform/core/EventDispatcher.h"

#include <memory>

namespace platform {
class Container;
class Stage;
} // namespace platform

namespace ui {

class VlSprite;

// The toolkit's holder of the stage and of four layers above the application's content, bottom to
// top: pop-ups, animations, tool tips and a cursor. Only the pop-up layer takes pointer input.
// Once the root is on a stage, the layers go into a new main layer on top of the root (a
// VlApplication) or of the stage, and "stage_init" is sent. The layers are the manager's own; the
// root and the stage are held weakly.
class VlSystemManager : public platform::EventDispatcher
{
public:
    // Refused but from instance().
    VlSystemManager();
    ~VlSystemManager() override;

    static VlSystemManager& instance();
    static void resetForTests();

    // Throws for no root; a root off the stage is waited for.
    void setRoot(const std::shared_ptr<platform::Container>& root);
    platform::Container* root() const { return m_root.lock().get(); }
    platform::Stage* stage() const { return m_stage.lock().get(); }

    platform::Container& popupLayer() const;
    platform::Container& animationLayer() const;
    platform::Container& toolTipLayer() const;
    platform::Container& cursorLayer() const;

private:
    void onRootAdded(platform::Event& event);
    void initStage();

    std::weak_ptr<platform::Container> m_root;
    std::weak_ptr<platform::Stage> m_stage;
    std::shared_ptr<VlSprite> m_popupLayer;
    std::shared_ptr<VlSprite> m_animationLayer;
    std::shared_ptr<VlSprite> m_toolTipLayer;
    std::shared_ptr<VlSprite> m_cursorLayer;
};

} // namespace ui
