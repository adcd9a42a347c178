/*
 * Shows a labelled time that opens a date picker when pressed. The press hands the current value
 * to the picker, and its select event brings the chosen date back through setTime, which stores it
 * and refreshes the text. The skin parts are fetched in init, so the setters for time, label and
 * width need it to have run.
 */
#include "app/view/component/edit/TimeSel.h"

#include "_public/_utils/strUtil.h"
#include "app/view/component/edit/DataPickerPanel.h"
#include "platform/core/Make.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace app {

TimeSel::TimeSel(const QString& label) : ComponentsBase(SKIN), _label(label) {}

TimeSel::~TimeSel() = default;

QString TimeSel::timeText(const platform::Date& date)
{
    // Cuts from the last colon on: a text ending in 07:08:09 keeps 07:08. Without a colon the
    // index is -1 and left returns the whole text.
    const QString full = pub::strUtil::dateToString(date, true, 1);
    return full.left(full.lastIndexOf(u':'));
}

void TimeSel::init()
{
    ComponentsBase::init();
    txt = requirePart<platform::TextField>(QStringLiteral("txt"));
    labelTxt = requirePart<platform::TextField>(QStringLiteral("label"));
    timeBgNormal = requirePart<platform::DisplayObject>(QStringLiteral("timeBgNormal"));
    timeBgDown = requirePart<platform::DisplayObject>(QStringLiteral("timeBgDown"));
    _width = skin->width();
    // The constructor could only store the label; its text field is known from here on.
    setLabel(_label);
    setButtonMode(true);
    setUseHandCursor(true);
    setMouseChildren(false);
    showDown(false);
    addEventListener(platform::Event::MOUSE_DOWN, this, &TimeSel::onPress);
}

void TimeSel::setTime(const std::optional<platform::Date>& value)
{
    _time = value.value_or(platform::Date());
    txt->setText(timeText(_time));
}

QString TimeSel::label() const
{
    return labelTxt->text();
}

void TimeSel::setLabel(const QString& value)
{
    _label = value;
    labelTxt->setText(value);
}

void TimeSel::setWidth(double value)
{
    _width = value;
    // The text's x serves as inset on both sides: at a width of 200 and x of 10 it gets 180.
    txt->setWidth(value - 2 * txt->x());
    timeBgNormal->setWidth(value);
    timeBgDown->setWidth(value);
}

void TimeSel::showDown(bool down)
{
    timeBgNormal->setVisible(!down);
    timeBgDown->setVisible(down);
}

void TimeSel::onPress(platform::MouseEvent&)
{
    // The window opens on the press, so the release may land anywhere, even on the window.
    if (platform::Stage* onStage = stage())
        m_press = onStage->capturePointer(
            *this, {.lifted = [this](const platform::PointerTrack&) { showDown(false); }});
    showDown(true);
    openPanel()->setDate(_time);
}

std::shared_ptr<DataPickerPanel> TimeSel::openPanel()
{
    // The panel is held weakly: while it lives it is reused, and once it is gone the next press
    // makes a new one.
    if (const auto shown = panel.lock()) {
        shown->intoActive();
        return shown;
    }
    const auto made = platform::make<DataPickerPanel>();
    made->addToStage();
    made->setUseBackHide(true);
    // Added only on creation, so a reused panel does not report one choice twice.
    made->addEventListener(DataPickerPanel::SELECT, this, &TimeSel::onSelect);
    panel = made;
    return made;
}

void TimeSel::onSelect(platform::Event&)
{
    if (const auto picked = panel.lock())
        setTime(picked->date());
}

} // namespace app
