#include "app/data/GlobalSet.h"

#include "app/AppContext.h"
#include "app/IAskUser.h"
#include "app/data/GlobalFile.h"
#include "app/data/QxfFileData.h"
#include "component/universal/button/BtnAdjustable.h"
#include "platform/codec/ZipArchive.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace app {

GlobalSet& GlobalSet::getInstance()
{
    return AppContext::instance().get<GlobalSet>();
}

void GlobalSet::setScale(unsigned scrWidth)
{
    sizeScale = scrWidth / DESIGN_WIDTH;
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
    return IAskUser::current().showColorPicker(color);
}

std::shared_ptr<QxfFileData> GlobalSet::byteToFileData(const QByteArray& bytes, std::optional<QString> path)
{
    auto zip = platform::ZipArchive::fromBytes(bytes);
    if (!zip)
        return nullptr;
    if (!path) {
        const auto& open = GlobalFile::getInstance().currentFile();
        path = open ? open->path() : QString();
    }
    auto file = QxfFileData::create(*path);
    file->setZipFile(std::move(*zip));
    return file;
}

} // namespace app
