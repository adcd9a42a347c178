/*
 * Builds a form from an array of records and writes the typed texts back into those same records.
 * init only sizes the background and listens for clicks; initStage makes the rows through
 * buildRow, so the row methods find nothing to work on before that. A row's place in the rows
 * vector, its record's place in the array and its vertical slot share one index, which data, the
 * item methods and onClick all rely on. The focus handlers switch the hint, and a click anywhere
 * in a slot moves the focus to its input.
 */
#include "phone/ui/PhListGrid.h"

#include "platform/core/Error.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace phone {

using platform::Container;
using platform::Event;
using platform::TextField;
using platform::Value;

namespace {

constexpr double kInset = 10;
constexpr double kLineGap = 20;
// A text field keeps this much free inside each edge.
constexpr double kGutter = 2;
// A hint is not made smaller than this to fit its row, before the text scale.
constexpr double kMinHintSize = 14;

const QString kContent = QStringLiteral("content");

// Throws when the named child is missing or is no text field, so callers use the result without a
// null test.
std::shared_ptr<TextField> field(const Container& owner, const QString& name)
{
    auto found = std::dynamic_pointer_cast<TextField>(owner.getChildByName(name));
    if (!found)
        throw platform::Error(QStringLiteral("PhListGrid: the skin part lacks ") + name);
    return found;
}

// A key the record lacks reads as the empty text.
QString textOf(const Value& record, const QString& key)
{
    const Value& value = record.get(key);
    return value.isNullish() ? QString() : value.toString();
}

// Before the field has text: what it is given later takes the size.
void scaleText(TextField& field, double scale)
{
    if (scale == 1)
        return;
    platform::TextFormat format = field.defaultTextFormat();
    // Rounded up to a whole size: 15 at scale 1.5 becomes 23. A format without a size starts from
    // 14.
    format.size = std::ceil(format.size.value_or(kMinHintSize) * scale);
    field.setDefaultTextFormat(format);
    field.setHeight(field.height() * scale);
}

// A hint wider than its row shows in a smaller size, on the line of the typed text, so that the whole
// of it reads.
void fitHint(TextField& tip, double minSize)
{
    platform::TextFormat format = tip.defaultTextFormat();
    // Taken before the loop, as the height of the full-size text is needed for centring
    // afterwards.
    const double height = tip.textHeight();
    const QString text = tip.text();
    // A field 200 wide leaves 196 for the text. The loop also ends at minSize, so a very long hint
    // can still be too wide; a format without a size is left alone.
    while (tip.textWidth() > tip.width() - 2 * kGutter && format.size.value_or(0) > minSize) {
        format.size = std::max(*format.size - 1, minSize);
        tip.setDefaultTextFormat(format);
        // The text is set again so that it takes the new default format; otherwise the measured
        // width would not shrink and the loop would run down to minSize.
        tip.setText(text);
    }
    // Moves the hint down by half the height it lost: from 30 to 20 high is 5 px.
    tip.setY(tip.y() + (height - tip.textHeight()) / 2);
}

} // namespace

PhListGrid::PhListGrid(Value data, double width, double itemHeight, double labelWidth, double textScale)
    : listData(std::move(data)), _width(width), itemHeight(itemHeight), labelWidth(labelWidth),
      m_textScale(textScale)
{
}

PhListGrid::~PhListGrid() = default;

void PhListGrid::init()
{
    ComponentsBase::init();
    bg = addChild(requireSprite(QStringLiteral("ListGridBg")));
    bg->setWidth(_width);
    // The height comes from the record count, since no rows exist yet: 3 records at 100 give 300.
    bg->setHeight(itemHeight * double(listData.length()));
    addEventListener(Event::CLICK, this, &PhListGrid::onClick);
}

void PhListGrid::initStage(Event& e)
{
    ComponentsBase::initStage(e);
    for (qsizetype i = 0; i < listData.length(); ++i)
        buildRow(int(i), listData.at(i));
    if (!rows.empty() && stage())
        stage()->setFocus(rows.front().contentTxt.get());
}

// Places a row as if it had no label, then moves and narrows the input when there is one. The
// order matters: fonts are scaled before texts are set, and the hint is fitted only after its
// final width is known.
void PhListGrid::buildRow(int index, const Value& record)
{
    Row row;
    row.item = addChild(requireSprite(QStringLiteral("ListGridText")));
    const auto label = addChild(requireSprite(QStringLiteral("ListGridLabel")));
    row.contentTxt = field(*row.item, QStringLiteral("contentTxt"));
    row.tipTxt = field(*row.item, QStringLiteral("tipTxt"));
    const auto titleTxt = field(*label, QStringLiteral("titleTxt"));
    for (TextField* text : {row.contentTxt.get(), row.tipTxt.get(), titleTxt.get()})
        scaleText(*text, m_textScale);
    // Widths go to the text fields: the width of a container would stretch its text.
    const auto setRowWidth = [&row](double value) {
        row.contentTxt->setWidth(value);
        row.tipTxt->setWidth(value);
    };

    titleTxt->setWidth(labelWidth);
    row.item->setX(kInset);
    // Centres the part in its slot: with slots of 100 and a part 60 high, row 1 sits 120 below the
    // background's top.
    row.item->setY(bg->y() + itemHeight * index + (itemHeight - row.item->height()) / 2);
    label->setX(kInset);
    label->setY(row.item->y());
    row.item->setName(QString::number(index));

    const QString labelText = textOf(record, QStringLiteral("label"));
    titleTxt->setText(labelText);
    setRowWidth(_width - 2 * kInset);
    row.tipTxt->setText(textOf(record, QStringLiteral("name")));
    // The hint takes no mouse events, so a tap on it is not caught there instead of reaching the
    // input.
    row.tipTxt->setMouseEnabled(false);
    titleTxt->setMouseEnabled(false);
    label->setMouseEnabled(false);
    label->setMouseChildren(false);

    // A type other than these three, or none, leaves the input as the skin made it.
    const QString type = textOf(record, QStringLiteral("type"));
    if (type == QStringLiteral("pw")) {
        row.contentTxt->setDisplayAsPassword(true);
    } else if (type == QStringLiteral("dynamic")) {
        row.contentTxt->setType(platform::TextFieldType::Dynamic);
        // The name becomes the field's own text here, so data() later writes that name into the
        // record's content.
        row.contentTxt->setText(row.tipTxt->text());
        row.tipTxt->setVisible(false);
    } else if (type == QStringLiteral("input")) {
        row.contentTxt->setType(platform::TextFieldType::Input);
    }

    if (!labelText.isEmpty()) {
        const auto line = addChild(requireSprite(QStringLiteral("ListGridLineV")));
        line->setWidth(1);
        line->setHeight(itemHeight);
        // With the default sizes the divider stands at 10 + 50 + 20 = 80 and the input starts at
        // 100, which leaves it 300 − 20 − 100 = 180 wide.
        line->setX(label->x() + labelWidth + kLineGap);
        line->setY(itemHeight * index);
        row.item->setX(line->x() + kLineGap);
        setRowWidth(_width - 2 * kInset - row.item->x());
        label->setMouseEnabled(true);
    }
    fitHint(*row.tipTxt, std::ceil(kMinHintSize * m_textScale));
    // The divider lies on the row's upper edge, so the first row has none and n rows get n − 1.
    if (index > 0) {
        const auto line = addChild(requireSprite(QStringLiteral("ListGridLineH")));
        line->setX(bg->x());
        line->setWidth(bg->width());
        line->setHeight(1);
        line->setY(itemHeight * index);
    }
    // Only null or a missing content hides the input; an empty text keeps it. The hidden row still
    // takes its slot and its entry in rows, so the later indexes do not shift.
    if (record.get(kContent).isNullish()) {
        row.item->setVisible(false);
        row.item->setMouseEnabled(false);
        row.item->setMouseChildren(false);
    }
    row.contentTxt->addEventListener(platform::FocusEvent::FOCUS_IN, this, &PhListGrid::onFocusIn);
    row.contentTxt->addEventListener(platform::FocusEvent::FOCUS_OUT, this, &PhListGrid::onFocusOut);
    rows.push_back(std::move(row));
}

const Value& PhListGrid::data()
{
    // Bounded by both lengths, so records without a row are left as they are. Hidden rows are
    // written too, which replaces their null content with a text.
    for (qsizetype i = 0; i < qsizetype(rows.size()) && i < listData.length(); ++i) {
        // A copy of the handle: the record itself changes.
        Value record = listData.at(i);
        record.set(kContent, rows[size_t(i)].contentTxt->text());
    }
    return listData;
}

void PhListGrid::clearItem(int index)
{
    // An index outside the rows is ignored, which includes any call made before the rows are
    // built.
    if (index < 0 || index >= int(rows.size()))
        return;
    const Row& row = rows[size_t(index)];
    row.contentTxt->setText(QString());
    // Done by hand because the focus handlers do not run when the text is changed by code.
    row.tipTxt->setVisible(true);
}

std::shared_ptr<Container> PhListGrid::setToItem(int index) const
{
    if (index < 0 || index >= int(rows.size()))
        return nullptr;
    return rows[size_t(index)].item;
}

// Takes x and y from the corner of the row's slot, not of its input: y 5 in row 2 with slots of
// 100 becomes 205. The object becomes a child of the form, so it stays visible over a hidden
// input.
void PhListGrid::addToItem(std::shared_ptr<platform::DisplayObject> obj, int index, double x, double y)
{
    if (index < 0 || index >= int(rows.size()))
        return;
    obj->setX(x);
    obj->setY(y + index * itemHeight);
    addChild(std::move(obj));
}

// Finds the row by the identity of its input; null for an object that is no row's input.
const PhListGrid::Row* PhListGrid::rowOf(const platform::DisplayObject* input) const
{
    for (const Row& row : rows)
        if (row.contentTxt.get() == input)
            return &row;
    return nullptr;
}

void PhListGrid::onFocusIn(Event& e)
{
    if (const Row* row = rowOf(dynamic_cast<const platform::DisplayObject*>(e.currentTarget())))
        row->tipTxt->setVisible(false);
}

void PhListGrid::onFocusOut(Event& e)
{
    if (const Row* row = rowOf(dynamic_cast<const platform::DisplayObject*>(e.currentTarget()));
        row && row->contentTxt->text().isEmpty())
        row->tipTxt->setVisible(true);
}

void PhListGrid::onClick(platform::MouseEvent& e)
{
    const double localY = globalToLocal(QPointF(e.stageX(), e.stageY())).y();
    // Tested before the conversion to size_t, which cannot hold a negative row.
    if (localY < 0)
        return;
    // The quotient is cut to the slot: 250 with slots of 100 is row 2. A point below the last slot
    // fails the size test that follows.
    const auto index = size_t(localY / itemHeight);
    if (index < rows.size() && rows[index].item->visible() && stage())
        stage()->setFocus(rows[index].contentTxt.get());
}

} // namespace phone
