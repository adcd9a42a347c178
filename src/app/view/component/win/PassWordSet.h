#pragma once

#include "app/IAskUser.h"
#include "phone/ui/PhWindow.h"

#include <QString>
#include <memory>

namespace phone {
class ButtonGroud;
class PhListGrid;
} // namespace phone

namespace app {

// The window for the file password of a note file, in two modes. Enter mode asks for the password of
// a locked file being opened; set mode sets, changes or clears the open file's password. Made once by
// OpenDialog and shown again for each question; the two forms are made at their first use. The card
// keeps the window's place and width and is as high as the form on show needs.
//
// The passwords typed and expected are never traced, nor shown but masked.
class PassWordSet : public phone::PhWindow
{
public:
    static inline const QString INPUT_TITLE = QStringLiteral("请输入密码");
    static inline const QString SET_TITLE = QStringLiteral("设置密码");
    static inline const QString WRONG_TIP = QStringLiteral("密码错误!");
    static inline const QString NO_PW = QStringLiteral("未设置密码");
    static inline const QString OLD_WRONG_TIP = QStringLiteral("旧密码输入错误");
    static inline const QString SAME_TIP = QStringLiteral("新密码与旧密码不能相同");
    static inline const QString ILLEGAL_TIP = QStringLiteral("密码中含有非法字符");
    static inline const QString AGAIN_TIP = QStringLiteral("两次密码不一至");
    static inline const QString SHORT_TIP = QStringLiteral("密码至少需要三位以上");
    static inline const QString SET_TIP = QStringLiteral("密码设置成功");

    enum class Mode { Input, Set };

    PassWordSet();
    ~PassWordSet() override;

    // Enter mode: callFun hears "enter" once getPw was typed, "cancel" for "取消", closed when the
    // window leaves the history otherwise (its close button, the back key). One that waited before
    // hears that it was replaced.
    void inputPw(IAskUser::OnAnswer callFun = {}, const QString& getPw = {});
    // Set mode on the open file's password; one that waited for a password hears that it was replaced.
    void setPw();

    Mode mode() const { return m_mode; }
    // The form of the mode on show, or none before its first use.
    std::shared_ptr<phone::PhListGrid> form() const;

    // The first failed check of a set-mode choice, as its tip; empty when they all pass. current is
    // the open file's password.
    static QString checkSet(const QString& current, const QString& old, const QString& newPw,
                            const QString& again);

protected:
    void init() override;

private:
    void onBtn(platform::Event& e);
    void onLeave(platform::Event& e);
    void complete();
    void completeInput();
    void completeSet();
    void cancel();
    // The asker waiting, if any, hears how the question ended.
    void answer(const pub::Answer& end);
    // The card as high as the form on show needs, the button row at its foot: an empty card under
    // a short form reads as one with more to come.
    void fitTo(const phone::PhListGrid& form);
    void placeBtn();
    // Row 0 of the set form: the masked old password, or the notice that the file has none.
    void shapeOld(bool hasPw);
    // The text typed in a row of a form.
    static QString typed(phone::PhListGrid& form, int row);

    std::shared_ptr<phone::ButtonGroud> btn;
    std::shared_ptr<phone::PhListGrid> m_inputForm;
    std::shared_ptr<phone::PhListGrid> m_setForm;
    Mode m_mode = Mode::Input;
    QString m_getPw;
    IAskUser::OnAnswer m_callFun;
};

} // namespace app
