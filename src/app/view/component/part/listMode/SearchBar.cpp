/*
 * Turns typing in the search input into searches of the owning list mode, and the add button into
 * a request for a note dated today. Edits and the clear button end in the same search(), which
 * passes on the input's whole text, so an emptied input asks for the full list. Until setListWin
 * has given an owner, searching does nothing, while the add button still sends its date event.
 */
#include "app/view/component/part/listMode/SearchBar.h"

#include "app/data/GlobalSet.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/SelDateEvent.h"
#include "platform/core/Date.h"
#include "platform/core/Error.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

namespace app {

using platform::Event;

namespace {

// Stops init at the first missing part, with its name in the error, so the handlers can use the
// parts without null checks.
template <class T> std::shared_ptr<T> required(std::shared_ptr<T> part, const char* name)
{
    if (!part)
        throw platform::Error(QStringLiteral("%1: the skin has no part \"%2\"")
                                  .arg(SearchBar::SKIN, QString::fromLatin1(name)));
    return part;
}

} // namespace

SearchBar::SearchBar() : ComponentsBase(SKIN) {}

SearchBar::~SearchBar() = default;

void SearchBar::init()
{
    ComponentsBase::init();
    txt = required(getTxt(QStringLiteral("txt")), "txt");
    txtTip = required(getTxt(QStringLiteral("txtTip")), "txtTip");
    tip = required(getTxt(QStringLiteral("tip")), "tip");
    close = required(getBtn(QStringLiteral("close")), "close");
    addBtn = required(getBtn(QStringLiteral("addBtn")), "addBtn");
    GlobalSet::getInstance().renewSize(*this);

    txt->setText(QString());
    tip->setText(QString());
    // The hint must not take a tap meant for the input.
    txtTip->setMouseEnabled(false);
    close->setVisible(false);
    txt->addEventListener(Event::CHANGE, this, &SearchBar::onChange);
    txt->addEventListener(platform::FocusEvent::FOCUS_IN, this, &SearchBar::onFocusIn);
    txt->addEventListener(platform::FocusEvent::FOCUS_OUT, this, &SearchBar::onFocusOut);
    close->addEventListener(Event::CLICK, this, &SearchBar::onClose);
    addBtn->addEventListener(Event::CLICK, this, &SearchBar::onAdd);
}

QString SearchBar::text() const
{
    return txt->text();
}

void SearchBar::setTipStr(const QString& value)
{
    tip->setText(value);
}

void SearchBar::clearText()
{
    txt->setText(QString());
}

void SearchBar::onChange(Event&)
{
    close->setVisible(!txt->text().isEmpty());
    search();
}

void SearchBar::onClose(Event&)
{
    // Searches and hides the button here, without counting on clearText to raise a change event.
    clearText();
    txtTip->setVisible(true);
    search();
    close->setVisible(false);
}

void SearchBar::search()
{
    if (m_listWin)
        m_listWin->searchKey(txt->text());
}

void SearchBar::onAdd(Event&)
{
    platform::Date today;
    today.setHours(0, 0, 0);
    // Frozen before the event goes out: the native page would otherwise cover whatever the event
    // opens.
    if (m_listWin)
        m_listWin->thenPageHide();
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::SelDateEvent(calendar::SelDateEvent::SELECT_DATE, today, today, true));
}

void SearchBar::onFocusIn(Event&)
{
    txtTip->setVisible(false);
}

void SearchBar::onFocusOut(Event&)
{
    if (txt->text().isEmpty())
        txtTip->setVisible(true);
}

} // namespace app
