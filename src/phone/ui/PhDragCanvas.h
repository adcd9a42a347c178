#pragma once

#include "pc/ComponentsBase.h"
#include "phone/interfaces/IScreen.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/TouchDragControl.h"

#include <QString>
#include <memory>

namespace phone {

class TouchDragEvent;

// A full-width drawer that rests collapsed at the bottom of the screen with a strip of minHei pixels
// showing. The finger pulls it up (open, its top at y 0) or pushes it down; a release decides by the
// distance pulled whether it opens, collapses or springs back, and every change ends in
// activeComplete after a 0.6 s glide (none for a collapse of a drawer already at rest collapsed).
//
// It is also a screen of the history, though the app never pushes it there.
class PhDragCanvas : public pc::ComponentsBase, public IScreen
{
public:
    static constexpr double kMotionTime = 0.6;

    // Without a target the gestures go to the drawer itself once it reaches the stage.
    explicit PhDragCanvas(const QString& skinID = {},
                          const std::shared_ptr<platform::DisplayObject>& target = nullptr);
    ~PhDragCanvas() override;

    unsigned minHei() const { return _minHei; }
    // Puts the drawer at once at its new collapsed position, collapsed.
    void setMinHei(unsigned value);
    // Sets isShow and glides open (true) or collapsed (false); activeComplete runs at the end.
    void setShowPage(bool value);
    // The gestures of the target, or of the drawer itself without one, move the drawer.
    void setTouchTarget(const std::shared_ptr<platform::DisplayObject>& target = nullptr);

    void intoActive() override;
    void hideActive() override {}
    void renewActive() override {}
    // Collapses as a release of the open drawer does, and agrees to leave.
    bool removeActive(bool nowRemove = false) override;
    const platform::Callback<void()>& callRemove() const override { return m_noCallRemove; }
    void setCallRemove(platform::Callback<void()>) override {}
    bool useBackHide() const override { return true; }
    void setUseBackHide(bool) override {}
    bool holdPage() const override { return true; }
    void setHoldPage(bool) override {}
    bool forceOut() const override { return _forceOut; }
    void setForceOut(bool value) override { _forceOut = value; }
    QString caption() const override { return _caption; }
    void setCaption(const QString& value) override { _caption = value; }

    // Whether the drawer is open, or on its way there: set when a glide starts.
    bool isShow = false;

protected:
    void init() override;
    void initStage(platform::Event& e) override;

    // Subclasses that extend it call it first.
    virtual void drawEvent(TouchDragEvent& e);
    // The release decision: open or collapse, by how far the drawer was pulled from where it was.
    void changeMode(bool showOr, bool historyTo = false);
    // A drawer at rest collapsed does not open: callers that open it by code move it up first.
    virtual void setShow(bool value, bool historyTo = true);
    // Runs when an open or a collapse has finished.
    virtual void activeComplete() {}

    void backScreen(ScreenManage::Step step = {});
    void homeScreen();

    // The pull in pixels that decides a release.
    unsigned validDrag = 50;
    std::unique_ptr<TouchDragControl> touchDrag;

private:
    double collapsedY() const;

    std::weak_ptr<platform::DisplayObject> m_target;
    unsigned _minHei = 70;
    QString _caption = QStringLiteral("无标题");
    bool _forceOut = false;
    const platform::Callback<void()> m_noCallRemove;
};

} // namespace phone
