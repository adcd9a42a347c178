#pragma once

#include "_public/_ui/Answer.h"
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
    // Hears once how the showing that set it ended.
    using Ended = std::function<void(const pub::Answer& answer)>;

    static inline const QString DEFAULT_TITLE = QStringLiteral("提示");

    // Shows the shared alert (made at the first call) with buttons from btnData, an array of records
    // {label, id, close}; without records one button "确定" with the id "enter". Showing it again
    // replaces text, title and buttons; the showing it replaces ends, as ended hears.
    static std::shared_ptr<PhAlert> show(const QString& tip, const QString& title = DEFAULT_TITLE,
                                         CallBack callBack = {}, platform::Value btnData = {},
                                         Ended ended = {});
    // The shared alert, or none before the first show.
    static std::shared_ptr<PhAlert> current();

    const QString& tip() const { return _tip; }
    const QString& title() const { return _title; }
    // The button records, in order.
    const platform::Value& buttons() const { return _buttons; }
    bool isShown() const { return _shown; }

    // A tap on the button with that id: the callback gets its record, then, unless the record's
    // close is the text "false", the showing ends with that choice and the alert closes. False when
    // no button has the id.
    bool choose(const QString& id);
    // The final removal: a showing not answered yet ends as closed, callRemove runs, then the alert
    // leaves the screen.
    void remove();

    // Called when the alert is finally removed, not when it is only hidden.
    platform::Callback<void()> callRemove;

private:
    PhAlert() = default;

    // The showing on screen ends, once.
    void end(const pub::Answer& answer);

    QString _tip;
    QString _title;
    platform::Value _buttons;
    CallBack _callBack;
    Ended _ended;
    bool _shown = false;
    quint64 _showings = 0;
};

} // namespace phone
