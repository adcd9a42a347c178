#pragma once

#include <QString>
#include <functional>

namespace app {

// The password window. Until it is drawn it keeps what it shows and takes what the user types
// through enter() and cancel(). The password itself is never traced.
class PassWordSet
{
public:
    static inline const QString INPUT_TITLE = QStringLiteral("请输入密码");
    static inline const QString WRONG_TIP = QStringLiteral("密码错误!");

    // Asks for getPw: enter() with that text calls callFun.
    void inputPw(std::function<void()> callFun = {}, const QString& getPw = {});

    // "确定": the right text runs the continuation and goes back to the home screen; a wrong one
    // gives the tip "密码错误!" and the window stays.
    void enter(const QString& typed);
    // "取消": goes back; with no file open a new file is made, so changes always have a file.
    void cancel();

    const QString& title() const { return _title; }
    bool isShown() const { return _shown; }
    void setShown(bool shown) { _shown = shown; }

private:
    std::function<void()> _callFun;
    QString _getPw;
    QString _title;
    bool _shown = false;
};

} // namespace app
