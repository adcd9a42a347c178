#pragma once

#include "app/IAskUser.h"

#include <QString>

namespace app {

// The password window. Until it is drawn it keeps what it shows and takes what the user types
// through enter() and cancel(). The password itself is never traced.
class PassWordSet
{
public:
    static inline const QString INPUT_TITLE = QStringLiteral("请输入密码");
    static inline const QString WRONG_TIP = QStringLiteral("密码错误!");

    // Asks for getPw: callFun hears "enter" once that text was typed, or "cancel". One that waited
    // before hears that it was replaced.
    void inputPw(IAskUser::OnAnswer callFun = {}, const QString& getPw = {});

    // "确定": the right text answers "enter" and goes back to the home screen; a wrong one gives the
    // tip "密码错误!" and the window stays.
    void enter(const QString& typed);
    // "取消": answers "cancel" and goes back.
    void cancel();

    const QString& title() const { return _title; }
    bool isShown() const { return _shown; }
    void setShown(bool shown) { _shown = shown; }

private:
    // The window goes, then the one who asked hears how.
    void end(const pub::Answer& answer);

    IAskUser::OnAnswer _callFun;
    QString _getPw;
    QString _title;
    bool _shown = false;
};

} // namespace app
