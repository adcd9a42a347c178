#pragma once

#include "_public/_ui/Answer.h"
#include "phone/ui/PhWindow.h"
#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QString>
#include <functional>
#include <memory>

namespace phone {

class ButtonGroud;

// The one message box of the app: a window of the skin "AlertFace" with a title, the text
// "contentTxt" and a row of buttons, centred on the screen and as high as its text. Made once, on
// first use, and never destroyed: closing detaches it, the next show adds it again.
//
// A click on the row calls the callback with the clicked record, then closes the box unless the
// record's close reads "false". A show while the box is up replaces the question: the earlier
// callback is never called.
class PhAlert : public PhWindow
{
public:
    using CallBack = std::function<void(const platform::Value& btn)>;
    // Hears once how the showing that set it ended.
    using Ended = std::function<void(const pub::Answer& answer)>;

    static inline const QString SKIN = QStringLiteral("AlertFace");
    static inline const QString DEFAULT_TITLE = QStringLiteral("提示");

    // Made by alert() only.
    PhAlert();
    ~PhAlert() override;

    // The single box, made on first use.
    static std::shared_ptr<PhAlert> alert();
    // showAlert on the single box. btnData is an array of records {label, id, close}; without
    // records one button "确定" with the id "enter". The showing it replaces ends, as its ended hears.
    static std::shared_ptr<PhAlert> show(const QString& tip, const QString& title = DEFAULT_TITLE,
                                         CallBack callBack = {}, platform::Value btnData = {},
                                         Ended ended = {});
    // The single box, or none before the first show.
    static std::shared_ptr<PhAlert> current();

    void showAlert(const QString& tip, const QString& title = DEFAULT_TITLE, CallBack callBack = {},
                   platform::Value btnData = {}, Ended ended = {});

    QString tip() const;
    // The records of the row on show.
    platform::Value buttons() const;
    // On the screen layer and not hidden.
    bool isShown() const;
    // As a tap on the button with that id; false when the row has none.
    bool choose(const QString& id);

    // Made at the first showing.
    std::shared_ptr<platform::TextField> contentText;
    // Made anew at every showing.
    std::shared_ptr<ButtonGroud> btn;
    int btnHei = 50;
    // Runs after each new row is built and before the layout: the owner restyles the box there.
    platform::Callback<void()> callResize;

protected:
    // However the box went: a showing not answered yet ends as closed.
    void removeComplete() override;

private:
    void layoutText();
    void onBtnClick(platform::Event& e);
    // The showing on screen ends, once.
    void end(const pub::Answer& answer);

    CallBack _callBack;
    Ended _ended;
    // The text field's x in the skin: its margin on either side.
    double m_textX = 0;
    quint64 m_showings = 0;
};

} // namespace phone
