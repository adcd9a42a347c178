#include "phone/ui/PhAlert.h"

#include "_public/_ui/ButtonId.h"
#include "app/AppContext.h"
#include "phone/ui/ButtonGroud.h"
#include "platform/core/Make.h"
#include "platform/text/TextField.h"

#include <utility>

namespace phone {

using platform::Event;
using platform::Value;
using pub::Answer;

namespace {

// The text starts this far below the top edge and the box ends as far below the text and the row;
// the row stands kRowBottom above the bottom edge, 30 px below the text.
constexpr double kTextTop = 80;
constexpr double kRowBottom = 50;
constexpr double kRowShare = 0.8;

} // namespace

PhAlert::PhAlert() : PhWindow(0, 0, -1, -1, SKIN) {}

PhAlert::~PhAlert() = default;

std::shared_ptr<PhAlert> PhAlert::alert()
{
    std::shared_ptr<PhAlert>& single = app::AppContext::instance().alert();
    if (!single)
        single = platform::make<PhAlert>();
    return single;
}

std::shared_ptr<PhAlert> PhAlert::show(const QString& tip, const QString& title, CallBack callBack,
                                       Value btnData, Ended ended)
{
    const auto box = alert();
    box->showAlert(tip, title, std::move(callBack), std::move(btnData), std::move(ended));
    return box;
}

std::shared_ptr<PhAlert> PhAlert::current()
{
    return app::AppContext::instance().alert();
}

void PhAlert::showAlert(const QString& tip, const QString& title, CallBack callBack, Value btnData,
                        Ended ended)
{
    ++m_showings;
    // Only a showing still on screen has an end to hear.
    const Ended replaced = std::exchange(_ended, std::move(ended));
    addToStage();
    setTitle(title);
    _callBack = std::move(callBack);
    setUseShim(true);
    if (!contentText) {
        contentText = getTxt(QStringLiteral("contentTxt"));
        contentText->setAutoSize(platform::AutoSize::Left);
        m_textX = contentText->x();
        addChild(contentText);
    } else {
        intoActive();
    }
    if (btn)
        removeChild(*btn);
    contentText->setText(tip);
    if (!btnData.isArray() || btnData.length() == 0)
        btnData = ButtonGroud::records({{QStringLiteral("确定"), pub::ButtonId::ENTER}});
    btn = addChild(platform::make<ButtonGroud>(btnData, ButtonGroud::DEFAULT_SKIN));
    btn->addEventListener(Event::CLICK, this, &PhAlert::onBtnClick);
    btn->setHeight(btnHei);
    btn->setWidth(kRowShare * width());
    btn->setX((width() - btn->width()) * 0.5);
    if (callResize)
        callResize();
    layoutText();
    alignCenter();
    if (replaced)
        replaced(Answer::replaced());
}

QString PhAlert::tip() const
{
    return contentText ? contentText->text() : QString();
}

Value PhAlert::buttons() const
{
    return btn ? btn->btnData() : Value();
}

bool PhAlert::isShown() const
{
    return parent() && visible();
}

bool PhAlert::choose(const QString& id)
{
    const Value records = buttons();
    for (qsizetype i = 0; i < records.length(); ++i) {
        if (records.at(i).get(QStringLiteral("id")).toString() != id)
            continue;
        if (const auto button = btn->getChildByName(QStringLiteral("btn") + QString::number(i)))
            button->dispatchEvent(Event(Event::CLICK, platform::Bubbles::Yes));
        return true;
    }
    return false;
}

void PhAlert::removeComplete()
{
    end(Answer::closed());
    PhWindow::removeComplete();
}

void PhAlert::layoutText()
{
    // The width the box has now, with the skin's margin on either side.
    contentText->setWidth(width() - 2 * m_textX);
    contentText->setY(kTextTop);
    setHeight(kTextTop + contentText->height() + btn->height() + kTextTop);
    btn->setX((width() - btn->width()) * 0.5);
    btn->setY(height() - btn->height() - kRowBottom);
}

void PhAlert::onBtnClick(Event&)
{
    // The row has set selectObj before this listener runs.
    const Value record = btn->selectObj;
    const bool stays = record.get(QStringLiteral("close")).toString() == QStringLiteral("false");
    const quint64 showing = m_showings;
    // Before the callback, which may send the app home and take the box off with the other screens.
    if (!stays)
        end(Answer::chosen(record.get(QStringLiteral("id")).toString()));
    // The callback may show the box again: that showing stays.
    if (const CallBack callBack = _callBack)
        callBack(record);
    if (!stays && m_showings == showing && parent())
        close();
}

void PhAlert::end(const Answer& answer)
{
    if (const Ended ended = std::exchange(_ended, {}))
        ended(answer);
}

} // namespace phone
