#pragma once

#include "platform/core/Trackable.h"
#include "platform/mvc/Proxy.h"

#include <QString>

namespace platform {
class Event;
}

namespace pub {
class FaceLibrary;
}

namespace app {

// Loads what the screens are made of, one file after the other: the calendar style sheet, the
// component style sheet, the main skin library and the component skin library. Then it sets the
// calendar switches and sends "skinLoadEnd". A file that is missing or damaged ends the chain with
// "skinLoadError" and a message that names it, so that the app never waits on the splash for ever.
class LoadSkinProxy : public platform::Proxy, public platform::Trackable
{
public:
    static inline const QString NAME = QStringLiteral("LoadSkinProxy");

    enum class State { CalendarStyleSheet, ComponentStyleSheet, MainSkin, ComponentSkin, Done, Failed };

    // Starts the chain.
    LoadSkinProxy();

    // What the chain waits for, or how it ended.
    State state() const { return _state; }

private:
    void onCalendarCss(platform::Event& event);
    void onCalendarCssFailed(platform::Event& event);
    void onComponentCss(const QString& text);
    void onMainSkin(platform::Event& event);
    void onComponentSkin(platform::Event& event);
    void onSkinFailed(platform::Event& event);
    void listenTo(pub::FaceLibrary& library, void (LoadSkinProxy::*completed)(platform::Event&));
    void stopListening(pub::FaceLibrary& library);
    // Ends the chain: the file is the path in the app folder; the detail, unless the loader has
    // traced it already, goes to the trace.
    void fail(const QString& file, const QString& detail = {});

    State _state = State::CalendarStyleSheet;
};

} // namespace app
