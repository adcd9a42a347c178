#pragma once

#include "platform/display/Container.h"

#include <QString>
#include <memory>

namespace platform {
class FrameClip;
}

namespace app {

// The loading indicator on the stage; list mode shows it while the list page loads. Its animated face
// is made at the first show, which slides it in from above its resting place, 0.3 of the screen down.
class LoadedTip : public platform::Container
{
public:
    static inline const QString SKIN = QStringLiteral("LoadBarSkin");
    static constexpr double SLIDE_TIME = 0.8;
    // How far above its resting place each show starts.
    static constexpr double SLIDE_RISE = 50;

    LoadedTip();
    ~LoadedTip() override;

    void show();
    // Nothing before the first show.
    void hide();

    const std::shared_ptr<platform::FrameClip>& face() const { return m_face; }
    int restingY() const { return m_restingY; }

private:
    std::shared_ptr<platform::FrameClip> m_face;
    int m_restingY = 0;
};

} // namespace app
