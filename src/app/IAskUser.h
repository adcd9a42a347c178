#pragma once

#include "_public/_ui/Answer.h"
#include "platform/core/Value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace calendar {
class XmlObj;
}
namespace phone {
class PhColorPicker;
}

namespace app {

// How the core asks the user: tips, alerts, the password of a locked file, the hand merge of a sync
// conflict, the login window and the update window. The view side implements it and the app context
// holds the one in use; the core reaches the screens through nothing else.
//
// Each question's answer hears once how it ended (pub::Answer): the button chosen, closed without a
// choice, or replaced by a later question of the same kind, so that no asker hears another's end.
// An answer runs as it is given: an asker binds it to its owner (a platform::Callback), unless it
// holds what it needs itself, as a locked file waiting for its password does.
class IAskUser
{
public:
    // (label, id) of each button, in order.
    using Buttons = QList<std::pair<QString, QString>>;
    using OnAnswer = std::function<void(const pub::Answer& answer)>;
    using Notes = std::vector<std::shared_ptr<calendar::XmlObj>>;
    // What a hand merge keeps: the server notes ticked and the local notes not ticked, which go.
    struct Merge
    {
        Notes netAry;
        Notes localAry;
    };
    using OnMerge = std::function<void(const pub::Answer& answer, const Merge& merge)>;

    // The one the app context holds.
    static IAskUser& current();

    virtual ~IAskUser() = default;

    // A short message that goes by itself.
    virtual void tip(const QString& text) = 0;
    // The shared alert with the title given (without one, the alert's own) and the buttons (without
    // any, one "确定" with the id "enter").
    virtual void alert(const QString& text, const std::optional<QString>& title = std::nullopt,
                       const Buttons& buttons = {}, OnAnswer answer = {}) = 0;
    // The password window for a locked file: "enter" once that password was typed, or "cancel".
    virtual void askPassword(const QString& password, OnAnswer answer) = 0;
    // The sync-conflict screen with the local notes not in localDel, each with its server twin of
    // netObj, and the other server notes: "enter" with what the user kept, or "back".
    virtual void openMerge(const platform::Value& localObj, const platform::Value& netObj,
                           const QSet<QString>& localDel, OnMerge merge) = 0;
    // The login window; closeLogin closes it while it is open.
    virtual void openLogin() = 0;
    virtual void closeLogin() = 0;
    // The update window, which shows the update reply cached in the app state record.
    virtual void openUpdate() = 0;
    // A new colour picker, shown, fitted to the screen and preset to color unless it is -1. Its
    // opener keeps it, listens for its "select" and reads its color(); GlobalSet.colPicker names it
    // until a picker is removed.
    virtual std::shared_ptr<phone::PhColorPicker> showColorPicker(int color) = 0;
};

} // namespace app
