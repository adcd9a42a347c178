#pragma once

#include "calendar/data/DataObject.h"
#include "calendar/data/HeadVo.h"
#include "calendar/data/SortObj.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <pugixml.hpp>

namespace calendar {

class CalendarDataEvent;
class XmlObj;

// The note model of the open file: the main data map, the category list, the head copy, the edit
// counter and the day index. Every change of a note is announced on the event bus.
class DataManage : public platform::EventDispatcher
{
public:
    enum class Refresh { No, Yes };
    enum class Coercion { No, Yes };
    using SortList = std::shared_ptr<pugi::xml_document>;

    static DataManage& getInstance();
    // An empty model, as at start.
    static void resetForTests();

    const platform::Value& mainData() const { return _mainData; }
    // Loads a file's notes: head copy, counters and day index are rebuilt.
    void setMainData(const platform::Value& map);

    const SortList& sortXML() const { return _sortXML; }
    void setSortXML(SortList list);
    // The category list as stored: no declaration, each child on its own line indented by two spaces.
    QString sortXMLText() const;
    static QString sortXMLText(const pugi::xml_document& list);

    void changeData(const std::shared_ptr<XmlObj>& xmlObj, Refresh refresh = Refresh::Yes,
                    Coercion coercion = Coercion::No);
    void delData(const std::shared_ptr<XmlObj>& xmlObj, Refresh refresh = Refresh::Yes);
    static bool isItemData(const platform::Value& entry);
    // The category of an id; none without a list or without a match.
    std::optional<SortObj> getSort(const QString& id) const;
    // The list's first item whose attribute id is the id; null without a list or without a match.
    static pugi::xml_node item(const SortList& list, const QString& id);
    // Rewrites the map's head from the head copy.
    void packData();
    // A new empty map; nothing else changes.
    void clearData();
    // Raises the edit counter and returns it.
    quint32 getUseindex() { return ++useindex; }
    int dataLen() const { return int(dataObj.idPool().size()); }

    // Numerically, highest first; ids that are not numbers after them, by their text.
    static void sortIds(QStringList& ids);

    HeadVo headData;
    quint32 useindex = 0;
    DataObject dataObj;
    // Note bars whose id occurs in it blink; nothing fills it.
    QStringList winkData;

    // The flag list: nothing loads one, so the note filter finds none.
    const SortList& flagXML() const { return _flagXML; }
    // Stores the list and sends "loadFlagComplete" on the model's own dispatcher.
    void setFlagXML(SortList list);

private:
    DataManage();
    // A note new to the map: at the front of the id pool, and the id counter raised to its id.
    void joinPool(const QString& id);
    void onRenewData(CalendarDataEvent& event);

    platform::Value _mainData;
    SortList _sortXML;
    SortList _flagXML;
};

} // namespace calendar
