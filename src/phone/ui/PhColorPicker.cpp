/*
 * Draws a field of hues into a bitmap and turns a press on it into a colour by reading the pixel
 * under the pointer. The parts are built once, when the window first reaches the stage. They share
 * the digits in colorDigits: onPick() writes them through setColorStr(), which also repaints the
 * text and the swatch, and color() parses them on demand. onBtnClick() announces a confirmed
 * choice before it calls close().
 */
#include "phone/ui/PhColorPicker.h"

#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhInputText.h"
#include "platform/core/Make.h"
#include "platform/core/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "ui/controls/VlTextInput.h"

#include <algorithm>

namespace phone {

using platform::Event;
using platform::GradientType;
using platform::Value;

namespace {

constexpr double kMargin = 20;
constexpr double kBoxTop = 30;
constexpr double kTextX = 80;
constexpr double kTextY = 15;
// Room beside the text for the swatch and the margins.
constexpr double kTextRoom = 160;
constexpr double kRowGap = 10;
// Room above and below the box of hues, besides the button row.
constexpr double kBoxRoom = 160;
constexpr int kMaxBoxHeight = 540;
constexpr double kCorner = 10;
// The box stands centred between the top and this far above the button row.
constexpr double kBoxLift = 50;
constexpr int kDigits = 6;

} // namespace

PhColorPicker::PhColorPicker() = default;

PhColorPicker::~PhColorPicker() = default;

bool PhColorPicker::isShown() const
{
    return stage() && visible();
}

void PhColorPicker::showPicker(quint32)
{
    addToStage();
}

void PhColorPicker::initStage(Event& e)
{
    PhWindow::initStage(e);
    // textShow stands for the whole build: a later return to the stage finds it set and keeps the
    // parts.
    if (!textShow)
        build();
}

void PhColorPicker::build()
{
    colorArea = addChild(platform::make<platform::Container>());
    colorArea->setX(kMargin);
    colorArea->setY(kBoxTop);
    swatch = addChild(platform::make<platform::Shape>());
    swatch->setX(kMargin);
    swatch->setY(kRowGap);

    textShow = addChild(platform::make<PhInputText>());
    textShow->setX(kTextX);
    textShow->setY(kTextY);
    textShow->setWidth(width() - kTextRoom);
    // Nothing reads it back.
    textShow->textField().setEditable(false);

    btn = addChild(platform::make<ButtonGroud>(
        ButtonGroud::records({{QStringLiteral("确定"), ENTER}, {QStringLiteral("取消"), QStringLiteral("close")}})));
    // The row is placed first because the height and position of the box are worked out from it.
    btn->setY(height() - btn->height() - kRowGap);
    btn->setX((width() - btn->width()) / 2);

    const int w = int(width() - 2 * kMargin);
    // A window 800 high with a row 50 high leaves 590, which the cap cuts to 540.
    const int h = std::min(int(height() - kBoxRoom - btn->height()), kMaxBoxHeight);
    drawGradient(w, h);
    const auto box = colorArea->addChild(platform::make<platform::Bitmap>(gradient));
    box->setY((btn->y() - h - kBoxLift) * 0.5);
    colorArea->addEventListener(Event::MOUSE_DOWN, this, &PhColorPicker::onPick);
    btn->addEventListener(Event::CLICK, this, &PhColorPicker::onBtnClick);
}

void PhColorPicker::drawGradient(int w, int h)
{
    // Both fills go on one shape that is only a source for the bitmap. The bitmap holds their
    // blend, so the pixel onPick() reads is the colour on show.
    const auto shape = platform::make<platform::Shape>();
    platform::Graphics& g = shape->graphics();
    g.beginGradientFill(GradientType::Linear, {0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFF0000},
                        {1, 1, 1, 1, 1, 1}, {0, 68, 119, 153, 204, 255}, platform::createGradientBox(w, h));
    g.drawRoundRect(0, 0, w, h, kCorner);
    g.endFill();
    // Turned about the top left corner: the ramp runs down from the top over the box's width.
    const QTransform down = platform::createGradientBox(w, h) * QTransform().rotate(90);
    // White fades out to the bare hue at stop 119, then black closes in up to stop 248. In a box
    // 400 wide that is pure hue about 187 px down and black from about 389 px.
    g.beginGradientFill(GradientType::Linear, {0xFFFFFF, 0xFFFFFF, 0x000000}, {1, 0, 1}, {0, 119, 248}, down);
    g.drawRoundRect(0, 0, w, h, kCorner);
    g.endFill();
    // At least one pixel each way, even when the window leaves the box no room. The clear ground
    // keeps alpha 0 outside the rounded corners, which onPick() tests.
    gradient = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1),
                                                      platform::Transparency::Transparent, 0x00000000);
    gradient->draw(*shape);
}

void PhColorPicker::setColorStr(const QString& value)
{
    // The digits are stored as given and padded only for show: "#FF" stores "FF" and shows
    // "#0000FF".
    colorDigits = value.contains(colMark) ? value.mid(colMark.size()) : value;
    if (!textShow)
        return;
    textShow->setText(colMark + colorDigits.rightJustified(kDigits, QLatin1Char('0')));
    swatch->graphics().clear();
    swatch->graphics().beginFill(color());
    swatch->graphics().drawRoundRect(0, 2, 50, 45, kCorner);
    swatch->graphics().endFill();
}

quint32 PhColorPicker::color() const
{
    return Value(Value::stringToNumber(QStringLiteral("0x") + colorDigits)).toUint32();
}

void PhColorPicker::setColor(quint32 value)
{
    colorDigits = QString::number(value, 16);
}

void PhColorPicker::onPick(platform::MouseEvent& e)
{
    // The bitmap is the only child of colorArea, and its local coordinates are pixel positions in
    // gradient wherever the window stands.
    const QPointF at = colorArea->getChildAt(0)->globalToLocal(QPointF(e.stageX(), e.stageY()));
    const quint32 argb = gradient->getPixel32(int(at.x()), int(at.y()));
    // The corners outside the rounded box pick nothing.
    if (argb >> 24 == 0)
        return;
    // The alpha byte is masked off, or it would put two more digits in front: opaque blue
    // 0xFF0000FF gives "ff".
    setColorStr(QString::number(argb & 0xFFFFFF, 16));
}

void PhColorPicker::onBtnClick(Event&)
{
    // The row has set selectObj before this listener runs.
    if (btn->selectObj.get(QStringLiteral("id")).toString() == ENTER)
        dispatchEvent(Event(SELECT));
    close();
}

} // namespace phone
