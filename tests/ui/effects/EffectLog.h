#pragma once

#include "ui/effects/IJbAbstractEffect.h"
#include "ui/effects/JbEffectEvent.h"

#include <QStringList>
#include <vector>

// Writes the events of effects into one log as "name.start", "name.stop", ...; a parameter that is
// a text is added after a colon.
class EffectLog
{
public:
    void watch(ui::IJbAbstractEffect& effect, const QString& name)
    {
        for (const QString& type : {ui::JbEffectEvent::EFFECT_START, ui::JbEffectEvent::EFFECT_STOP,
                                    ui::JbEffectEvent::EFFECT_PAUSE, ui::JbEffectEvent::EFFECT_RESUME}) {
            const QString entry = name + u'.' + type.mid(type.indexOf(u'_') + 1);
            m_connections.push_back(
                effect.on<ui::JbEffectEvent>(type, [this, entry](ui::JbEffectEvent& event) {
                    const auto* text = std::any_cast<QString>(&event.eventParams());
                    lines << (text ? entry + u':' + *text : entry);
                }));
        }
    }

    QStringList lines;

private:
    std::vector<platform::Connection> m_connections;
};
