/*
 * Paints a note's bar in layers and turns pointer input into gloss fades and bus events. The fill
 * lies at the bottom in the bar's own graphics, with the category strip, the title and the gloss
 * above it. Drawing does nothing until the style and the title field exist, so a bar that is to
 * appear when added needs its title first. A hover reaches the sibling bars through their shared
 * name key, while a click sends at most one event.
 */
#include "calendar/graphics/NoteBar.h"

#include "app/data/GlobalSet.h"
#include "calendar/config/GetCSS.h"
#include "calendar/config/Global.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/events/ShowDateEvent.h"
#include "platform/core/Value.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "platform/tween/Tween.h"

#include <numbers>

namespace calendar {

using platform::Event;
using platform::MouseEvent;
using platform::Shape;
using platform::Tween;

double NoteBar::defaultHeight(Size size)
{
    const platform::Style style = GetCSS::getInstance().styleSheet().getStyle(
        size == Size::Big ? QStringLiteral("bigNoteBar") : QStringLiteral("noteBar"));
    double height = platform::Value::stringToNumber(style.value(QStringLiteral("defaultHeight")));
    // Written as a negated comparison so that NaN is caught along with zero and negative heights;
    // the fallback of 15 is then scaled like a style value.
    if (!(height > 0))
        height = START_HEIGHT;
    return app::GlobalSet::getInstance().renewNum(height);
}

void NoteBar::initShape()
{
    // The base goes first because it fetches the style, without which the draw below would return
    // at once.
    NoteBase::initShape();
    setHeight(defaultHeight(isBig() ? Size::Big : Size::Normal));
    draw();
    setMouseChildren(false);
    addEventListener(Event::CLICK, this, &NoteBar::onClick);
    if (hovers()) {
        setButtonMode(true);
        addEventListener(Event::ROLL_OVER, this, &NoteBar::onRollOver);
    }
}

bool NoteBar::hovers() const
{
    // A bar without a note, such as a marker, counts as hoverable.
    return !(xmlObj() && xmlObj()->lock && !globalSet().password());
}

void NoteBar::draw()
{
    if (!readyToDraw())
        return;
    platform::Graphics& g = graphics();
    g.clear();
    g.beginFill(color());
    g.drawRoundRect(0, 0, width(), height(), ellpse());
    g.endFill();
    NoteBase::draw();
    // Adding the title again moves it to the top, above the strip; the gloss then goes over both.
    addChild(titleText());

    // The gloss is replaced, not repainted, so a redraw during a hover brings it back at full
    // alpha.
    if (m_gloss)
        removeChild(*m_gloss);
    m_gloss = platform::make<Shape>();
    m_gloss->setName(QStringLiteral("gloss"));
    m_gloss->setMouseEnabled(false);
    // The gloss is inset by 1 on each side: a bar 90 wide gets one 88 wide, from x 1 to 89.
    const double w = width() - 2;
    const double h = height() - 2;
    const quint32 shine = isLight(color()) ? LIGHT_GLOSS : GLOSS;
    platform::Graphics& shineArea = m_gloss->graphics();
    shineArea.beginGradientFill(platform::GradientType::Linear, {shine, shine}, {0.5, 0.1}, {0, 255},
                                platform::createGradientBox(w, h, std::numbers::pi / 2, 1, 1));
    shineArea.drawRoundRect(1, 1, w, h, ellpse());
    shineArea.endFill();
    addChild(m_gloss);
    // The hook runs last, so it receives the bar with its layers already in place.
    if (globalSet().callNoteBar)
        globalSet().callNoteBar(*this);
}

std::vector<std::shared_ptr<NoteBar>> NoteBar::group()
{
    auto self = std::static_pointer_cast<NoteBar>(shared_from_this());
    if (isMore() || !parent())
        return {self};
    std::vector<std::shared_ptr<NoteBar>> bars;
    const QString key = groupKey();
    for (const auto& child : parent()->children()) {
        auto bar = std::dynamic_pointer_cast<NoteBar>(child);
        // Bars named "7_0" and "7_1" both have the key "7" and fade together.
        if (bar && !bar->isMore() && bar->groupKey() == key)
            bars.push_back(std::move(bar));
    }
    return bars;
}

void NoteBar::startOver()
{
    if (m_gloss)
        Tween::to(m_gloss, FADE_TIME, {{"alpha", 0}});
}

void NoteBar::startOut()
{
    if (m_gloss)
        Tween::to(m_gloss, FADE_TIME, {{"alpha", 1}});
}

void NoteBar::onRollOver(MouseEvent&)
{
    for (const auto& bar : group())
        bar->startOver();
    // Listening for the exit starts only with a hover and ends in onRollOut, so each fade-in
    // answers an earlier fade-out.
    addEventListener(Event::ROLL_OUT, this, &NoteBar::onRollOut);
}

void NoteBar::onRollOut(MouseEvent&)
{
    removeEventListener(Event::ROLL_OUT, this, &NoteBar::onRollOut);
    for (const auto& bar : group())
        bar->startOut();
}

void NoteBar::onClick(MouseEvent&)
{
    if (isMore()) {
        if (startDate())
            eventDispatch().dispatchEvent(ShowDateEvent(ShowDateEvent::SELECTED_DATE, {*startDate()}));
        return;
    }
    if (xmlObj())
        eventDispatch().dispatchEvent(NoteShowEvent(NoteShowEvent::SHOW_NOTE, xmlObj()));
}

void NoteBar::leaveStage()
{
    NoteBase::leaveStage();
    removeEventListener(Event::CLICK, this, &NoteBar::onClick);
    removeEventListener(Event::ROLL_OVER, this, &NoteBar::onRollOver);
    removeEventListener(Event::ROLL_OUT, this, &NoteBar::onRollOut);
    graphics().clear();
}

} // namespace calendar
