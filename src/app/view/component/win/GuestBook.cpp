/*
 * Takes a typed message, checks it and sends it as part of a web address. send sets the sending
 * flag, and onSent or onFailed clears it; until then onButton ignores both buttons, the back
 * button included. A successful send leaves the screen, while a failed one stays on it with the
 * text untouched.
 */
#include "app/view/component/win/GuestBook.h"

#include "_public/_net/LoadData.h"
#include "_public/_ui/ButtonId.h"
#include "_public/_utils/strUtil.h"
#include "app/data/NetPath.h"
#include "app/view/component/part/TitleBarUse.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhoneUI.h"
#include "platform/display/FocusEvent.h"
#include "platform/text/TextField.h"

namespace app {

using pub::ButtonId;

namespace {

const QString SKIN = QStringLiteral("GuestBookUI");
constexpr double kMargin = 10;
constexpr double kGap = 20;

} // namespace

GuestBook::GuestBook() : ScreenCanvasUse(SKIN) {}

GuestBook::~GuestBook() = default;

QString GuestBook::sendAddress(const QString& message)
{
    // The message is cleaned before it is encoded, because after encoding, spaces and line breaks
    // would be escape sequences that the cleaning could not find.
    QString address = NetPath::fileURL() + QStringLiteral("qx/net/booksen.asp?msg=") +
                      NetPath::encode(pub::strUtil::clearSpace(pub::strUtil::clearLine(message)));
    if (const auto user = User::getInstance().userData())
        address += QStringLiteral("&uid=") + NetPath::encode(user->usernum);
    return address;
}

void GuestBook::init()
{
    ScreenCanvasUse::init();
    // Above the title bar.
    addChild(skin);
    skin->setX(kMargin);
    skin->setY(menuBar->height() + kMargin);
    menuBar->setTitle(TITLE);
    msg = getTxt(QStringLiteral("msg"));
    tip = getTxt(QStringLiteral("tip"));
    msg->setText(QString());
    msg->addEventListener(platform::FocusEvent::FOCUS_IN, this, &GuestBook::onMsgIn);
    msg->addEventListener(platform::FocusEvent::FOCUS_OUT, this, &GuestBook::onMsgOut);

    createBtn(phone::ButtonGroud::records(
        {{QStringLiteral("返回"), ButtonId::BACK}, {QStringLiteral("发送"), ButtonId::SEN}}));
    // The buttons are placed first because the height of the message card is measured from their
    // top edge.
    btn->setY(global.scrHeight - btn->height() - kMargin);
    btn->setX((global.scrWidth - btn->width()) * 0.5);
    btn->addEventListener(platform::Event::CLICK, this, &GuestBook::onButton);

    skin->setWidth(global.scrWidth - 2 * kMargin);
    // The card fills what is left between the title bar and the buttons: with the buttons at y =
    // 690 and the card at y = 90, the height is 690 - 90 - 20 = 580.
    skin->setHeight(btn->y() - skin->y() - kGap);
}

void GuestBook::onButton(platform::Event&)
{
    if (sending)
        return;
    if (btn->selectObj.get(QStringLiteral("id")).toString() == ButtonId::BACK)
        backScreen();
    else
        send();
}

void GuestBook::send()
{
    const QString message = msg->text();
    if (message.isEmpty()) {
        phone::PhoneUI::tip(EMPTY_TIP);
        return;
    }
    if (!pub::strUtil::checkSen(message)) {
        phone::PhAlert::show(BAD_TIP);
        return;
    }
    // Set before the request starts, so a callback that came at once would still have the last
    // word on the flag.
    sending = true;
    phone::PhoneUI::tip(SENDING_TIP);
    pub::LoadData::getInstance()->loadXML(
        sendAddress(message), pub::LoadData::TextHandler(platform::Callback(this, &GuestBook::onSent)),
        pub::LoadData::CodePage::Keep, platform::Callback(this, &GuestBook::onFailed));
}

void GuestBook::onSent(const QString&)
{
    phone::PhoneUI::tip(SENT_TIP);
    sending = false;
    // Unless the user has left the screen meanwhile.
    if (phone::ScreenManage::getInstance().currentPage().get() == static_cast<phone::IScreen*>(this))
        backScreen();
}

void GuestBook::onFailed()
{
    sending = false;
    phone::PhAlert::show(FAILED_TIP);
}

void GuestBook::onMsgIn(platform::Event&)
{
    tip->setVisible(false);
}

void GuestBook::onMsgOut(platform::Event&)
{
    // The hint returns only over an empty field, otherwise it would cover the typed message.
    if (msg->text().isEmpty())
        tip->setVisible(true);
}

} // namespace app
