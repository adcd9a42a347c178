/*
 * Builds a row of buttons from records and turns a click back into its record. The link between
 * the two is the button's name: drawSkin() writes the record index into it, layout() finds the
 * buttons by it, and onClick() reads the index back. Sizes set before the buttons exist are stored
 * and applied when drawSkin() ends with a layout.
 */
#include "phone/ui/ButtonGroud.h"

#include "_public/_ui/ButtonId.h"
#include "component/universal/button/BtnAdjustable.h"
#include "platform/core/Make.h"

namespace phone {

using component::BtnAdjustable;
using platform::Event;
using platform::Value;

namespace {

const QString BTN_PREFIX = QStringLiteral("btn");

} // namespace

Value ButtonGroud::records(const QList<std::pair<QString, QString>>& labelsAndIds)
{
    Value list = Value::array();
    for (const auto& [label, id] : labelsAndIds) {
        Value record = Value::object();
        record.set(QStringLiteral("label"), label);
        record.set(QStringLiteral("id"), id);
        list.push(record);
    }
    return list;
}

ButtonGroud::ButtonGroud(Value btnData, const QString& skinName)
    : _btnData(btnData.isArray() ? std::move(btnData)
                                 : records({{QStringLiteral("确定"), pub::ButtonId::ENTER},
                                            {QStringLiteral("取消"), pub::ButtonId::CANCEL}})),
      skinName(skinName)
{
}

ButtonGroud::~ButtonGroud() = default;

void ButtonGroud::init()
{
    ComponentsBase::init();
    // Before anybody else can, so that their click handlers find selectObj set.
    addEventListener(Event::CLICK, this, &ButtonGroud::onClick);
    // Comes after the subscription because setting the skin draws the buttons.
    setSkinID(skinName);
}

void ButtonGroud::drawSkin()
{
    for (qsizetype i = 0; i < _btnData.length(); ++i) {
        auto button = platform::make<BtnAdjustable>();
        button->setLabel(_btnData.at(i).get(QStringLiteral("label")).toString());
        button->setName(BTN_PREFIX + QString::number(i));
        addChild(button);
    }
    layout();
}

void ButtonGroud::setWidth(double width)
{
    _width = width;
    layout();
}

void ButtonGroud::setHeight(double height)
{
    _height = height;
    layout();
}

void ButtonGroud::layout()
{
    const qsizetype count = _btnData.length();
    // Also keeps the division below from dividing by zero.
    if (count == 0)
        return;
    // Width 400 with three buttons gives 133 each; with pad 5 they start at 0, 138 and 276, and
    // the row ends at 409.
    const int w = int(_width / double(count));
    double x = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto button =
            std::dynamic_pointer_cast<BtnAdjustable>(getChildByName(BTN_PREFIX + QString::number(i)));
        if (!button)
            continue;
        // Negative sizes become 0 before the conversion to unsigned, which would turn them into
        // huge ones.
        button->setSize(unsigned(qMax(w, 0)), unsigned(qMax(_height, 0.0)));
        button->setX(x);
        x += w + pad;
    }
}

void ButtonGroud::onClick(Event& e)
{
    const auto* target = dynamic_cast<const platform::DisplayObject*>(e.target());
    // Clicks on the row itself or on deeper children leave selectObj as it was.
    if (!target || target->parent() != this || !target->name().startsWith(BTN_PREFIX))
        return;
    bool isIndex = false;
    const int index = target->name().mid(BTN_PREFIX.size()).toInt(&isIndex);
    // "btn2" gives record 2; a name whose rest is no number, or is out of range, selects nothing.
    if (isIndex && index >= 0 && index < _btnData.length())
        selectObj = _btnData.at(index);
}

} // namespace phone
