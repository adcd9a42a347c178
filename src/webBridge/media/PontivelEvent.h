#pragma once

#include "platform/core/Event.h"
#include "platform/core/Value.h"

#include <QString>
#include <memory>

namespace webBridge {

// What the native web view wrapper reports of its page.
class PontivelEvent : public platform::Event
{
public:
    // The page script has the path record and called "___onDeviceReady": the page is ready.
    static inline const QString DEVICE_READY = QStringLiteral("DEVICE_READY");
    // The page's document has loaded and the page called "___onDomReady"; domLoadedData holds what it
    // sent.
    static inline const QString DOM_LOADED = QStringLiteral("DOM_LOADED");
    // One frame after a snapshot was taken.
    static inline const QString ON_GET_SNAPSHOT = QStringLiteral("ON_GET_SNAPSHOT");

    explicit PontivelEvent(QString type, platform::Value data = platform::Value::null(),
                           platform::Bubbles bubbles = platform::Bubbles::No,
                           platform::Cancelable cancelable = platform::Cancelable::No);
    std::unique_ptr<Event> clone() const override;

    const platform::Value& domLoadedData() const { return m_domLoadedData; }

private:
    platform::Value m_domLoadedData;
};

} // namespace webBridge
