#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QString>
#include <functional>
#include <memory>

namespace phone {

// The one shared modal alert: a title, a text and a row of buttons. Until it is drawn it keeps
// what it shows, traces it, and takes the user's choice through choose().
class PhAlert
{
public:
    using CallBack = std::function<void(const platform::Value& btn)>;

    static inline const QString DEFAULT_TITLE = QStringLiteral("提示");
    static inline const QString ENTER = QStringLiteral("enter");

    // Shows the shared alert (made at the first call) with buttons from btnData, an array of records
    // {label, id, close}; without records one button "确定" with the id "enter". Showing it again
    // replaces text, title and buttons.
    static std::shared_ptr<PhAlert> show(const QString& tip, const QString& title = DEFAULT_TITLE,
                                         CallBack callBack = {}, platform::Value btnData = {});
    // The shared alert, or none before the first show.
    static std::shared_ptr<PhAlert> current() { return _alert; }
    static void resetForTests() { _alert.reset(); }

    const QString& tip() const { return _tip; }
    const QString& title() const { return _title; }
    // The button records, in order.
    const platform::Value& buttons() const { return _buttons; }
    bool isShown() const { return _shown; }

    // A tap on the button with that id: the callback gets its record, then the alert closes unless
    // the record's close is the text "false". False when no button has the id.
    bool choose(const QString& id);
    // The final removal: callRemove first, then the alert leaves the screen.
    void remove();

    // Called when the alert is finally removed, not when it is only hidden.
    platform::Callback<void()> callRemove;

private:
    PhAlert() = default;

    static inline std::shared_ptr<PhAlert> _alert;

    QString _tip;
    QString _title;
    platform::Value _buttons;
    CallBack _callBack;
    bool _shown = false;
    quint64 _showings = 0;
};

} // namespace phone
