/*
 * Carries requests to the user onto the stage as windows or a tip bar. The message box, the
 * password window and the merge screen answer later through the callback they are given, so the
 * calls return before the user has decided. Lifetimes differ by window: the login window is owned
 * here until just after its removal, the update window is only watched, and the colour picker is
 * shared between the caller and GlobalSet until it is removed.
 */
#include "app/view/PhoneAskUser.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/PassWordSet.h"
#include "app/view/component/win/SynReplaceWin.h"
#include "app/view/component/win/UpDialog.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhColorPicker.h"
#include "phone/ui/PhInputText.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Callback.h"
#include "platform/core/DelayedCall.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "ui/controls/VlTextInput.h"

namespace app {

void PhoneAskUser::tip(const QString& text)
{
    phone::PhoneUI::tip(text);
}

void PhoneAskUser::alert(const QString& text, const std::optional<QString>& title, const Buttons& buttons,
                         OnAnswer answer)
{
    // Only a missing title takes the default; one that is present but empty is passed on as it
    // stands.
    phone::PhAlert::show(text, title.value_or(phone::PhAlert::DEFAULT_TITLE), {},
                         phone::ButtonGroud::records(buttons), std::move(answer));
}

void PhoneAskUser::askPassword(const QString& password, OnAnswer answer)
{
    OpenDialog::getInstance().openSetPw()->inputPw(std::move(answer), password);
}

void PhoneAskUser::openMerge(const platform::Value& localObj, const platform::Value& netObj,
                             const QSet<QString>& localDel, OnMerge merge)
{
    const auto win = OpenDialog::getInstance().openSynReplace();
    // The handler goes in before the list is shown, so no choice can be made without a receiver.
    win->setAnswer(std::move(merge));
    win->showList(localObj, netObj, localDel);
}

void PhoneAskUser::openLogin()
{
    m_loginBox = platform::make<UserBox>();
    // The window calls this from its own removal: it is dropped once that is over.
    m_loginBox->setCallRemove({this, [this, box = std::weak_ptr(m_loginBox)] {
        // The weak link keeps the window from owning itself through its own callback. The
        // comparison protects a newer window: if openLogin runs again before this deferred call,
        // m_loginBox no longer equals the old box and is kept.
        platform::callSoon(platform::Callback<void()>(this, [this, box] {
            if (m_loginBox == box.lock())
                m_loginBox.reset();
        }));
    }});
    m_loginBox->addToStage();
    m_loginBox->toLogin();
}

void PhoneAskUser::closeLogin()
{
    // The pointer outlives the removal by one deferred call, so being set does not yet mean being
    // on the stage.
    if (m_loginBox && m_loginBox->isShown())
        m_loginBox->close();
}

void PhoneAskUser::openUpdate()
{
    const auto dialog = platform::make<UpDialog>();
    // A weak link is enough because the stage holds the window once it is added; the local pointer
    // bridges the time until then.
    m_upDialog = dialog;
    dialog->addToStage();
}

std::shared_ptr<phone::PhColorPicker> PhoneAskUser::showColorPicker(int color)
{
    GlobalSet& set = GlobalSet::getInstance();
    const auto picker = platform::make<phone::PhColorPicker>();
    set.colPicker = picker;
    // Its parts exist only once it is shown.
    picker->addToStage();

    platform::TextField& field = picker->textShow->textField().textField();
    field.setAutoSize(platform::AutoSize::Left);
    platform::TextFormat format;
    format.color = 0xFFFFFF;
    format.size = set.renewNum(22);
    field.setDefaultTextFormat(format);

    phone::ButtonGroud& row = *picker->btn;
    // Its two buttons, "btn0" and "btn1".
    set.renewBtnGroud(&row);
    // The width is final here, and the height is scaled afterwards, so both positions must be
    // worked out last. In a picker 400 wide the row gets 350 and stands at x = 25.
    row.setWidth(picker->width() - 50);
    row.setHeight(70);
    set.renewSize(row, GlobalSet::ToWid::No, GlobalSet::ToHei::Yes);
    row.setY(picker->height() - row.height() - 20);
    row.setX((picker->width() - row.width()) / 2);

    // Bound to GlobalSet rather than to this object, because that shared reference is all the
    // callback touches.
    picker->setCallRemove({&set, [&set] { set.colPicker.reset(); }});
    // -1 stands for no starting colour. Others go in as bare hex digits: 0xFF8800 becomes
    // "ff8800".
    if (color != -1)
        picker->setColorStr(QString::number(color, 16));
    return picker;
}

} // namespace app
