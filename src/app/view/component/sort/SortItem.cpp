/*
 * Paints a row of the category chooser, fills it from a category's markup and darkens it while
 * pressed. The band and the line are drawn once in init, and setData replaces only the category
 * and its text, so a row can be given new data repeatedly. The band, line, text and highlight
 * share the height fixed in the constructor.
 */
#include "app/view/component/sort/SortItem.h"

#include "app/data/GlobalSet.h"
#include "phone/data/PhoneInfo.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <pugixml.hpp>

namespace app {

namespace {

const QString FORMAT = QStringLiteral("listFormat");
constexpr double kRowHeight = 50;
constexpr double kTextX = 5;
constexpr quint32 kBandColor = 0xD0B892;
constexpr double kBandAlpha = 0.3;
constexpr quint32 kPressColor = 0x756051;
constexpr quint32 kLineColor = 0xE2DDD3;

double screenWidth()
{
    return phone::PhoneInfo::getInstance().scrWidth;
}

} // namespace

// Scaled once, before init draws anything, and constant afterwards.
SortItem::SortItem() : m_height(GlobalSet::getInstance().renewNum(kRowHeight)) {}

SortItem::~SortItem() = default;

double SortItem::width() const
{
    return screenWidth();
}

void SortItem::init()
{
    ComponentsBase::init();
    graphics().beginFill(kBandColor, kBandAlpha);
    graphics().drawRect(0, 0, screenWidth(), m_height);
    graphics().endFill();
    // A hairline between rows.
    graphics().beginFill(kLineColor);
    // Takes the row's last unit: at a height of 50 it covers 49 to 50, inside the row, so rows can
    // be stacked without a gap.
    graphics().drawRect(0, m_height - 1, screenWidth(), 1);
    graphics().endFill();

    text = addChild(platform::make<platform::TextField>());
    // A press on the words must reach the row itself, where onPress listens.
    text->setMouseEnabled(false);
    text->setX(kTextX);
    text->setWidth(screenWidth());
    text->setHeight(m_height);
    platform::TextFormat format = getTextFormat(FORMAT);
    // Set before setData gives the field any text, so the text takes this format.
    text->setDefaultTextFormat(GlobalSet::getInstance().renewFormat(format));
    addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SortItem::onPress);
}

void SortItem::setData(const platform::Value& value)
{
    _data = value;
    // Reset first, so a value that is not XML, is empty or fails to parse leaves an empty
    // category, not the previous one.
    m_sort = calendar::SortData();
    pugi::xml_document item;
    const QByteArray markup = value.isXml() ? value.stringValue().toUtf8() : QByteArray();
    // The parsed document ends with this call, so m_sort must not hold on to its nodes.
    if (!markup.isEmpty() && item.load_buffer(markup.constData(), size_t(markup.size())))
        m_sort = calendar::SortData(item.document_element());
    text->setText(m_sort.title);
    // Measured after the text is set. In a row of 50, text 20 high is placed at 15.
    text->setY((m_height - text->textHeight()) / 2);
}

void SortItem::onPress(platform::MouseEvent&)
{
    if (!highlight) {
        // Made at the first press and reused after that. Index 0 puts it over the band, which is
        // the row's own drawing, but under the text.
        highlight = addChildAt(platform::make<platform::Shape>(), 0);
        highlight->graphics().beginFill(kPressColor);
        highlight->graphics().drawRect(0, 0, screenWidth(), m_height);
        highlight->graphics().endFill();
    }
    highlight->setVisible(true);
    // The release counts wherever it happens.
    if (platform::Stage* onStage = stage())
        m_press = onStage->capturePointer(
            *this, {.lifted = [this](const platform::PointerTrack&) { highlight->setVisible(false); }});
}

} // namespace app
