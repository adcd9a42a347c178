#pragma once

#include "app/IAskUser.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace calendar {
class XmlObj;
}

namespace app {

// The sync-conflict screen of the hand merge, as far as the sync needs it until it is drawn: it keeps
// its rows, lets the user tick them, and has its two buttons, whose choice the waiting answer hears.
// It sends EFFECT_HIDE_END when it has gone after either button.
class SynReplaceWin : public platform::EventDispatcher
{
public:
    static inline const QString EFFECT_HIDE_END = QStringLiteral("effectHideEnd");

    struct Row
    {
        std::shared_ptr<calendar::XmlObj> xmlObj;
        // A server version; else a local one.
        bool isNet = false;
        // The index of the other row of a linked pair.
        std::optional<std::size_t> group;
        // Kept: a ticked row's version stays.
        bool selected = true;
    };

    void show() { _shown = true; }
    bool isShown() const { return _shown; }

    // Who waits for the user's choice; one waiting before hears that it was replaced.
    void setAnswer(IAskUser::OnMerge answer);

    // Every note of localObj whose id is not in localDel, each followed by the server note of the same
    // id as a linked pair; then the other server notes of netObj.
    void showList(const platform::Value& localObj, const platform::Value& netObj, const QSet<QString>& localDel);
    const std::vector<Row>& rows() const { return _rows; }
    // The user's tick on one row; the partner's stays as it is.
    void setSelected(std::size_t row, bool selected);

    // "确定": the answer gets the ticked server notes and the unticked local notes; then the screen goes.
    void enter();
    // "返回": the answer hears "back"; then the screen goes.
    void back();

private:
    void hide();

    IAskUser::OnMerge _answer;
    std::vector<Row> _rows;
    bool _shown = false;
};

} // namespace app
