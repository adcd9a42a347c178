/*
 * Fits screens drawn for a 480-wide design to the device through one shared factor, sizeScale, and
 * builds note files from raw bytes. Until setScale has run, the factor is 1 and nothing changes
 * size. Button rows go through renewBtnGroud to renewFormatBtn and end, like text fields, in
 * renewFormat, so both round and floor text alike. The colour picker is restyled with these same
 * helpers once it is on the stage.
 */
#include "app/data/GlobalSet.h"

#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhColorPicker.h"
#include "phone/ui/PhInputText.h"
#include "platform/codec/ZipArchive.h"
#include "platform/core/Callback.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"
#include "ui/controls/VlTextInput.h"
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace app {

GlobalSet& GlobalSet::getInstance()
{
    static GlobalSet instance;
    return instance;
}

void GlobalSet::resetForTests()
{
    getInstance() = GlobalSet();
}

void GlobalSet::setScale()
{
    sizeScale = phone::PhoneInfo::getInstance().scrWidth / DESIGN_WIDTH;
    // canvasY is multiplied in place, so a second call would scale it again. At factor 1.5 the
    // initial 80 becomes 120.
    canvasY = unsigned(canvasY * sizeScale);
}

void GlobalSet::renewSize(platform::DisplayObject& object, ToWid toWid, ToHei toHei) const
{
    if (toWid == ToWid::Yes)
        object.setWidth(object.width() * sizeScale);
    if (toHei == ToHei::Yes)
        object.setHeight(object.height() * sizeScale);
}

platform::TextFormat& GlobalSet::renewFormat(platform::TextFormat& format) const
{
    // At factor 1.5 a size of 15 gives 22.5, rounded up to 23, while 8 gives 12 and is lifted to
    // 14.
    const double scaled = format.size ? std::ceil(*format.size * sizeScale) : MIN_TEXT_SIZE;
    format.size = std::max(scaled, MIN_TEXT_SIZE);
    return format;
}

void GlobalSet::renewTxt(platform::TextField* field) const
{
    if (!field)
        return;
    field->setAutoSize(platform::AutoSize::Left);
    platform::TextFormat format = field->defaultTextFormat();
    field->setTextFormat(renewFormat(format));
}

void GlobalSet::renewFormatBtn(component::BtnAdjustable* button) const
{
    if (!button)
        return;
    component::BtnAdjustable::TextFormats formats = button->textFormat();
    for (const int state : {component::BtnAdjustable::Normal, component::BtnAdjustable::Down}) {
        if (size_t(state) >= formats.size() || !formats[size_t(state)])
            continue;
        platform::TextFormat& format = *formats[size_t(state)];
        // The dereference holds because renewFormat leaves a size in every format. At factor 1.5 a
        // label of 24 becomes 36 and is cut to 30.
        format.size = std::min(*renewFormat(format).size, MAX_BUTTON_TEXT_SIZE);
    }
    button->setTextFormat(std::move(formats));
}

void GlobalSet::renewBtnGroud(platform::Container* row) const
{
    if (!row)
        return;
    for (int i = 0; i < 5; ++i) {
        const auto button = std::dynamic_pointer_cast<component::BtnAdjustable>(
            row->getChildByName(QStringLiteral("btn%1").arg(i)));
        if (!button)
            return;
        renewFormatBtn(button.get());
    }
}

void GlobalSet::freezeList(bool value, IsLock isLock) const
{
    // An unset modeID compares unequal to LIST_DATE, so the hook is called only in list mode and
    // once it is set.
    if (modeID != LIST_DATE || !listModeWin)
        return;
    if (value)
        listModeWin->freeze(isLock);
    else if (isLock == IsLock::Yes)
        listModeWin->openLock();
    else
        listModeWin->setWebVisible(true);
}

std::shared_ptr<phone::PhColorPicker> GlobalSet::showColorPicker(int color)
{
    colPicker = platform::make<phone::PhColorPicker>();
    const auto picker = colPicker;
    // Its parts exist only once it is shown.
    picker->addToStage();

    platform::TextField& field = picker->textShow->textField().textField();
    field.setAutoSize(platform::AutoSize::Left);
    platform::TextFormat format;
    format.color = 0xFFFFFF;
    format.size = renewNum(22);
    field.setDefaultTextFormat(format);

    phone::ButtonGroud& row = *picker->btn;
    // Its two buttons, "btn0" and "btn1".
    renewBtnGroud(&row);
    row.setWidth(picker->width() - 50);
    row.setHeight(70);
    // Only the height is scaled, since the width already follows the picker's. This must precede
    // setY, which subtracts the final height: at factor 1.5 it is 105, not 70.
    renewSize(row, ToWid::No, ToHei::Yes);
    row.setY(picker->height() - row.height() - 20);
    row.setX((picker->width() - row.width()) / 2);

    picker->setCallRemove({this, [this] { colPicker.reset(); }});
    // Black is 0 and still gets preset; only -1 skips this.
    if (color != -1)
        picker->setColorStr(QString::number(color, 16));
    return picker;
}

std::shared_ptr<QxfFileData> GlobalSet::byteToFileData(const QByteArray& bytes, std::optional<QString> path)
{
    auto zip = platform::ZipArchive::fromBytes(bytes);
    if (!zip)
        return nullptr;
    // A path that was passed in is used as it stands, even an empty one; only an absent one falls
    // back to the open file, or to an empty path when none is open.
    if (!path) {
        const auto& open = GlobalFile::getInstance().currentFile();
        path = open ? open->path() : QString();
    }
    auto file = QxfFileData::create(*path);
    file->setZipFile(std::move(*zip));
    return file;
}

} // namespace app
