#pragma once

#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/event/PhWinEvent.h"
#include "phone/event/ScreenEvent.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// Screens on the headless stage as the app arranges them: the screen size recorded from the stage, a
// screen layer on it, and a fresh history. `log` collects the transition steps and history events of
// the screens watched, "name:type", and of the history, "history:type".
class ScreenFixture : public HeadlessStageFixture
{
protected:
    ScreenFixture()
    {
        resetApp();
        phone::PhoneInfo::getInstance().scrWidth = unsigned(stage().stageWidth());
        phone::PhoneInfo::getInstance().scrHeight = unsigned(stage().stageHeight());
        stage().addChild(layer);
        phone::PhoneInfo::getInstance().setCurrentStage(layer);
        for (const QString& type :
             {platform::Event::CHANGE, phone::PhWinEvent::WIN_SHOW, phone::PhWinEvent::WIN_HIDE})
            listen(history(), QStringLiteral("history"), type);
    }
    ~ScreenFixture() override
    {
        m_heard.clear();
        resetApp();
    }

    static phone::ScreenManage& history() { return phone::ScreenManage::getInstance(); }

    void watch(platform::EventDispatcher& screen, const QString& name)
    {
        for (const QString& type : {phone::EffectEvent::EFFECT_SHOW, phone::EffectEvent::EFFECT_SHOW_END,
                                    phone::EffectEvent::EFFECT_HIDE, phone::EffectEvent::EFFECT_HIDE_END,
                                    phone::EffectEvent::EFFECT_REMOVE, phone::EffectEvent::EFFECT_REMOVE_END,
                                    phone::ScreenEvent::HIDE_ACTIVE, phone::ScreenEvent::INTO_ACTIVE,
                                    phone::ScreenEvent::REMOVE_ACTIVE, phone::ScreenEvent::RENEW_ACTIVE})
            listen(screen, name, type);
    }

    // What was logged since the last call.
    QStringList taken() { return std::exchange(log, {}); }

    // Content of a screen: a rectangle from its origin.
    static void fill(platform::Container& screen, double width, double height, quint32 color = 0xFFFFFF)
    {
        screen.graphics().beginFill(color);
        screen.graphics().drawRect(0, 0, width, height);
        screen.graphics().endFill();
    }

    const std::shared_ptr<platform::Container> layer = platform::make<platform::Container>();
    QStringList log;

private:
    void listen(platform::EventDispatcher& target, const QString& name, const QString& type)
    {
        m_heard.emplace_back(
            target.on(type, [this, name](platform::Event& e) { log.append(name + ":" + e.type()); }));
    }

    std::vector<platform::ScopedConnection> m_heard;
};
