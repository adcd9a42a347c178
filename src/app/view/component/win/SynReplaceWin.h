#pragma once

#include "app/IAskUser.h"
#include "app/view/component/win/ScreenCanvasUse.h"
#include "platform/core/Value.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace phone {
class PhScrollBar;
}

namespace app {

class SynItemCode;

// The screen of the hand merge of a sync conflict: the notes that differ, each local version followed
// by the server version of the same note as a linked pair, each row with a tick for the version to
// keep. "确定" hands the choice to the one waiting, "返回" abandons; either way the screen goes, and it
// sends "effectHideEnd" once it has. Left any other way, the one waiting hears that it was closed.
class SynReplaceWin : public ScreenCanvasUse
{
public:
    static inline const QString SKIN = QStringLiteral("SynReplace");
    static inline const QString TITLE = QStringLiteral("同步对值");
    static inline const QString BOTH_OFF_TIP =
        QStringLiteral("有笔记的本地和云端版本都未勾选，确定后将删除本地的这条笔记。");

    SynReplaceWin();
    ~SynReplaceWin() override;

    // Who waits for the user's choice; one waiting before hears that it was replaced.
    void setAnswer(IAskUser::OnMerge answer);

    // Every note of localObj whose id is not in localDel, each followed by the server note of the same
    // id as a linked pair; then the other server notes of netObj, in its key order.
    void showList(const platform::Value& localObj, const platform::Value& netObj, const QSet<QString>& localDel);
    const std::vector<std::shared_ptr<SynItemCode>>& rows() const { return m_rows; }

    // "确定": the ticked server notes and the unticked local notes go to the one waiting. A pair with
    // neither version ticked asks first, for its local note is deleted.
    void enter();
    // "返回": the one waiting hears "back".
    void back();

protected:
    void init() override;

private:
    void addItem(const std::shared_ptr<SynItemCode>& item, const std::shared_ptr<SynItemCode>& partner);
    void onBtn(platform::Event& e);
    void onLeave(platform::Event& e);
    void hand();
    // The one waiting hears the end, then the screen goes back.
    void end(const pub::Answer& answer, const IAskUser::Merge& merge = {});

    std::shared_ptr<platform::Container> m_content;
    std::shared_ptr<phone::PhScrollBar> m_scroll;
    std::vector<std::shared_ptr<SynItemCode>> m_rows;
    double m_nextY = 0;
    IAskUser::OnMerge m_answer;
};

} // namespace app
