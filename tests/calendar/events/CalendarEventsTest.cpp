/*
 * Checks the calendar's event classes and how they travel over an EventDispatch bus. An event
 * pairs a type text with a payload, which listeners read through the accessors of its class. The
 * tests pin the type texts and the argument defaults, then follow payloads through a dispatch to
 * see that listeners get the sender's own objects. The last test sends one event object twice,
 * where the second delivery has to be a copy that keeps both class and payload.
 */
#include "calendar/data/XmlObj.h"
#include "calendar/events/AdjunctEvent.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/ControlEvent.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/events/SelDateEvent.h"
#include "calendar/events/ShowDateEvent.h"
#include "calendar/events/ShowModeEvent.h"
#include "platform/core/Date.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Value.h"

#include <any>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace calendar;
using platform::Date;
using platform::Event;
using platform::Value;

namespace {

// Gives a test, or a single case of a loop, a bus of its own. It ends with its scope, so listeners
// of one case do not hear the events of the next.
class OwnBus : public EventDispatch
{
};

// The texts are written out by hand, so a constant that is renamed, swapped with another or given
// a different text shows up here.
TEST(CalendarEvents, TypeConstantsHoldTheirTexts)
{
    struct Case
    {
        // A reference, so the table looks at the constant itself and makes no copy of it.
        const QString& constant;
        const char* text;
    };
    const std::vector<Case> cases = {
        {EditEvent::CHANGE_DATA, "changeData"},
        {EditEvent::INPUT_DATA, "inputData"},
        {EditEvent::BACKUP, "backup"},
        {CalendarDataEvent::REFRESH, "refresh"},
        {CalendarDataEvent::RENEW_DATA, "renewData"},
        {CalendarDataEvent::LOAD_COMPLETE, "loadComplete"},
        {CalendarDataEvent::LOAD_SORT_COMPLETE, "loadSortComplete"},
        {CalendarDataEvent::LOAD_CLASS_COMPLETE, "loadClassComplete"},
        {CalendarDataEvent::LOAD_FLAG_COMPLETE, "loadFlagComplete"},
        {CalendarDataEvent::SAVE_DATA, "saveData"},
        {ControlEvent::GRID_SHOW_END, "gridShowEnd"},
        {ControlEvent::GRID_REFRESH, "gridRefresh"},
        {ControlEvent::MULTILINE, "multiline"},
        {ControlEvent::UNLINE, "unline"},
        {ControlEvent::SHOW_ALL, "showAll"},
        {ControlEvent::SHOW_LEFT_BOX, "showLeftBox"},
        {ControlEvent::SHOW_DATA_PICKER, "showDataPicker"},
        {ShowModeEvent::CHANGE_MODE, "changeMode"},
        {ShowModeEvent::REFRESH_MODE, "refreshMode"},
        {NoteShowEvent::SHOW_NOTE, "showNote"},
        {ShowDateEvent::SELECTED_DATE, "selectedDate"},
        {ShowDateEvent::SHOW_DATE, "showDate"},
        {SelDateEvent::SELECT_DATE, "selectDate"},
        {SelDateEvent::PREV_DATE, "prevDate"},
        {SelDateEvent::NEXT_DATE, "nextDate"},
        {SelDateEvent::SHOW_AREA, "showArea"},
        {AdjunctEvent::REFRESH_ITEM, "refreshItem"},
        {AdjunctEvent::SELECT_ITEM, "selectItem"},
        {AdjunctEvent::SHOW_BOX, "showBox"},
        {AdjunctEvent::HIDE_BOX, "hideBox"},
        {AdjunctEvent::PRINT_ITEM, "printItem"},
        {AdjunctEvent::DEL_ITEM, "delItem"},
        {AdjunctEvent::UPLOAD, "upload"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.constant, QString::fromLatin1(c.text));
}

// The defaults do not all point the same way: useAnimate is true when left out, while newNote and
// refreshDate are false. A range that was not given stays absent, so listeners can tell it from a
// real date.
TEST(CalendarEvents, OptionalArgumentsTakeTheirDefaults)
{
    const SelDateEvent bare(SelDateEvent::PREV_DATE);
    EXPECT_FALSE(bare.startDate().has_value());
    EXPECT_FALSE(bare.endDate().has_value());
    EXPECT_FALSE(bare.newNote());

    const SelDateEvent range(SelDateEvent::SELECT_DATE, Date(2024, 1, 3), Date(2024, 1, 5), true);
    EXPECT_EQ(range.startDate(), Date(2024, 1, 3));
    EXPECT_EQ(range.endDate(), Date(2024, 1, 5));
    EXPECT_TRUE(range.newNote());

    EXPECT_TRUE(ControlEvent(ControlEvent::GRID_SHOW_END).useAnimate());
    EXPECT_FALSE(ControlEvent(ControlEvent::GRID_SHOW_END, false).useAnimate());
    EXPECT_FALSE(ShowModeEvent(ShowModeEvent::CHANGE_MODE, 0).refreshDate());
    EXPECT_FALSE(EditEvent(EditEvent::BACKUP).data().has_value());
    // Pointers let both events be checked through the base class without copying them, which would
    // slice off the derived part.
    for (const Event* event : std::initializer_list<const Event*>{&bare, &range}) {
        EXPECT_FALSE(event->bubbles());
        EXPECT_FALSE(event->cancelable());
    }
}

TEST(CalendarEvents, PayloadsReachListenersAsTheSameObjects)
{
    // The bus is declared before the connections, so it is destroyed after them.
    OwnBus bus;
    auto note = std::make_shared<XmlObj>(Value::object());
    Value mainData = Value::object();

    std::vector<std::any> heard;
    // Keeps the std::any as received, so that its content can be compared once the dispatch is
    // over.
    const platform::ScopedConnection change =
        bus.on<EditEvent>(EditEvent::CHANGE_DATA, [&](EditEvent& e) { heard.push_back(e.data()); });
    const platform::ScopedConnection input = bus.on<EditEvent>(EditEvent::INPUT_DATA, [&](EditEvent& e) {
        // The cast yields a copy of the Value, yet the key set on it must appear in mainData,
        // because copies of an object Value refer to the same record. The cast has to name the
        // exact type stored: this event carries a Value, while CHANGE_DATA carries a shared_ptr to
        // an XmlObj, and a wrong type would throw.
        std::any_cast<Value>(e.data()).set(QStringLiteral("seen"), true);
    });

    bus.dispatchEvent(EditEvent(EditEvent::CHANGE_DATA, note));
    bus.dispatchEvent(EditEvent(EditEvent::INPUT_DATA, mainData));

    // One entry means the CHANGE_DATA listener did not hear INPUT_DATA. It also guards the access
    // to heard[0] below.
    ASSERT_EQ(heard.size(), 1u);
    // Comparing shared pointers compares addresses, so an equal but separate note would fail.
    EXPECT_EQ(std::any_cast<std::shared_ptr<XmlObj>>(heard[0]), note);
    EXPECT_TRUE(mainData.get(QStringLiteral("seen")).toBoolean());
}

// xmlList() hands out the record behind the wrapper and not a copy, so a title set through the
// event turns up in the caller's Value. An event made with a null note answers with a null Value
// instead of reaching through the pointer.
TEST(CalendarEvents, NoteShowEventListsTheWrappersOwnRecord)
{
    Value record = Value::object();
    record.set(QStringLiteral("i"), QStringLiteral("7"));
    const NoteShowEvent event(NoteShowEvent::SHOW_NOTE, std::make_shared<XmlObj>(record));

    event.xmlList().set(QStringLiteral("t"), QStringLiteral("标题"));
    EXPECT_EQ(record.get(QStringLiteral("t")).toString(), QStringLiteral("标题"));
    EXPECT_EQ(event.xmlList(), record);

    EXPECT_TRUE(NoteShowEvent(NoteShowEvent::SHOW_NOTE, nullptr).xmlList().isNull());
}

// The platform sends a copy when an event that went out once is sent again; the copy must keep the
// class and the payload, or a listener of that class would read a sliced event.
TEST(CalendarEvents, AResentEventArrivesAsACopyOfItsOwnClass)
{
    const auto note = std::make_shared<XmlObj>(Value::object());
    const Value items = Value::array();
    struct Case
    {
        const char* name;
        // Returns the base pointer, so that one loop can handle all the classes; the concrete type
        // is known just inside the lambda.
        std::function<std::unique_ptr<Event>()> make;
        // Tells whether an arrived event still has its own class and payload. The dynamic_cast
        // yields null for a sliced event, and the && then stops before the payload is read.
        std::function<bool(const Event&)> same;
    };
    const std::vector<Case> cases = {
        {"EditEvent", [&] { return std::make_unique<EditEvent>(EditEvent::CHANGE_DATA, note); },
         [&](const Event& e) {
             auto* edit = dynamic_cast<const EditEvent*>(&e);
             return edit && std::any_cast<std::shared_ptr<XmlObj>>(edit->data()) == note;
         }},
        {"CalendarDataEvent",
         [&] { return std::make_unique<CalendarDataEvent>(CalendarDataEvent::RENEW_DATA, note); },
         [&](const Event& e) {
             auto* data = dynamic_cast<const CalendarDataEvent*>(&e);
             return data && std::any_cast<std::shared_ptr<XmlObj>>(data->xml()) == note;
         }},
        {"ControlEvent", [] { return std::make_unique<ControlEvent>(ControlEvent::GRID_SHOW_END, false); },
         [](const Event& e) {
             // False is the opposite of the default, so a copy rebuilt without its argument would
             // be noticed. The mode and date-selection cases pass true for their last flag for the
             // same reason.
             auto* control = dynamic_cast<const ControlEvent*>(&e);
             return control && !control->useAnimate();
         }},
        {"ShowModeEvent",
         [] { return std::make_unique<ShowModeEvent>(ShowModeEvent::CHANGE_MODE, 3u, true); },
         [](const Event& e) {
             auto* mode = dynamic_cast<const ShowModeEvent*>(&e);
             return mode && mode->modeID() == 3u && mode->refreshDate();
         }},
        {"NoteShowEvent", [&] { return std::make_unique<NoteShowEvent>(NoteShowEvent::SHOW_NOTE, note); },
         [&](const Event& e) {
             // The copy must share the note with the original, since the pointers themselves are
             // compared.
             auto* show = dynamic_cast<const NoteShowEvent*>(&e);
             return show && show->xmlData() == note;
         }},
        {"ShowDateEvent",
         [] {
             return std::make_unique<ShowDateEvent>(ShowDateEvent::SELECTED_DATE,
                                                    QList<Date>{Date(2024, 0, 9)});
         },
         [](const Event& e) {
             auto* dates = dynamic_cast<const ShowDateEvent*>(&e);
             return dates && dates->selAry() == QList<Date>{Date(2024, 0, 9)};
         }},
        {"SelDateEvent",
         [] {
             return std::make_unique<SelDateEvent>(SelDateEvent::SELECT_DATE, Date(2024, 0, 9),
                                                   Date(2024, 0, 10), true);
         },
         [](const Event& e) {
             // Both ends and the flag are checked, because a copy could keep one of these optional
             // arguments and lose another.
             auto* sel = dynamic_cast<const SelDateEvent*>(&e);
             return sel && sel->startDate() == Date(2024, 0, 9) && sel->endDate() == Date(2024, 0, 10) &&
                    sel->newNote();
         }},
        {"AdjunctEvent", [&] { return std::make_unique<AdjunctEvent>(AdjunctEvent::REFRESH_ITEM, items); },
         [&](const Event& e) {
             auto* adjunct = dynamic_cast<const AdjunctEvent*>(&e);
             return adjunct && adjunct->itemList() == items;
         }},
    };
    for (const Case& c : cases) {
        OwnBus bus;
        const std::unique_ptr<Event> event = c.make();
        std::vector<bool> arrivals;
        // The listener takes the base Event, so a sliced copy would still arrive and be recorded
        // as false. An entry is true when the event is a different object from the one sent and
        // still passes the case's check.
        const platform::ScopedConnection listen =
            bus.on(event->type(), [&](Event& e) { arrivals.push_back(&e != event.get() && c.same(e)); });
        // The same object goes out twice on purpose. The first dispatch delivers the original,
        // whose address equals event.get(), giving false; the second delivers a copy, giving true.
        bus.dispatchEvent(*event);
        bus.dispatchEvent(*event);
        // Comparing the whole list also fixes the number of deliveries at two. The extra
        // parentheses keep the macro from splitting its arguments at the comma inside the braces.
        EXPECT_EQ(arrivals, (std::vector<bool>{false, true})) << c.name;
    }
}

} // namespace
