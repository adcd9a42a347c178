/*
 * Shows and hides the loading animation, whose skin clip is fetched and placed at the first show
 * and then reused, so the skin library must be loaded by then.
 */
#include "app/view/component/LoadedTip.h"

#include "_public/_net/Skin.h"
#include "app/data/GlobalSet.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Error.h"
#include "platform/display/FrameClip.h"
#include "platform/tween/Tween.h"

namespace app {

LoadedTip::LoadedTip() = default;

LoadedTip::~LoadedTip() = default;

void LoadedTip::show()
{
    if (!m_face) {
        m_face = pub::Skin::librarys().getFrameClip(SKIN);
        if (!m_face)
            throw platform::Error(QStringLiteral("未找到皮肤文件:") + SKIN);
        m_face->setName(QStringLiteral("face"));
        addChild(m_face);
        const phone::PhoneInfo& screen = phone::PhoneInfo::getInstance();
        // Three tenths down the screen: a height of 800 gives 240.
        m_restingY = int(screen.scrHeight * 0.3);
        GlobalSet::getInstance().renewSize(*m_face);
        // Centred after the scaling, because the final width is needed.
        m_face->setX((screen.scrWidth - m_face->width()) / 2);
    }
    setVisible(true);
    m_face->setVisible(true);
    m_face->play();
    // Every show starts again above the resting place and fully transparent, whatever state the
    // last one left.
    m_face->setY(m_restingY - SLIDE_RISE);
    m_face->setAlpha(0);
    platform::Tween::to(m_face, SLIDE_TIME, {{"y", double(m_restingY)}, {"alpha", 1}});
}

void LoadedTip::hide()
{
    if (!m_face)
        return;
    // The slide would hold the face until it ends.
    platform::Tween::killTweensOf(m_face.get());
    m_face->stop();
    m_face->setVisible(false);
    setVisible(false);
}

} // namespace app
