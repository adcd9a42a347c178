/*
 * Holds the calendar's shared settings in one instance, with small helpers built on them: a note
 * filter, makers of text fields and symbols, and a conversion between time of day and vertical
 * position. Several switches and the author record are only passed through to SetData, so a reset
 * has to cover both objects. The note filter takes its category and flag lists from DataManage,
 * while symbols come from the main skin library.
 */
#include "calendar/config/Global.h"

#include "_public/_net/FaceApp.h"
#include "_public/_net/FaceLibrary.h"
#include "_public/_net/Skin.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/data/XmlObj.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace calendar {

namespace {

// The symbols of the app's own content. Display objects here carry no symbol domain of their own:
// the app's symbols are those of the main skin library.
const platform::SymbolDomain* appDomain()
{
    const std::shared_ptr<pub::FaceLibrary>& library = pub::Skin::faceLibrary();
    return library ? library->loaderInfo().get() : nullptr;
}

} // namespace

Global& Global::getInstance()
{
    static Global instance;
    return instance;
}

void Global::resetForTests()
{
    // Assigning over the one instance keeps references from getInstance valid.
    getInstance() = Global();
    SetData::resetForTests();
}

bool Global::useRemind() const
{
    return SetData::getInstance().useRemind;
}

void Global::setUseRemind(bool on)
{
    SetData::getInstance().useRemind = on;
}

bool Global::usePW() const
{
    return SetData::getInstance().usePW;
}

void Global::setUsePW(bool on)
{
    SetData::getInstance().usePW = on;
}

bool Global::useRead() const
{
    return SetData::getInstance().useRead;
}

void Global::setUseRead(bool on)
{
    SetData::getInstance().useRead = on;
}

bool Global::useShare() const
{
    return SetData::getInstance().useShare;
}

void Global::setUseShare(bool on)
{
    SetData::getInstance().useShare = on;
}

const std::shared_ptr<app::UserData>& Global::userData() const
{
    return SetData::getInstance().userData;
}

void Global::setUserData(std::shared_ptr<app::UserData> record)
{
    SetData::getInstance().userData = std::move(record);
}

// Tests author, category and flag in turn. A shared note skips the author test, as does every note
// while callIsMyNote is unset. The note is not merely read: an unknown category is blanked in it
// before the category test is repeated.
bool Global::isShowNote(XmlObj& xmlObj) const
{
    if (callIsMyNote && !xmlObj.share && !callIsMyNote(xmlObj.author))
        return false;
    if (!isshowTypes(xmlObj.sortID)) {
        if (DataManage::getInstance().getSort(xmlObj.sortID))
            return false;
        // A category the list does not hold counts as none.
        xmlObj.sortID = QString();
        if (!isshowTypes(xmlObj.sortID))
            return false;
    }
    return isshowFlag(xmlObj.flag);
}

bool Global::isshowTypes(const QString& sortID) const
{
    if (!DataManage::getInstance().sortXML())
        return true;
    QString id = sortID;
    // With useNoSort on, a note without a category passes only if showTypes is unset or lists
    // "-1"; with it off, such a note passes regardless of showTypes.
    if (id.isEmpty()) {
        if (!useNoSort)
            return true;
        id = QStringLiteral("-1");
    }
    return !showTypes || showTypes->contains(id);
}

bool Global::isshowFlag(const QString& flag) const
{
    const DataManage::SortList& flags = DataManage::getInstance().flagXML();
    if (flag.isEmpty() || flag == QLatin1String("null") || !flags || !showTypes)
        return true;
    if (showTypes->contains(QStringLiteral("flag") + flag))
        return true;
    // A flag missing from showTypes hides the note unless the flag's own list entry carries
    // control="false".
    const pugi::xml_node item = DataManage::item(flags, flag);
    return item && QLatin1String(item.attribute("control").value()) == QLatin1String("false");
}

void Global::setUseDataList(bool on)
{
    _useDataList = on;
    if (on) {
        showModeList << QStringLiteral("详细");
        showModeTip << QStringLiteral("详细事件");
    }
}

std::shared_ptr<platform::TextField> Global::createText(bool removeAll, double wid) const
{
    // The platform has no tab order and no wheel input on fields: those settings hold as made.
    auto field = platform::make<platform::TextField>();
    field->setSelectable(false);
    if (wid == 0) {
        field->setAutoSize(platform::AutoSize::Left);
    } else {
        field->setWidth(wid);
        field->setHeight(20);
    }
    if (removeAll)
        field->setMouseEnabled(false);
    return field;
}

platform::Date Global::yToDate(double y) const
{
    // For y = 33 the hour is 0 and 33 / 50 * 60 = 39.6 is cut to minute 39, which dateToY turns
    // back into 32.5; a round trip can thus return a slightly smaller y.
    const double hour = std::floor(y / 50);
    platform::Date date;
    date.setHours(hour);
    date.setMinutes(std::trunc((y - hour * 50) / 50 * 60));
    return date;
}

double Global::dateToY(const platform::Date& date) const
{
    // The factor 25 / 30 is 50 units spread over 60 minutes: 1:30 gives 50 + 25 = 75.
    return date.hours() * 50 + date.minutes() * 25.0 / 30;
}

std::shared_ptr<platform::TextField> Global::textMode()
{
    const auto canvas = leftCanvas();
    if (!canvas || !canvas->stage())
        return platform::make<platform::TextField>();
    if (auto made = m_textMode.lock())
        return made;
    std::shared_ptr<platform::TextField> field;
    if (const auto mode = pub::FaceApp::createMc(QStringLiteral("TxtMode"), appDomain()))
        field = std::dynamic_pointer_cast<platform::TextField>(mode->getChildByName(QStringLiteral("txt")));
    if (!field)
        field = platform::make<platform::TextField>();
    // Only a weak reference is kept, so the caller has to hold the returned field; once nobody
    // does, the next call makes another.
    m_textMode = field;
    return field;
}

std::shared_ptr<platform::Container> Global::getMc(const QString& name) const
{
    return leftCanvas() ? pub::FaceApp::createMc(name, appDomain()) : nullptr;
}

} // namespace calendar
