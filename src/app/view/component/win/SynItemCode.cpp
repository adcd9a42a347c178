/*
 * Shows one note version as a row whose tick the user can toggle. init looks up the skin's parts
 * and fills them from xmlObj; after that the tag's frame follows m_selected through setSelected. A
 * press dims the row until the pointer lifts, and a tap flips the tick. The partner in a pair is
 * held weakly, so two linked rows do not keep one another alive.
 */
#include "app/view/component/win/SynItemCode.h"

#include "calendar/data/XmlObj.h"
#include "platform/core/Error.h"
#include "platform/display/FrameClip.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace app {

namespace {

constexpr double kPressedAlpha = 0.5;
constexpr int kNetFrame = 1;
constexpr int kLocalFrame = 2;
constexpr int kTicked = 1;
constexpr int kUnticked = 2;

} // namespace

SynItemCode::SynItemCode(std::shared_ptr<calendar::XmlObj> data, const QString& type, bool copy)
    : ComponentsBase(SKIN), xmlObj(std::move(data)), isNet(type == NET), copy(copy)
{
}

SynItemCode::~SynItemCode() = default;

void SynItemCode::init()
{
    ComponentsBase::init();
    // Throws for an absent skin part and otherwise hands the part back, so the code below, and
    // setSelected later, can use the parts without null checks.
    const auto require = [](auto part, const QString& name) {
        if (!part)
            throw platform::Error(SKIN + QStringLiteral(": the skin part lacks ") + name);
        return part;
    };
    const auto txt = require(getTxt(QStringLiteral("txt")), QStringLiteral("txt"));
    const auto time = require(getTxt(QStringLiteral("time")), QStringLiteral("time"));
    const auto icon = require(getMc(QStringLiteral("icon")), QStringLiteral("icon"));
    const auto line = require(getSprite(QStringLiteral("line")), QStringLiteral("line"));
    tag = require(getMc(QStringLiteral("tag")), QStringLiteral("tag"));

    // The title stands in only when the note has no content.
    txt->setText(xmlObj->content.isEmpty() ? xmlObj->title : xmlObj->content);
    time->setText(dayText(*xmlObj));
    icon->gotoAndStop(isNet ? kNetFrame : kLocalFrame);
    // Matches m_selected, which starts as true.
    tag->gotoAndStop(kTicked);
    line->setVisible(copy);
    // The parts would take the taps from the row.
    setMouseChildren(false);
    addEventListener(platform::Event::MOUSE_DOWN, this, &SynItemCode::onDown);
    addEventListener(platform::Event::CLICK, this, &SynItemCode::onTap);
}

// Uses tag, so init must have run before this is called.
void SynItemCode::setSelected(bool value)
{
    m_selected = value;
    tag->gotoAndStop(value ? kTicked : kUnticked);
}

QString SynItemCode::dayText(const calendar::XmlObj& note)
{
    if (!note.startDate)
        return {};
    // month() counts from 0: month 0 with date 9 gives "1.9".
    return QString::number(note.startDate->month() + 1) + QLatin1Char('.') + QString::number(note.startDate->date());
}

void SynItemCode::onDown(platform::MouseEvent&)
{
    setAlpha(kPressedAlpha);
    // The capture lets the row hear the lift and return to full opacity even if the pointer has
    // moved off it.
    if (stage())
        m_press = stage()->capturePointer(*this, {.lifted = [this](const platform::PointerTrack&) { setAlpha(1); }});
}

void SynItemCode::onTap(platform::MouseEvent&)
{
    // Toggles this row alone. The partner keeps its tick, so both or neither version of a pair can
    // end up ticked.
    setSelected(!m_selected);
}

} // namespace app
