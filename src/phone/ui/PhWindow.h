#pragma once

#include "phone/screen/ScreenWin.h"
#include "platform/core/ScopedConnection.h"

#include <QString>
#include <memory>

namespace platform {
class StateButton;
class TextField;
} // namespace platform

namespace phone {

// The modal window: a box of the skin's "bg", "titleTxt" and "closeBtn" over the current page, with a
// dark shim beneath it that covers the whole screen and takes every tap outside the box. It shows and
// hides at once, holds the page beneath it, and announces itself on the history: "win_show" when it
// starts to show, "win_hide" once when it has gone, whether hidden, removed or removed at once.
//
// The title takes the app's size factor over the skin's size. width and height are the stored size of
// the box, not measured. Sends "closing" when its close button is tapped, then "close" at the end of
// close().
class PhWindow : public ScreenWin
{
public:
    static inline const QString DEFAULT_SKIN = QStringLiteral("PhWin_com");

    // −1 places the window at x 10 and y 0.1 × the screen height, sized the screen width − 20 by
    // 0.8 × the screen height.
    explicit PhWindow(double setX = -1, double setY = -1, double w = -1, double h = -1,
                      const QString& skinName = DEFAULT_SKIN);
    ~PhWindow() override;

    bool useShim() const { return _useShim; }
    void setUseShim(bool value);
    void effectState(const QString& state) override;
    // One step back when this window is the current screen; else it leaves the history where it
    // stands, hidden or removed as its back-hide says; a window never pushed, or alone in the
    // history, removes itself.
    void close();
    // Centred on the screen, and kept so through stage resizes until close().
    void alignCenter();
    QString title() const;
    void setTitle(const QString& value);
    double width() const override { return _width; }
    void setWidth(double value) override;
    double height() const override { return _height; }
    void setHeight(double value) override;

    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::TextField> titleTxt;
    std::shared_ptr<platform::StateButton> closeBtn;

protected:
    void initStage(platform::Event& e) override;

private:
    void layout();
    void scaleTitle();
    void onResize();
    void fitShim();
    void onCloseBtn(platform::Event& e);

    QString _title;
    double _width;
    double _height;
    std::shared_ptr<platform::Container> shim;
    bool _useShim = true;
    bool m_centred = false;
    // A "win_show" awaits its "win_hide".
    bool m_announced = false;
    platform::ScopedConnection m_resize;
};

} // namespace phone
