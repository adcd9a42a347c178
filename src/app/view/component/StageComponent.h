#pragma once

#include "phone/screen/ScreenCanvas.h"

#include <memory>

namespace platform {
class Event;
class KeyboardEvent;
} // namespace platform

namespace app {

class FileBrow;

// The home screen: the bottom page of the screen history, built without a skin or an effect. When it
// first reaches the stage it runs the app's start sequence, and it is the one screen that acts on the
// back key: a window over it closes, else a first press shows the quit tip and a second one within the
// tip's time quits. The file drawer always stays its topmost child. List mode follows its transitions.
class StageComponent : public phone::ScreenCanvas
{
public:
    static inline const QString QUIT_TIP = QStringLiteral("再按一次返回键将退出软件");
    // Seconds the quit tip shows; a second press counts only within them.
    static constexpr int QUIT_TIP_TIME = 3;

    StageComponent();
    ~StageComponent() override;

    // The first show ends at once, without a slide.
    void startShow(bool isBack = false) override;
    void effectState(const QString& state) override;
    // On top, then the file drawer back above it. Adding at an index is left as it is.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        ScreenCanvas::addChild(child);
        keepDrawerOnTop();
        return child;
    }

    // Made in the start sequence.
    std::shared_ptr<FileBrow> fileBrow;

protected:
    void initStage(platform::Event& e) override;

private:
    void startSequence();
    void keepDrawerOnTop();
    void onKeyDown(platform::KeyboardEvent& e);
    void onAlertResize();

    bool m_backPressed = false;
    double m_backPressedAt = 0;
    bool m_built = false;
    bool m_started = false;
};

} // namespace app
