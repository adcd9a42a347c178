#pragma once

#include "platform/display/Container.h"

namespace pub {

// A container that keeps its own width, height and enabled flag and builds itself from them in
// update(). Changes are collected: update() runs once, in the stage's next render delivery, however
// many changes came before it; off the stage it waits until the sprite is added. One is scheduled
// when the sprite is made, so its owner can set it up first.
class ComponentSprite : public platform::Container
{
public:
    ComponentSprite() = default;

    // Runs the update now instead of at the next render.
    void invalidateNow();

    // The stored size, not the children's: writing it schedules an update and sends "resize" at once,
    // and never scales the sprite.
    double width() const override { return _width; }
    void setWidth(double value) override;
    double height() const override { return _height; }
    void setHeight(double value) override;

    // Pointer input for the sprite and its children.
    bool enabled() const { return _enabled; }
    void setEnabled(bool value);

protected:
    void init() override;
    void invalidate();
    // Builds or lays out from the stored fields; empty here.
    virtual void update() {}

    double _width = 0;
    double _height = 0;
    bool _enabled = true;

private:
    void onAddedToStage(platform::Event& event);
    void onRender(platform::Event& event);

    bool m_updatePending = false;
};

} // namespace pub
