#pragma once

#include "app/view/component/win/ScreenCanvasUse.h"

#include <memory>

namespace platform {
class TextField;
}

namespace app {

// The feedback screen, titled "留言反馈": a message field with a hint, and the buttons "返回" and
// "发送". Sending is a GET of the feedback endpoint with the message, without line breaks and white
// space, and the logged-in user's number; while it runs further clicks are ignored, and a failure
// leaves the message for another try. Made for one use.
class GuestBook : public ScreenCanvasUse
{
public:
    static inline const QString TITLE = QStringLiteral("留言反馈");
    static inline const QString EMPTY_TIP = QStringLiteral("不允许为空");
    static inline const QString BAD_TIP = QStringLiteral("含有非法字符");
    static inline const QString SENDING_TIP = QStringLiteral("正在发送..");
    static inline const QString SENT_TIP = QStringLiteral("发送成功，感谢留言");
    static inline const QString FAILED_TIP = QStringLiteral("发送失败，请重试");

    GuestBook();
    ~GuestBook() override;

    // The address that sends message for the logged-in user, if any.
    static QString sendAddress(const QString& message);

protected:
    void init() override;

private:
    void onButton(platform::Event& e);
    void send();
    // The reply is not read.
    void onSent(const QString& reply);
    void onFailed();
    void onMsgIn(platform::Event& e);
    void onMsgOut(platform::Event& e);

    std::shared_ptr<platform::TextField> msg;
    std::shared_ptr<platform::TextField> tip;
    bool sending = false;
};

} // namespace app
