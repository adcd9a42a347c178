/*
 * Starts the app when the home page first reaches the stage, then handles the back key for as long
 * as the page is up. The first show skips the base class and reports EFFECT_SHOW_END directly, the
 * one state in which onKeyDown() goes past its checks. The start sequence publishes the page to
 * GlobalFile, reads the cache and restores the user before it adds the drawer, because that
 * addition opens a file.
 */
#include "app/view/component/StageComponent.h"

#include "_public/_device/DeviceApp.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/help/FirstView.h"
#include "app/view/component/help/StartImg.h"
#include "app/view/component/user/User.h"
#include "phone/event/EffectEvent.h"
#include "phone/screen/ScreenManage.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhTipBar.h"
#include "phone/ui/PhWindow.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Callback.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/display/Keyboard.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace app {

using phone::EffectEvent;

namespace {

// The height before renewNum() applies the layout's factor.
constexpr double AlertButtonHeight = 80;

} // namespace

StageComponent::StageComponent() : ScreenCanvas({}, {}, true) {}

StageComponent::~StageComponent() = default;

void StageComponent::startShow(bool isBack)
{
    if (m_built) {
        ScreenCanvas::startShow(isBack);
        return;
    }
    // Set before the effect state changes, so a show requested from within that change takes the
    // base class's path.
    m_built = true;
    setX(0);
    setY(0);
    setVisible(true);
    effectState(EffectEvent::EFFECT_SHOW_END);
}

void StageComponent::effectState(const QString& state)
{
    // Leaving the page forgets a first press, so one press before and one after a trip elsewhere
    // do not quit, even within three seconds.
    if (state == EffectEvent::EFFECT_HIDE)
        m_backPressed = false;
    ScreenCanvas::effectState(state);
}

void StageComponent::initStage(platform::Event& e)
{
    ScreenCanvas::initStage(e);
    // The page can be put on the stage more than once; a second run would add another tip bar and
    // drawer.
    if (m_started)
        return;
    m_started = true;
    startSequence();
}

void StageComponent::startSequence()
{
    GlobalFile& file = GlobalFile::getInstance();
    // shared_from_this() needs a shared_ptr that already owns the page, so this sequence cannot
    // move into the constructor.
    file.setHomePage(std::static_pointer_cast<StageComponent>(shared_from_this()));
    file.version = QStringLiteral("v") + pub::DeviceApp::getCurrentAppVersion();
    file.cacheFile().readCache();
    User::getInstance().restoreUser();
    // The tip bar first: the drawer opens the remembered note file when it reaches the stage, and a
    // file that is gone or fails to open is told on the bar.
    platform::Stage* const onStage = stage();
    phone::PhoneUI::setTipBar(onStage->addChild(platform::make<phone::PhTipBar>()));
    // Goes past the page's own addChild(), whose reordering has nothing to do yet: fileBrow stays
    // null until this call returns.
    fileBrow = ScreenCanvas::addChild(platform::make<FileBrow>());
    onStage->addEventListener(platform::KeyboardEvent::KEY_DOWN, this, &StageComponent::onKeyDown);
    phone::PhAlert::alert()->callResize = platform::Callback(this, &StageComponent::onAlertResize);
    // Also when its picture is still on the way.
    if (const auto splash = file.startImg())
        splash->clear();
    // Starts the update check too.
    if (file.firstRun())
        onStage->addChild(platform::make<FirstView>());
}

void StageComponent::keepDrawerOnTop()
{
    // Indexes count from zero: with five children the drawer moves to index 4.
    if (fileBrow && fileBrow->parent() == this)
        setChildIndex(*fileBrow, numChildren() - 1);
}

void StageComponent::onKeyDown(platform::KeyboardEvent& e)
{
    if (e.keyCode() != platform::Keyboard::BACK)
        return;
    // Comes before the state checks, so the key's default action is held back even when the press
    // is ignored below.
    e.preventDefault();
    if (currentState() != EffectEvent::EFFECT_SHOW_END)
        return;
    if (fileBrow && fileBrow->isShow)
        return;
    // A window over the home screen is left first; the quit rule waits until none is left.
    if (const auto window = std::dynamic_pointer_cast<phone::PhWindow>(
            phone::ScreenManage::getInstance().currentPage())) {
        window->close();
        return;
    }
    const double now = platform::Clock::now();
    // The clock counts milliseconds, so the limit is 3 * 1000 = 3000. After a press at 10000, one
    // at 13000 quits; one at 13001 shows the tip again and becomes the new first press.
    if (m_backPressed && now - m_backPressedAt <= QUIT_TIP_TIME * 1000.0) {
        GlobalFile::getInstance().exit();
        return;
    }
    phone::PhoneUI::tip(QUIT_TIP, QUIT_TIP_TIME);
    m_backPressed = true;
    m_backPressedAt = now;
}

void StageComponent::onAlertResize()
{
    const auto alert = phone::PhAlert::alert();
    const GlobalSet& set = GlobalSet::getInstance();
    set.renewTxt(alert->contentText.get());
    // An alert can come without buttons; the text above is resized either way.
    if (alert->btn) {
        alert->btn->setHeight(set.renewNum(AlertButtonHeight));
        set.renewBtnGroud(alert->btn.get());
    }
}

} // namespace app
