/*
 * Ties the life of the singletons to the root display object: they are made in init(), before any
 * stage is there, and what needs a stage waits for the added-to-stage event.
 */
#include "app/BrisloomP.h"

#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/help/StartImg.h"
#include "platform/core/Event.h"
#include "platform/display/Stage.h"

namespace app {

BrisloomP::~BrisloomP()
{
    AppContext::reset();
}

void BrisloomP::init()
{
    Container::init();
    AppContext::instance().makeAll();
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &BrisloomP::onAddedToStage);
}

void BrisloomP::onAddedToStage(platform::Event&)
{
    // Removed at the first call, so that putting the object on a stage again does not start the
    // app twice.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &BrisloomP::onAddedToStage);
    platform::Stage* onStage = stage();
    onStage->setAlign(platform::StageAlign::TopLeft);
    onStage->setScaleMode(platform::StageScaleMode::NoScale);
    ApplicationFacade::getInstance().startup(
        std::static_pointer_cast<platform::Stage>(onStage->shared_from_this()));
    // The loads have only been started: the splash is up before anything arrives.
    const auto splash = platform::make<StartImg>();
    // GlobalFile must exist by now, which makeAll() in init() has seen to.
    GlobalFile::getInstance().setStartImg(splash);
    addChild(splash);
}

} // namespace app
