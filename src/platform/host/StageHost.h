#pragma once

#include "platform/core/ScopedConnection.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/FramePump.h"
#include "platform/host/StageInput.h"

#include <QWidget>

#include <memory>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QTouchEvent;

namespace platform {

class Stage;

// The window a stage lives in. It shows the stage image one stage pixel per logical pixel, gives the
// stage its own size, turns mouse and touch input (one pointer) into the stage's pointer calls and keys
// into key events, hands input-method editing to the focused text field, and runs frames only while
// the stage needs them.
//
// Native views of the stage (web views) show over it, as its children (WebViewHost).
//
// The back key (Escape on desktops) goes to the stage first; its default action, when no listener
// prevents it, is nothing on a desktop (a phone would leave the app).
class StageHost : public QWidget
{
public:
    explicit StageHost(std::shared_ptr<Stage> stage, QWidget* parent = nullptr);
    ~StageHost() override;

    Stage& stage() const { return *m_stage; }
    // Whether a frame is scheduled: false while the stage is idle.
    bool framesRunning() const { return m_loop.running(); }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void touch(QTouchEvent* event);
    void frame();
    enum class SoftKeyboard { Shown, Hidden };
    // The input method follows the focused input field.
    void softKeyboard(SoftKeyboard wanted);

    std::shared_ptr<Stage> m_stage;
    FramePump m_pump;
    StageInput m_input;
    FrameLoop m_loop;
    ScopedConnection m_keyboardShown;
    ScopedConnection m_keyboardHidden;
    std::optional<int> m_touchId;
};

} // namespace platform
