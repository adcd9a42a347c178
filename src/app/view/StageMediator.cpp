#include "app/view/StageMediator.h"

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/model/VoName.h"
#include "app/view/BottomMediator.h"
#include "app/view/GridMediator.h"
#include "app/view/TopBarMediator.h"
#include "app/view/component/LoadedTip.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/help/StartImg.h"
#include "calendar/config/Global.h"
#include "phone/data/PhoneInfo.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/io/AppServices.h"

namespace app {

StageMediator::StageMediator(const std::shared_ptr<platform::Stage>& viewComponent)
    : Mediator(NAME, std::weak_ptr<platform::Stage>(viewComponent))
{
    ApplicationFacade::getInstance().setStage(viewComponent);
}

StageMediator::~StageMediator()
{
    _quit.cancel();
}

std::shared_ptr<platform::Stage> StageMediator::stage() const
{
    return std::any_cast<const std::weak_ptr<platform::Stage>&>(viewComponent()).lock();
}

QStringList StageMediator::listNotificationInterests() const
{
    return {VoName::SKIN_LOAD_COMPLETE, VoName::SKIN_LOAD_ERROR};
}

void StageMediator::handleNotification(const platform::Notification& note)
{
    if (note.name() == VoName::SKIN_LOAD_COMPLETE)
        onSkinLoadEnd();
    else if (note.name() == VoName::SKIN_LOAD_ERROR)
        onSkinLoadError(std::any_cast<QString>(note.body()));
}

void StageMediator::onSkinLoadEnd()
{
    const auto s = stage();
    if (!s)
        return;
    recordSize();
    phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
    GlobalSet& set = GlobalSet::getInstance();
    set.setScale(info.scrWidth);
    phone::ScreenManage::getInstance().homeHideBar = false;
    calendar::Global& global = calendar::Global::getInstance();
    global.useJieqi = true;
    // The date bar grows with the layout, and the grid above it gives up as much height.
    global.dateBtnHei = int(set.renewNum(DATE_BAR_HEIGHT));
    const auto home = platform::make<StageComponent>();
    // Above the root object and its splash; the screen size follows the stage from now on.
    info.setCurrentStage(s->addChild(platform::make<platform::Container>()));
    // Runs the home screen's start sequence: the drawer, which sets the strip's height, and the tip bar.
    home->addToStage();
    // Wider than the screen, so that the month slide has room at the sides.
    global.setAreaWid(info.scrWidth + AREA_EXTRA_WIDTH);
    global.areaHei = double(info.scrHeight) - set.bottomHei - set.canvasY;
    // The bars look up the grid, and the top bar the bottom bar, as they are built.
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    facade.registerMediator(std::make_shared<GridMediator>(home));
    facade.registerMediator(std::make_shared<BottomMediator>(home));
    facade.registerMediator(std::make_shared<TopBarMediator>(home));
    const auto loadBar = platform::make<LoadedTip>();
    GlobalFile::getInstance().setLoadBar(loadBar);
    s->addChild(loadBar);
}

void StageMediator::recordSize()
{
    const auto s = stage();
    if (!s)
        return;
    phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
    info.scrWidth = unsigned(s->stageWidth());
    info.scrHeight = unsigned(s->stageHeight());
}

void StageMediator::onSkinLoadError(const QString& message)
{
    platform::trace(message);
    if (const auto splash = GlobalFile::getInstance().startImg())
        splash->showError(message);
    _quit = platform::callLater(ERROR_QUIT_DELAY, [] { platform::AppServices::quit(ERROR_EXIT_CODE); });
}

} // namespace app
