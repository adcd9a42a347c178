/*
 * Edits one category or gathers a new one, keeping the colour in _color and the texts in the
 * inputs until the enter button is tapped. With an item, that button writes them into the shared
 * object and then sends COMPLETE; without one it only sends COMPLETE, and the listener calls
 * newData() to build the item. Putting the item into the category list and saving the file are
 * left to the listener. setData may be called again to use the screen for another item, but only
 * once init has made the controls.
 */
#include "app/view/component/sort/SortEdit.h"

#include "_public/_display/Highlights.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/part/TitleBarUse.h"
#include "app/view/component/sort/SortEditItem.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SortData.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/screen/NavigationScrBarBase.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhColorPicker.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/text/TextEvent.h"
#include "platform/text/TextField.h"

namespace app {

using pub::ButtonId;

namespace {

constexpr double kFaceX = 50;
constexpr double kFaceGap = 30;
constexpr double kInputRight = 50;
constexpr double kRowBottom = 30;
constexpr double kSwatchY = 260;
constexpr unsigned kSwatchWidth = 300;
constexpr unsigned kSwatchCorner = 20;

} // namespace

SortEdit::SortEdit(std::shared_ptr<calendar::SortData> item) : _data(std::move(item)) {}

SortEdit::~SortEdit() = default;

void SortEdit::init()
{
    ScreenCanvasUse::init();
    const GlobalSet& set = GlobalSet::getInstance();
    face = requireSprite(FACE);
    face->setName(FACE);
    sortTip = std::dynamic_pointer_cast<platform::TextField>(face->getChildByName(QStringLiteral("sortTip")));
    sortName =
        std::dynamic_pointer_cast<platform::TextField>(face->getChildByName(QStringLiteral("sortName")));
    // setData, drawColor and the button handler use both fields unchecked, so a face without them
    // is refused here.
    if (!sortTip || !sortName)
        throw platform::Error(FACE + QStringLiteral(": sortTip and sortName are required"));
    face->setX(kFaceX);
    face->setY(menuBar->height() + kFaceGap);
    addChild(face);
    const double inputWidth = global.scrWidth - sortTip->x() - kInputRight;
    sortTip->setWidth(inputWidth);
    sortName->setWidth(inputWidth);
    sortTip->addEventListener(platform::TextEvent::TEXT_INPUT, this, &SortEdit::onMarkInput);

    // The gloss lets taps through to the box beneath it.
    colorBox = face->addChild(platform::make<platform::Container>());
    colorBox->setName(QStringLiteral("colorBox"));
    colorBox->setX(sortTip->x());
    colorBox->setY(kSwatchY);
    swatch = colorBox->addChild(platform::make<platform::Shape>());
    // The gloss takes whole units: a height of 60.5 gives a gloss of 60, while drawColor uses the
    // full height.
    const auto swatchHeight = unsigned(sortTip->height());
    colorBox->addChild(
        pub::Highlights::drawRoundRect(kSwatchWidth, swatchHeight, kSwatchCorner, kSwatchCorner));
    colorBox->addEventListener(platform::Event::CLICK, this, &SortEdit::onColorTap);
    set.renewSize(*face);

    createBtn(phone::ButtonGroud::records(
        {{QStringLiteral("确定"), ButtonId::ENTER}, {QStringLiteral("取消"), ButtonId::BACK}}));
    btn->setY(global.scrHeight - kRowBottom - btn->height());
    btn->addEventListener(platform::Event::CLICK, this, &SortEdit::onButton);
    // Only now do the controls exist to show the constructor's item. The move empties _data for a
    // moment, and setData puts the same item back.
    setData(std::move(_data));
}

QString SortEdit::title() const
{
    return menuBar->title();
}

void SortEdit::setData(std::shared_ptr<calendar::SortData> value)
{
    _data = std::move(value);
    sortTip->setText(_data ? _data->tip : QString());
    sortName->setText(_data ? _data->title : QString());
    // Keeps the low 24 bits, so a stored 0xFF336699 becomes 0x336699, the form the swatch and
    // picker are given.
    _color = _data ? platform::Value(_data->color).toUint32() & 0xFFFFFF : 0;
    menuBar->setTitle(_data ? EDIT_TITLE : ADD_TITLE);
    drawColor();
}

// Safe to repeat in the sense that a second call returns the item the first one made, instead of
// taking another id.
std::shared_ptr<calendar::SortData> SortEdit::newData()
{
    if (_data)
        return _data;
    calendar::DataManage& model = calendar::DataManage::getInstance();
    // A file without a category list gets one for its first category.
    if (!model.sortXML() || !model.sortXML()->document_element()) {
        // The root element is needed at once: nextID reads it below, and the caller appends the
        // new item to it.
        auto list = std::make_shared<pugi::xml_document>();
        list->append_child("xml");
        model.setSortXML(std::move(list));
    }
    auto item = std::make_shared<calendar::SortData>();
    item->tip = SortEditItem::firstChar(sortTip->text());
    item->title = sortName->text();
    item->color = _color;
    // The id comes from the list as it stands. The item is not added to the list here, so the
    // caller must append it before another id is asked for.
    item->id = calendar::SortData::nextID(model.sortXML()->document_element());
    _data = item;
    return item;
}

void SortEdit::drawColor()
{
    platform::Graphics& g = swatch->graphics();
    // Without clearing, each new colour would be painted on top of the earlier ones.
    g.clear();
    g.beginFill(_color);
    g.drawRoundRect(0, 0, kSwatchWidth, sortTip->height(), kSwatchCorner);
    g.endFill();
}

void SortEdit::effectState(const QString& state)
{
    // The base class handles every state first; only the end of the hiding effect goes on to hide
    // the navigation bar.
    ScreenCanvasUse::effectState(state);
    if (state != phone::EffectEvent::EFFECT_HIDE_END)
        return;
    if (const auto bar = phone::ScreenManage::getInstance().barFace())
        bar->setVisible(false);
}

void SortEdit::onButton(platform::Event&)
{
    // Any other button skips the writes, and the item keeps its old values because edits have
    // lived only in the inputs and _color.
    if (btn->selectObj.get(QStringLiteral("id")).toString() == ButtonId::ENTER) {
        if (_data) {
            // A mark may be longer than one character, for instance as stored in the file: "ab" is
            // cut to "a".
            _data->tip = SortEditItem::firstChar(sortTip->text());
            _data->title = sortName->text();
            _data->color = _color;
        }
        // Sent before going back, so the listener can read the item and the inputs while the
        // screen is still in place.
        dispatchEvent(platform::Event(COMPLETE));
    }
    backScreen();
}

void SortEdit::onMarkInput(platform::TextEvent&)
{
    // One character at a time: the last one typed.
    sortTip->setText(QString());
}

void SortEdit::onColorTap(platform::Event&)
{
    const auto shown = GlobalSet::getInstance().showColorPicker(int(_color));
    // Without a picker there is nothing to listen to, and the colour stays as it is.
    if (!shown)
        return;
    // Held weakly: the screen does not keep the picker alive, and onColorSelect does nothing once
    // it is gone.
    picker = shown;
    shown->addEventListener(phone::PhColorPicker::SELECT, this, &SortEdit::onColorSelect);
}

void SortEdit::onColorSelect(platform::Event&)
{
    if (const auto shown = picker.lock()) {
        // Changes the pending colour and the swatch; the item itself waits for the enter button.
        _color = shown->color();
        drawColor();
    }
}

} // namespace app
