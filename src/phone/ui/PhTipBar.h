#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Timer.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {
class TextField;
}

namespace phone {

// The app's tip bar: a strip of the skin "TipBar_com" ("bg", "label") across the top of the stage
// that slides down with a short message and up again after some seconds. Invisible above the top edge
// between tips. Takes no touches.
//
// One hide timer per bar: each tip restarts it, a tip that stays stops it, so an earlier tip's time
// never ends a later tip.
class PhTipBar : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("TipBar_com");
    static constexpr int STAY = -1;
    // Seconds of either slide.
    static constexpr double SLIDE_TIME = 0.6;

    PhTipBar();
    ~PhTipBar() override;

    // Shows the text and hides after sustainedTime seconds, by the hide function of this moment;
    // STAY keeps it up until something hides the bar.
    void setTip(const QString& tipText, int sustainedTime = 5);
    // The text on show; empty while the bar is hidden.
    QString tip() const;

    // The built-in slides unless the owner puts others in their place.
    std::function<void()> show;
    std::function<void()> hide;

protected:
    void init() override;
    void initStage(platform::Event& e) override;
    void removeStage(platform::Event& e) override;

private:
    void slideIn();
    void slideOut();
    double hiddenY() const;
    // The strip across the width, the message ending 10 px before its right edge.
    void fitWidth(double width);
    void onHideTimer(platform::Event& e);

    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::TextField> label;
    std::function<void()> m_timedHide;
    platform::Timer m_hideTimer{0, 1};
    platform::ScopedConnection m_resize;
};

} // namespace phone
