/*
 * Puts note bars on a headless calendar stage and checks their title, category mark, colours, size
 * and reaction to the pointer. Data reaches a bar through the note object it is given, or later
 * through a renew event on the shared event bus, which the bar matches by note id. A bar's name
 * matters as much as its note: it decides whether the category is shown and which bars light up
 * together. What a bar sends out is read back from the bus or from the fixture's log. Months in
 * the dates count from zero, so month 9 is shown as 10.
 */
#include "calendar/graphics/NoteBar.h"

#include "calendar/calendar/CalendarStage.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/events/CalendarDataEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/events/ShowDateEvent.h"
#include "platform/core/Make.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vector>

using calendar::DataManage;
using calendar::NoteBar;
using calendar::XmlObj;
using platform::Date;

namespace {

// The text colour of the style "noteBarText".
constexpr quint32 kStyleText = 0xFFFFFF;

class NoteBarTest : public CalendarStage
{
protected:
    NoteBarTest()
    {
        // Two categories for the tests to point at: id 0 has a mark of its own, id 1 has an empty
        // one. The data manager is a singleton, so the list is set again for each test's new
        // fixture.
        auto list = std::make_shared<pugi::xml_document>();
        list->load_string(R"(<sort cid="2"><item id="0" title="工作" color="12468143" icon="作"/>)"
                          R"(<item id="1" title="生活" color="9123652" icon=""/></sort>)");
        DataManage::getInstance().setSortXML(list);
    }

    // The default colour is one of the dark ones in the colour table below, so such a bar has the
    // style's light text. A missing end date is allowed and has its own title case.
    static std::shared_ptr<XmlObj> note(const QString& id, const QString& title, const Date& start,
                                        std::optional<Date> end, quint32 color = 0x417A6B)
    {
        auto n = std::make_shared<XmlObj>();
        n->id = id;
        n->title = title;
        n->startDate = start;
        n->endDate = end;
        n->color = color;
        return n;
    }

    // A bar named before its note, as the layer makes them, on the stage.
    std::shared_ptr<NoteBar> bar(const QString& name, const std::shared_ptr<XmlObj>& n, double width = 120)
    {
        // The name is set before the note because the title depends on both: "n4" shows the
        // category mark and "n4_" does not. A null note gives a bare marker, whose title and date
        // the test sets by hand.
        auto b = platform::make<NoteBar>();
        b->setName(name);
        if (n)
            b->setXmlObj(n);
        stage().addChild(b);
        b->setWidth(width);
        return b;
    }

    // Uses value() so that a format without a colour fails the test instead of passing for black.
    static quint32 textColor(const NoteBar& b) { return b.titleText()->defaultTextFormat().color.value(); }
};

struct TitleCase
{
    const char* what;
    QString title;
    QString content;
    Date start;
    std::optional<Date> end;
    QString shown;
};

TEST_F(NoteBarTest, TitleFallsBackToContentThenDates)
{
    // The title is taken first, then the content, then the dates. Blanks and the words "undefined"
    // and "null" count as empty. With midnight at both ends the dates are shown, 10-1 to 10-3;
    // with a time of day the hours are shown without padding, so 9:05 reads 9:5. Without an end
    // the start day stands alone, and line breaks are dropped from a title rather than turned into
    // spaces.
    const TitleCase cases[] = {
        {"title", QStringLiteral("开会"), {}, Date(2024, 9, 1), Date(2024, 9, 3), QStringLiteral("开会")},
        {"blank title", QStringLiteral(" "), QStringLiteral("买菜"), Date(2024, 9, 1), Date(2024, 9, 1),
         QStringLiteral("买菜")},
        {"two blanks", QStringLiteral("  "), QStringLiteral("买菜"), Date(2024, 9, 1), Date(2024, 9, 1),
         QStringLiteral("买菜")},
        {"undefined", QStringLiteral("undefined"), QStringLiteral("买菜"), Date(2024, 9, 1), Date(2024, 9, 1),
         QStringLiteral("买菜")},
        {"all-day span", {}, QStringLiteral("null"), Date(2024, 9, 1), Date(2024, 9, 3),
         QStringLiteral("10-1到10-3")},
        {"timed", {}, {}, Date(2024, 9, 1, 9, 5), Date(2024, 9, 1, 10, 30), QStringLiteral("9:5到10:30")},
        {"no end", {}, {}, Date(2024, 9, 1, 9, 5), std::nullopt, QStringLiteral("10-1")},
        {"line breaks", QStringLiteral("第一行\n第二行\r第三"), {}, Date(2024, 9, 1), Date(2024, 9, 1),
         QStringLiteral("第一行第二行第三")},
    };
    for (const TitleCase& c : cases) {
        auto n = note(QStringLiteral("1"), c.title, c.start, c.end);
        // Set before the bar is made, since the bar gets its note inside bar().
        n->content = c.content;
        auto b = bar(QStringLiteral("n0_"), n);
        EXPECT_EQ(b->titleText()->text(), c.shown) << c.what;
    }
}

// The two long texts are treated differently: content of 600 characters is cut to 500, while the
// title keeps all 80 characters and its field is held to 55 on a bar 60 wide.
TEST_F(NoteBarTest, ContentIsCutAndALongTitleIsClippedNotShortened)
{
    auto n = note(QStringLiteral("1"), QString(80, u'长'), Date(2024, 9, 1), Date(2024, 9, 1));
    n->content = QString(600, u'x');
    auto b = bar(QStringLiteral("n0_"), n, 60);
    EXPECT_EQ(b->content().size(), 500);
    EXPECT_EQ(b->titleText()->text(), QString(80, u'长'));
    EXPECT_EQ(b->titleText()->width(), 55);
}

TEST_F(NoteBarTest, CategoryShowsAsMarkAndStripOnlyOnBarsWithoutUnderscore)
{
    auto n = note(QStringLiteral("1"), QStringLiteral("周会"), Date(2024, 9, 1), Date(2024, 9, 1));
    // Category 0 has its own mark, so the title becomes the mark, two spaces and the note's title.
    n->sortID = QStringLiteral("0");
    auto first = bar(QStringLiteral("n4"), n);
    EXPECT_EQ(first->titleText()->text(), QStringLiteral("作  周会"));
    ASSERT_TRUE(first->sortStrip());
    EXPECT_TRUE(first->sortStrip()->visible());
    // The strip takes 20 of the bar's width; a bar with an unknown category reports 0 below.
    EXPECT_EQ(first->sortWid(), 20);
    // The strip lies under the title, the gloss over it.
    EXPECT_LT(first->getChildIndex(*first->sortStrip()), first->getChildIndex(*first->titleText()));
    EXPECT_LT(first->getChildIndex(*first->titleText()), first->getChildIndex(*first->gloss()));

    // The same note under a name with an underscore: no mark in the title, and no strip object at
    // all rather than a hidden one.
    auto continuation = bar(QStringLiteral("n4_"), n);
    EXPECT_EQ(continuation->titleText()->text(), QStringLiteral("周会"));
    EXPECT_FALSE(continuation->sortStrip());

    // A category without a mark takes its title's first character.
    n->sortID = QStringLiteral("1");
    EXPECT_EQ(bar(QStringLiteral("n5"), n)->titleText()->text(), QStringLiteral("生  周会"));

    // An id missing from the category list must leave the title plain and take no width, not fail.
    n->sortID = QStringLiteral("9");
    auto stray = bar(QStringLiteral("n6"), n);
    EXPECT_EQ(stray->titleText()->text(), QStringLiteral("周会"));
    EXPECT_EQ(stray->sortWid(), 0);
}

struct ColourCase
{
    quint32 color;
    quint32 text;
    quint32 gloss;
};

// Follows perceived brightness, not the size of the colour number. Compared as plain numbers with
// 0xFED260, red 0xFF0000 would count as light and light green 0x80FF80 as dark, the reverse of
// what is expected here. With the usual weights 0.299, 0.587 and 0.114, pure green comes to about
// 150 and keeps light text, while sand comes to about 187 and gets black.
TEST_F(NoteBarTest, TextAndGlossFollowTheBarsLuminance)
{
    const ColourCase cases[] = {
        {0xFF0000, kStyleText, NoteBar::GLOSS},       // pure red stays light on dark
        {0x333333, kStyleText, NoteBar::GLOSS},
        {0x417A6B, kStyleText, NoteBar::GLOSS},
        {0x00FF00, kStyleText, NoteBar::GLOSS},       // pure green: luminance 150
        {0xFFFF00, 0x000000, NoteBar::LIGHT_GLOSS},   // yellow
        {0xD0B892, 0x000000, NoteBar::LIGHT_GLOSS},   // sand
        {0x80FF80, 0x000000, NoteBar::LIGHT_GLOSS},   // light green, far below 0xFED260
        {0xFFFFFF, 0x000000, NoteBar::LIGHT_GLOSS},
    };
    for (const ColourCase& c : cases) {
        auto b = bar(QStringLiteral("n0"), note(QStringLiteral("1"), QStringLiteral("色"), Date(2024, 9, 1),
                                                Date(2024, 9, 1), c.color));
        EXPECT_EQ(textColor(*b), c.text) << Qt::hex << c.color;
        // The gloss must begin with a gradient fill. get_if gives null for any other kind of
        // command or fill, so each step is asserted before it is dereferenced.
        const auto* begin = std::get_if<platform::gfx::BeginFill>(&b->gloss()->graphics().commands().front());
        ASSERT_TRUE(begin) << Qt::hex << c.color;
        const auto* gradient = std::get_if<platform::GradientFill>(&begin->fill);
        ASSERT_TRUE(gradient) << Qt::hex << c.color;
        EXPECT_EQ(gradient->colors.front(), c.gloss) << Qt::hex << c.color;
    }
}

TEST_F(NoteBarTest, RenewDataRestylesOnlyTheBarsOfThatNote)
{
    auto n = note(QStringLiteral("7"), QStringLiteral("旧"), Date(2024, 9, 1), Date(2024, 9, 1), 0x333333);
    auto b = bar(QStringLiteral("n0"), n);
    // A marker has no note, so neither renew event below may touch the title given to it by hand.
    auto marker = bar(QStringLiteral("n_91"), nullptr, 18);
    marker->setTitle(QStringLiteral(".."));

    auto other = note(QStringLiteral("8"), QStringLiteral("别的"), Date(2024, 9, 1), Date(2024, 9, 1), 0xFFFF00);
    // Note 8 is not on this bar, so its renewal must change nothing.
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::CalendarDataEvent(calendar::CalendarDataEvent::RENEW_DATA, other));
    EXPECT_EQ(b->titleText()->text(), QStringLiteral("旧"));
    EXPECT_EQ(marker->titleText()->text(), QStringLiteral(".."));

    // The editor made the note light with its dates kept: dark text at once.
    auto edited = note(QStringLiteral("7"), QStringLiteral("新"), Date(2024, 9, 1), Date(2024, 9, 1), 0xFFFF00);
    // The edited note is a different object with the same id 7, which shows that bars are matched
    // by id and not by pointer. Title, bar colour and text colour must all change within the
    // dispatch, with no frame in between.
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::CalendarDataEvent(calendar::CalendarDataEvent::RENEW_DATA, edited));
    EXPECT_EQ(b->titleText()->text(), QStringLiteral("新"));
    EXPECT_EQ(b->color(), 0xFFFF00u);
    EXPECT_EQ(textColor(*b), 0x000000u);
    EXPECT_EQ(marker->titleText()->text(), QStringLiteral(".."));

    // Off the stage the bar hears no more.
    stage().removeChild(*b);
    // Sends the old note again, whose title differs from the one on show. Had the bar still been
    // listening, its title would go back.
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::CalendarDataEvent(calendar::CalendarDataEvent::RENEW_DATA, n));
    EXPECT_EQ(b->titleText()->text(), QStringLiteral("新"));
}

TEST_F(NoteBarTest, WidthHasAFloorAndHeightComesFromTheStyle)
{
    std::vector<double> drawn;
    // Records the width at each drawing, so the list tells both how often the bar was drawn and at
    // what size.
    calendar::Global::getInstance().callNoteBar = [&](NoteBar& b) { drawn.push_back(b.width()); };
    auto b = platform::make<NoteBar>();
    EXPECT_EQ(b->height(), calendar::NoteBase::START_HEIGHT);
    // Asked for 10, the bar takes the floor of 20, even before it is on the stage.
    b->setWidth(10);
    EXPECT_EQ(b->width(), 20);
    b->setTitle(QStringLiteral("标题"));
    EXPECT_TRUE(drawn.empty()) << "nothing is drawn before the bar has its style";
    stage().addChild(b);
    EXPECT_EQ(b->height(), NoteBar::defaultHeight(NoteBar::Size::Normal));
    b->setWidth(64);
    // Two drawings: the first on joining the stage, with the floored width 20, the second for the
    // new width 64. The earlier width and title changes drew nothing.
    EXPECT_EQ(drawn, (std::vector<double>{20, 64}));
    EXPECT_GT(NoteBar::defaultHeight(NoteBar::Size::Big), NoteBar::defaultHeight(NoteBar::Size::Normal));
}

// Bars of one note are found by name with trailing underscores set aside: "n3", "n3_" and "n3__"
// belong together. "n31" starts with the same characters and even carries the same note, yet must
// not fade, so matching by prefix or by note object would fail here.
TEST_F(NoteBarTest, HoverFadesTheGlossOfEveryBarOfTheNoteOnly)
{
    auto n = note(QStringLiteral("3"), QStringLiteral("长假"), Date(2024, 9, 1), Date(2024, 9, 9));
    auto head = bar(QStringLiteral("n3"), n);
    auto next = bar(QStringLiteral("n3_"), n);
    auto last = bar(QStringLiteral("n3__"), n);
    auto stranger = bar(QStringLiteral("n31"), n);
    // The bars are set 40 apart so that the pointer at y 145 falls on the middle one, and the
    // other two can fade only through the group.
    for (auto [b, y] : {std::pair{head, 100.0}, {next, 140.0}, {last, 180.0}, {stranger, 220.0}})
        b->setY(y);
    frames(1);

    // Starts from an empty spot below and to the right of the bars, so the next move is a real
    // entry onto a bar.
    headless().move(150, 300);
    headless().move(30, 145);
    // Long enough for the fade to finish, which is why the alpha values can be compared exactly.
    advance(600);
    EXPECT_EQ(head->gloss()->alpha(), 0);
    EXPECT_EQ(next->gloss()->alpha(), 0);
    EXPECT_EQ(last->gloss()->alpha(), 0);
    EXPECT_EQ(stranger->gloss()->alpha(), 1);

    headless().move(150, 300);
    advance(600);
    EXPECT_EQ(head->gloss()->alpha(), 1);
    EXPECT_EQ(last->gloss()->alpha(), 1);
}

TEST_F(NoteBarTest, ALockedNoteHasNoHoverButStillOpens)
{
    auto n = note(QStringLiteral("5"), QStringLiteral("私事"), Date(2024, 9, 1), Date(2024, 9, 1));
    // Locked before the bar receives the note, since the bar is given it in the next line.
    n->lock = true;
    auto b = bar(QStringLiteral("n0"), n);
    b->setY(100);
    EXPECT_FALSE(b->buttonMode());
    std::shared_ptr<XmlObj> opened;
    const platform::ScopedConnection heard = calendar::EventDispatch::getInstance().on<calendar::NoteShowEvent>(
        calendar::NoteShowEvent::SHOW_NOTE, [&](calendar::NoteShowEvent& e) { opened = e.xmlData(); });
    headless().move(30, 105);
    advance(600);
    // The pointer has rested on the bar for as long as the fade takes in the hover test, so a
    // gloss still at 1 means that no fade was started.
    EXPECT_EQ(b->gloss()->alpha(), 1);
    tap(30, 105);
    // Compares pointers: the event must carry the very note the bar was given, not a copy.
    EXPECT_EQ(opened, n);
}

TEST_F(NoteBarTest, ATappedMarkerReportsItsDay)
{
    auto marker = bar(QStringLiteral("n_925"), nullptr, 18);
    marker->setTitle(QStringLiteral(".."));
    // Without a note the marker has no date of its own, so the day to report is set here. Month 9
    // comes back as 10 in the logged date.
    marker->setStartDate(Date(2024, 9, 25));
    marker->setY(100);
    EXPECT_TRUE(marker->buttonMode());
    tap(10, 105);
    EXPECT_TRUE(log.contains(QStringLiteral("selectedDate 2024-10-25"))) << log.join(u',').toStdString();
}

} // namespace
