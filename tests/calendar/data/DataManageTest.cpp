/*
 * Checks the note store: loading a map of records, saving, adding and deleting notes, the events
 * each step sends, and the category list. A load builds the id pool and the day index from the
 * records. A save writes the wrapper's fields into its record, files the note again, steps the
 * counters in the head and announces the result on the event bus. The id counter is static in
 * XmlObj and the bus is shared, so the fixture resets the singletons and records the events of
 * interest in the order they arrive.
 */
#include "app/model/data/DefaultData.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SetData.h"
#include "calendar/data/SortData.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "platform/core/Date.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Value.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <vector>

using namespace calendar;
using platform::Date;
using platform::Value;

namespace {

class DataManageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataManage::resetForTests();
        Global::resetForTests();
        SetData::resetForTests();
        auto& bus = EventDispatch::getInstance();
        // The type is captured by value because the handlers run long after this temporary list is
        // gone.
        for (const QString& type : {ControlEvent::GRID_SHOW_END, CalendarDataEvent::RENEW_DATA,
                                    EditEvent::CHANGE_DATA, CalendarDataEvent::REFRESH, EditEvent::INPUT_DATA})
            m_heard.emplace_back(bus.on(type, [this, type](platform::Event&) { events.push_back(type); }));
    }
    void TearDown() override
    {
        // The handlers capture this fixture, so they are disconnected first; nothing sent during
        // or after the reset can reach it.
        m_heard.clear();
        DataManage::resetForTests();
    }

    // Builds a stored note. The texts count months from one, so "2014-3-9" is Date(2014, 2, 9).
    // Without an end, the start is used for both.
    static Value record(const QString& id, const QString& start, const QString& end = {})
    {
        Value r = Value::object();
        r.set(QStringLiteral("id"), id);
        r.set(QStringLiteral("i"), 1);
        r.set(QStringLiteral("t"), QStringLiteral("note ") + id);
        r.set(QStringLiteral("s"), start);
        r.set(QStringLiteral("e"), end.isEmpty() ? start : end);
        return r;
    }
    // A map with head index 5 and notes 3, 12 and 7.
    static Value sampleMap()
    {
        Value map = XmlObj::createXML(QStringLiteral("file"));
        // The head is a handle onto the object inside the map: what is set on it shows up in the
        // map without being put back.
        Value head = map.get(QStringLiteral("head"));
        head.set(QStringLiteral("index"), 5);
        head.set(QStringLiteral("useindex"), 40);
        // The ids are out of order and differ in length, so the tests can tell sorting by number
        // (12, 7, 3) from sorting as text (7, 3, 12). The highest is also above the head's index
        // of 5.
        for (const char* id : {"3", "12", "7"})
            map.set(QString::fromUtf8(id), record(QString::fromUtf8(id), QStringLiteral("2014-3-9-10-0"),
                                                   QStringLiteral("2014-3-9-11-0")));
        return map;
    }

    // Bound when the fixture is constructed, before SetUp resets the store, so the reset has to
    // keep the same instance.
    DataManage& model = DataManage::getInstance();
    QStringList events;

private:
    std::vector<platform::ScopedConnection> m_heard;
};

TEST_F(DataManageTest, LoadingBuildsTheIdPoolHighestFirst)
{
    model.setMainData(sampleMap());
    EXPECT_EQ(model.dataObj.idPool(), QStringList({"12", "7", "3"}));
    // The file's counter said 5 but note 12 exists, so loading raises it to 12. Otherwise new ids
    // would soon run into stored ones.
    EXPECT_EQ(XmlObj::index, 12u);
    EXPECT_EQ(model.useindex, 40u);
    // The head sits in the same map as the notes but is not counted as one.
    EXPECT_EQ(model.dataLen(), 3);
    EXPECT_EQ(model.dataObj.getList(Date(2014, 2, 9))->size(), 3);
    EXPECT_EQ(events, QStringList({EditEvent::INPUT_DATA}));

    auto added = std::make_shared<XmlObj>();
    // getIndex steps the counter and returns the new value: 12 becomes 13.
    added->id = QString::number(XmlObj::getIndex());
    added->status = XmlObj::ADD;
    added->startDate = Date(2014, 2, 10);
    model.changeData(added);
    EXPECT_EQ(added->id, QStringLiteral("13"));
    EXPECT_EQ(model.dataObj.idPool().first(), QStringLiteral("13"));
    // Saving copies the id counter into the head and steps useindex, here from 40 to 41, so a
    // reopened file continues from there.
    EXPECT_EQ(model.mainData().get(QStringLiteral("head")).get(QStringLiteral("index")), Value(13));
    EXPECT_EQ(model.mainData().get(QStringLiteral("head")).get(QStringLiteral("useindex")), Value(41));
}

TEST_F(DataManageTest, AnAbsentOrEmptyHeadedMapBecomesANewOne)
{
    model.setMainData(Value());
    EXPECT_TRUE(model.mainData().get(QStringLiteral("head")).isObject());
    Value blank = Value::object();
    // The head is an empty text instead of an object. The whole map is then replaced, so note 1 is
    // dropped too and the length is 0.
    blank.set(QStringLiteral("head"), QString());
    blank.set(QStringLiteral("1"), record(QStringLiteral("1"), QStringLiteral("2014-3-9")));
    model.setMainData(blank);
    EXPECT_EQ(model.dataLen(), 0);
}

// Each change sends its layout or redraw event first, then "changeData".
TEST_F(DataManageTest, ChangesSendTheirEventsInOrder)
{
    struct Case {
        const char* name;
        std::function<void(XmlObj&)> edit;
        DataManage::Refresh refresh;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"title only", [](XmlObj& n) { n.title = QStringLiteral("x"); }, DataManage::Refresh::Yes,
         {CalendarDataEvent::RENEW_DATA, EditEvent::CHANGE_DATA}},
        {"start by a minute", [](XmlObj& n) { n.startDate->setMinutes(1); }, DataManage::Refresh::Yes,
         {ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}},
        {"end moved", [](XmlObj& n) { n.endDate->setHours(12); }, DataManage::Refresh::Yes,
         {ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}},
        {"no refresh", [](XmlObj& n) { n.startDate->setMinutes(1); }, DataManage::Refresh::No,
         {EditEvent::CHANGE_DATA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh load, since the previous one changed the store. Loading
        // sends an event of its own, hence the clear after it.
        model.setMainData(sampleMap());
        events.clear();
        // A new wrapper around the stored record, not the one the index holds, so the edit leaves
        // the filed wrapper's dates as they were.
        auto n = std::make_shared<XmlObj>(model.mainData().get(QStringLiteral("7")));
        c.edit(*n);
        model.changeData(n, c.refresh);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(DataManageTest, AWeekNumberChangeRelaysTheGrid)
{
    Value map = XmlObj::createXML();
    // A start of "2014W5" files the note under week 5 of 2014 instead of under a day.
    map.set(QStringLiteral("1"), record(QStringLiteral("1"), QStringLiteral("2014W5"), QStringLiteral("2014-2-3")));
    model.setMainData(map);
    events.clear();
    auto n = model.dataObj.getList(Date(2014, 0, 1), XmlObj::WEEK_TAG, 5)->first();
    // For a week note, otherData holds the week number, so changing it moves the note from week 5
    // to week 6. The dates are untouched, yet the grid has to be laid out again.
    n->otherData = 6;
    model.changeData(n);
    EXPECT_EQ(events, QStringList({ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}));
    EXPECT_TRUE(model.dataObj.getList(Date(2014, 0, 1), XmlObj::WEEK_TAG, 5)->isEmpty());
    EXPECT_EQ(model.dataObj.getList(Date(2014, 0, 1), XmlObj::WEEK_TAG, 6)->size(), 1);
}

TEST_F(DataManageTest, AddsWithRefreshOffAndDeletesSendTheirEvents)
{
    model.setMainData(sampleMap());
    events.clear();
    auto added = std::make_shared<XmlObj>();
    added->status = XmlObj::ADD;
    added->id = QString::number(XmlObj::getIndex());
    added->startDate = Date(2014, 2, 10);
    // Turning refresh off drops the layout event only; listeners still learn that the data
    // changed.
    model.changeData(added, DataManage::Refresh::No);
    EXPECT_EQ(events, QStringList({EditEvent::CHANGE_DATA}));

    // Read after the add, whose save has already stepped the counters, so the comparison below
    // concerns the delete alone.
    const Value head = model.mainData().get(QStringLiteral("head"));
    events.clear();
    model.delData(added);
    // A delete announces the change first and the refresh second, the reverse of the order used by
    // a save.
    EXPECT_EQ(events, QStringList({EditEvent::CHANGE_DATA, CalendarDataEvent::REFRESH}));
    EXPECT_EQ(added->status, XmlObj::DEL);
    EXPECT_FALSE(model.mainData().has(added->id));
    EXPECT_EQ(model.dataLen(), 3);
    EXPECT_TRUE(model.dataObj.getList(Date(2014, 2, 10))->isEmpty());
    EXPECT_EQ(model.mainData().get(QStringLiteral("head")), head);

    // The map has no note 99, so the delete must leave the three stored notes and their count
    // alone.
    auto stranger = std::make_shared<XmlObj>(record(QStringLiteral("99"), QStringLiteral("2014-3-9")));
    model.delData(stranger, DataManage::Refresh::No);
    EXPECT_EQ(model.dataLen(), 3);
}

// An add never takes the place of a stored note, even when its id came from a counter that the
// file stored too low.
TEST_F(DataManageTest, AnAddNeverOverwritesAnotherNote)
{
    model.setMainData(sampleMap());
    // Below the highest stored id of 12, as a file with a stale counter would leave it. Ids drawn
    // from here would run into notes 3 and 7.
    XmlObj::index = 2;
    const Value seven = model.mainData().get(QStringLiteral("7"));
    auto added = std::make_shared<XmlObj>();
    added->status = XmlObj::ADD;
    added->id = QStringLiteral("7");
    added->startDate = Date(2014, 2, 10);
    model.changeData(added);
    // The new id is written to the caller's wrapper, so code that adds a note must read the id
    // after the save and not rely on the one it passed in.
    EXPECT_NE(added->id, QStringLiteral("7"));
    EXPECT_EQ(model.mainData().get(QStringLiteral("7")), seven);
    EXPECT_EQ(model.dataLen(), 4);
    EXPECT_EQ(model.dataObj.idPool().count(added->id), 1);

    // An add with an id above the counter raises the counter.
    auto high = std::make_shared<XmlObj>();
    high->status = XmlObj::ADD;
    high->id = QStringLiteral("50");
    model.changeData(high);
    EXPECT_EQ(XmlObj::index, 50u);
    EXPECT_EQ(XmlObj::getIndex(), 51u);
}

// The note bars rewrite the record through the filed wrapper before the save: the dates it was
// filed under still decide whether the bars are laid out again.
TEST_F(DataManageTest, ARecordRewrittenBeforeTheSaveIsJudgedByTheDatesItWasFiledUnder)
{
    struct Case {
        const char* name;
        std::function<void(XmlObj&)> edit;
        QStringList expected;
        // Three notes are loaded on 9 March. Moving one leaves 2 there and puts 1 on the 20th; the
        // other edits leave 3 and 0.
        int onTheNinth;
        int onTheTwentieth;
    };
    const std::vector<Case> cases = {
        {"moved to the 20th",
         [](XmlObj& n) {
             n.startDate = Date(2014, 2, 20, 10, 0);
             n.endDate = Date(2014, 2, 20, 11, 0);
         },
         {ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}, 2, 1},
        {"start a minute later", [](XmlObj& n) { n.startDate->setMinutes(1); },
         {ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}, 3, 0},
        {"title only", [](XmlObj& n) { n.title = QStringLiteral("x"); },
         {CalendarDataEvent::RENEW_DATA, EditEvent::CHANGE_DATA}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.setMainData(sampleMap());
        events.clear();
        // This is the wrapper the index itself holds, so the edit changes the filed object and not
        // a copy.
        auto n = model.dataObj.getList(Date(2014, 2, 9))->first();
        c.edit(*n);
        // Writes the new dates into the record ahead of the save. Record and wrapper then agree,
        // so comparing them would show no move; only the dates remembered from filing still tell.
        n->xmlList();
        model.changeData(n);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(model.dataObj.getList(Date(2014, 2, 9))->size(), c.onTheNinth);
        EXPECT_EQ(model.dataObj.getList(Date(2014, 2, 20))->size(), c.onTheTwentieth);
    }
}

// A note the map does not hold, saved as an edit, is stored as a new one: it is counted and listed
// at once, as a reopened file would list it.
TEST_F(DataManageTest, AnEditOfAnIdTheMapDoesNotHoldJoinsTheIdPool)
{
    model.setMainData(sampleMap());
    events.clear();
    auto stranger = std::make_shared<XmlObj>(record(QStringLiteral("40"), QStringLiteral("2014-3-10")));
    // Without the ADD status the save takes the edit path, which is the one under test here.
    ASSERT_NE(stranger->status, XmlObj::ADD);
    model.changeData(stranger);
    EXPECT_EQ(events, QStringList({ControlEvent::GRID_SHOW_END, EditEvent::CHANGE_DATA}));
    EXPECT_EQ(model.dataLen(), 4);
    EXPECT_EQ(model.dataObj.idPool().first(), QStringLiteral("40"));
    EXPECT_EQ(model.dataObj.getList(Date(2014, 2, 10))->size(), 1);
    // As with an add, an id above the counter raises it, here from 12 to 40, so that later ids do
    // not collide with it.
    EXPECT_EQ(XmlObj::index, 40u);

    // Saved again, it is held: the pool does not take it twice.
    stranger->title = QStringLiteral("again");
    model.changeData(stranger);
    EXPECT_EQ(model.dataLen(), 4);
    EXPECT_EQ(model.dataObj.idPool().count(QStringLiteral("40")), 1);
}

TEST_F(DataManageTest, HeadIsRewrittenAndRenewDataStoresTheRecord)
{
    model.setMainData(sampleMap());
    auto n = model.dataObj.getList(Date(2014, 2, 9))->first();
    n->title = QStringLiteral("renamed");
    model.changeData(n);
    const Value head = model.mainData().get(QStringLiteral("head"));
    EXPECT_EQ(head.get(QStringLiteral("useindex")), Value(41));
    EXPECT_EQ(head.get(QStringLiteral("fileid")).toString(), QStringLiteral("file"));
    // Packing the data does not count as another save: useindex stays at the 41 that changeData
    // wrote.
    model.packData();
    EXPECT_EQ(model.mainData().get(QStringLiteral("head")).get(QStringLiteral("useindex")), Value(41));
    EXPECT_EQ(model.mainData().get(n->id).get(QStringLiteral("t")).toString(), QStringLiteral("renamed"));
}

TEST_F(DataManageTest, IdsThatAreNotNumbersSortAfterTheNumbers)
{
    QStringList ids{"b", "3", "12", "a", "", "7", "x1", "100"};
    // Numbers come first, highest to lowest by value, so "100" precedes "12". The rest follow in
    // ascending text order, with the empty id ahead of "a".
    DataManage::sortIds(ids);
    EXPECT_EQ(ids, QStringList({"100", "12", "7", "3", "", "a", "b", "x1"}));
}

TEST_F(DataManageTest, CategoriesOfTheDefaultList)
{
    // With no category list loaded the lookup gives null, the same answer as for an id the list
    // lacks, so callers must test the result.
    EXPECT_FALSE(model.getSort(QStringLiteral("1")));
    model.setSortXML(app::DefaultData::sortMode());
    EXPECT_EQ(model.sortXMLText(),
              QStringLiteral("<xml cid=\"2\" sel=\"0\">\n"
                             "  <item id=\"0\" color=\"12468143\" title=\"工作\" icon=\"作\"/>\n"
                             "  <item id=\"1\" color=\"9123652\" title=\"生活\" icon=\"生\"/>\n"
                             "</xml>"));
    const auto life = model.getSort(QStringLiteral("1"));
    ASSERT_TRUE(life);
    EXPECT_EQ(life->title, QStringLiteral("生活"));
    EXPECT_EQ(life->tip, QStringLiteral("生"));
    EXPECT_EQ(life->color, 9123652);
    EXPECT_FALSE(model.getSort(QStringLiteral("5")));

    // A category with a blank icon falls back to the first character of its title as the tip.
    model.sortXML()->document_element().child("item").attribute("icon") = "";
    EXPECT_EQ(model.getSort(QStringLiteral("0"))->tip, QStringLiteral("工"));
}

TEST(CategoryList, NextIdsAreNeverDuplicated)
{
    auto doc = app::DefaultData::sortMode();
    pugi::xml_node list = doc->document_element();
    // nextID returns the stored cid and writes the following one back, so each call uses up an id
    // and changes the list.
    EXPECT_EQ(SortData::nextID(list), 2u);
    EXPECT_STREQ(list.attribute("cid").value(), "3");
    SortData added;
    added.id = 2;
    added.title = QStringLiteral("学习");
    added.color = 255;
    added.tip = QStringLiteral("学");
    // The item is appended and removed at once, leaving ids 0 and 1. The next id is still 3 and
    // not 2, because cid remembers ids that were handed out, so a deleted category's id is not
    // used again.
    list.append_copy(added.xmlList()->document_element());
    list.remove_child(list.last_child());
    EXPECT_EQ(SortData::nextID(list), 3u);

    // No stored next id, or one below the ids in the list: the id after the highest.
    struct Case { const char* text; quint32 expected; };
    // Without a cid, the highest id 0 gives 1. A cid of 1 is below the highest id 4, so the result
    // is 5. An empty list starts at 0. In each case cid ends up one above the id returned.
    for (const Case& c : std::vector<Case>{{"<xml><item id=\"0\"/></xml>", 1},
                                           {"<xml cid=\"1\"><item id=\"0\"/><item id=\"4\"/></xml>", 5},
                                           {"<xml/>", 0}}) {
        pugi::xml_document d;
        d.load_string(c.text);
        EXPECT_EQ(SortData::nextID(d.document_element()), c.expected) << c.text;
        EXPECT_EQ(QString::fromUtf8(d.document_element().attribute("cid").value()), QString::number(c.expected + 1));
    }
}

TEST(CategoryList, SortDataWritesIdTitleColorIcon)
{
    SortData data;
    data.id = 2;
    // The quote has to be escaped inside an attribute, so reading the title back checks both
    // directions.
    data.title = QStringLiteral("a\"b");
    data.color = 12468143;
    const auto doc = data.xmlList();
    const pugi::xml_node item = doc->document_element();
    std::vector<std::string> names;
    for (const auto& a : item.attributes())
        names.emplace_back(a.name());
    EXPECT_EQ(names, (std::vector<std::string>{"id", "title", "color", "icon"}));
    const SortData back(item);
    EXPECT_EQ(back.title, QStringLiteral("a\"b"));
    EXPECT_EQ(back.color, 12468143);
    // No tip was set, and reading the item leaves it empty: the fallback to the title's first
    // character belongs to getSort, not to SortData.
    EXPECT_EQ(back.tip, QString());
}

} // namespace
