/*
 * Makes the four layers once, in the constructor, and attaches them when the root has a stage.
 * setRoot() goes straight to initStage() for a root on a stage and otherwise waits for
 * ADDED_TO_STAGE, so both ways end in the same set-up. Until then stage() is null, and a manager
 * that needs the stage must check it first and listen for STAGE_INIT if there is none, as the
 * tool-tip manager does.
 */
#include "ui/managers/VlSystemManager.h"

#include "platform/display/Stage.h"
#include "ui/core/VlApplication.h"
#include "ui/core/VlSprite.h"
#include "ui/events/VlSystemEvent.h"
#include "ui/managers/ManagerInstance.h"

namespace ui {

using platform::Event;

namespace {

// A layer that passes the pointer through to what lies below it.
std::shared_ptr<VlSprite> layer(const QString& name, bool takesPointer)
{
    auto made = platform::make<VlSprite>();
    made->setName(name);
    made->setMouseEnabled(takesPointer);
    made->setMouseChildren(takesPointer);
    return made;
}

} // namespace

VlSystemManager::VlSystemManager()
{
    ManagerInstance<VlSystemManager>::admit(QStringLiteral("不允许直接实例化该类型"));
    m_popupLayer = layer(QStringLiteral("popupLayer"), true);
    m_animationLayer = layer(QStringLiteral("animationLayer"), false);
    m_toolTipLayer = layer(QStringLiteral("toolTipLayer"), false);
    m_cursorLayer = layer(QStringLiteral("cursorLayer"), false);
}

VlSystemManager::~VlSystemManager() = default;

VlSystemManager& VlSystemManager::instance()
{
    return ManagerInstance<VlSystemManager>::get();
}

void VlSystemManager::resetForTests()
{
    ManagerInstance<VlSystemManager>::reset();
}

void VlSystemManager::setRoot(const std::shared_ptr<platform::Container>& root)
{
    if (!root)
        throw platform::Error(QStringLiteral("the root object can not be null"));
    m_root = root;
    // The stage itself is told by its kind; any other root is ready once it has a stage.
    if (root->kind() == platform::DisplayKind::Stage || root->stage())
        initStage();
    else
        root->addEventListener(Event::ADDED_TO_STAGE, this, &VlSystemManager::onRootAdded);
}

platform::Container& VlSystemManager::popupLayer() const
{
    return *m_popupLayer;
}

platform::Container& VlSystemManager::animationLayer() const
{
    return *m_animationLayer;
}

platform::Container& VlSystemManager::toolTipLayer() const
{
    return *m_toolTipLayer;
}

platform::Container& VlSystemManager::cursorLayer() const
{
    return *m_cursorLayer;
}

void VlSystemManager::onRootAdded(Event&)
{
    initStage();
}

void VlSystemManager::initStage()
{
    const auto root = m_root.lock();
    // After a wait this ends the listening, so a root that is taken off and put back does not
    // build a second main layer.
    root->removeEventListener(Event::ADDED_TO_STAGE, this, &VlSystemManager::onRootAdded);
    platform::Stage* const stage = root->kind() == platform::DisplayKind::Stage
                                       ? static_cast<platform::Stage*>(root.get())
                                       : root->stage();
    // The weak member needs the stage's shared owner, which the raw pointer cannot give.
    m_stage = std::static_pointer_cast<platform::Stage>(stage->shared_from_this());
    stage->setScaleMode(platform::StageScaleMode::NoScale);
    stage->setAlign(platform::StageAlign::TopLeft);

    auto mainLayer = platform::make<VlSprite>();
    mainLayer->setName(QStringLiteral("mainLayer"));
    mainLayer->setMouseEnabled(false);
    // Each child goes on top of the one before, so the order of this list is the stacking order.
    for (const auto& each : {m_popupLayer, m_animationLayer, m_toolTipLayer, m_cursorLayer})
        mainLayer->addChild(each);
    if (dynamic_cast<VlApplication*>(root.get()))
        root->addChild(mainLayer);
    else
        stage->addChild(mainLayer);
    // Sent last, so that handlers find stage() set and the layers in place.
    dispatchEvent(VlSystemEvent(VlSystemEvent::STAGE_INIT, stage));
}

} // namespace ui
