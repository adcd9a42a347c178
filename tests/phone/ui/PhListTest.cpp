/*
 * Drives a PhList of simple coloured rows with presses, swipes and scripts, and checks how records
 * become rows, which row a tap reads and where the content comes to rest. The Row class takes its
 * height from its record, so each test chooses the layout through its data. The fixture logs the
 * index of each clicked row, while the content's y tells how far the list has scrolled. After a
 * release the list may still glide, so tests wait with rest() before they read a resting position.
 */
#include "phone/ui/PhList.h"

#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Clock.h"
#include "platform/core/Make.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/RunScript.h"

#include <gtest/gtest.h>
#include <vector>

using phone::IListItem;
using phone::PhList;
using phone::PhScrollBar;
using platform::Container;
using platform::Event;
using platform::Value;

namespace {

constexpr double kListY = 100;
constexpr double kViewWidth = 480;
constexpr double kViewHeight = 600;
constexpr double kRowHeight = 100;
// Rows without a height of their own, XML records among them.
constexpr double kPlainHeight = 50;

// A row as tall as its record's "h" says, as wide as the list makes it.
class Row : public Container, public IListItem
{
public:
    platform::DisplayObject& displayObject() override { return *this; }
    const Value& data() const override { return m_data; }
    void setData(const Value& value) override
    {
        // The height is settled before drawing, and a record without a numeric "h" falls back to
        // the plain height, which is how the XML rows come to be 50 tall.
        m_data = value;
        const Value& h = value.get(QStringLiteral("h"));
        m_height = h.isNumber() ? h.toNumber() : kPlainHeight;
        draw();
    }
    int index() const override { return m_index; }
    void setIndex(int value) override { m_index = value; }
    double width() const override { return m_width; }
    void setWidth(double value) override
    {
        m_width = value;
        draw();
    }
    double height() const override { return m_height; }

private:
    // The colour follows the index held at this moment, as setIndex does not redraw by itself.
    void draw()
    {
        graphics().clear();
        graphics().beginFill(m_index % 2 ? 0xF7F5F0 : 0xFFFFFF);
        graphics().drawRect(0, 0, m_width, m_height);
        graphics().endFill();
    }

    Value m_data;
    int m_index = 0;
    double m_width = 10;
    double m_height = kPlainHeight;
};

Value rowRecord(double height)
{
    Value made = Value::object();
    made.set(QStringLiteral("h"), height);
    return made;
}

Value rowRecords(int count, double height = kRowHeight)
{
    Value made = Value::array();
    for (int i = 0; i < count; ++i)
        made.push(rowRecord(height));
    return made;
}

// stage > list at (0, 100): a 480 x 600 view.
class PhListTest : public HeadlessStageFixture
{
protected:
    // The list can be used here because the member initialisers below run before this body.
    PhListTest()
    {
        list->setY(kListY);
        stage().addChild(list);
        clicking = list->on<platform::MouseEvent>(Event::CLICK, [this](platform::MouseEvent& e) {
            // The target is cast across to the row interface. A click on something else is logged
            // as -1, so a stray click shows up in the comparisons.
            const auto* row = dynamic_cast<IListItem*>(e.target());
            clicked.push_back(row ? row->index() : -1);
        });
    }
    ~PhListTest() override { resetApp(); }

    std::vector<std::shared_ptr<Row>> rows() const
    {
        std::vector<std::shared_ptr<Row>> found;
        // A child of another class would give a null entry, which the first test asserts against.
        for (const auto& child : content().children())
            found.push_back(std::dynamic_pointer_cast<Row>(child));
        return found;
    }
    // The container that holds the rows is the list's first child; its y is the scroll offset,
    // zero or negative at rest.
    Container& content() const { return *std::dynamic_pointer_cast<Container>(list->getChildAt(0)); }
    // Waits 100 ms past the settle time, so a glide or spring back has ended.
    void rest() { advance(1000 * PhScrollBar::kSettleTime + 100); }

    // The component style sheet is not loaded: the scroller says so and draws its default bar.
    platform::TraceCapture quiet;
    // Declared after the trace capture, so that what is traced while the list is made gets caught.
    std::shared_ptr<PhList> list =
        platform::make<PhList>(phone::listItemClass<Row>(), kViewWidth, kViewHeight);
    std::vector<int> clicked;
    // Declared last and so destroyed first: the handler is disconnected before the log and the
    // list it uses go away.
    platform::ScopedConnection clicking;
};

TEST_F(PhListTest, EachRecordBecomesARowStackedTopDown)
{
    struct Case
    {
        const char* name;
        Value data;
        std::vector<double> ys;
        // Of the XML records.
        QStringList texts;
    };
    Value three = Value::array();
    three.push(rowRecord(60));
    // 60 + 40.7 = 100.7, yet the third row is expected at 100: a row starts on a whole pixel, with
    // the fraction dropped.
    three.push(rowRecord(40.7));
    three.push(rowRecord(80));
    const std::vector<Case> cases = {
        {"three records, one of a fractional height", three, {0, 60, 100}, {}},
        {"an XML node: its child elements, nothing else",
         Value::xml(QStringLiteral("<list>text<a n=\"1\"/><!-- note --><b/><c><d/></c></list>")),
         {0, 50, 100},
         {"<a n=\"1\"/>", "<b/>", "<c><d/></c>"}},
        {"a document: its top elements",
         Value::xml(QStringLiteral("<a/><b/>"), Value::XmlForm::Document),
         {0, 50},
         {"<a/>", "<b/>"}},
        {"an XML node without child elements", Value::xml(QStringLiteral("<list>only text</list>")), {}, {}},
        {"an empty XML value", Value::xml(QString()), {}, {}},
        {"XML that does not parse", Value::xml(QStringLiteral("<list><a></list>")), {}, {}},
        {"an empty array", Value::array(), {}, {}},
        {"null", Value::null(), {}, {}},
        {"a number", Value(3), {}, {}},
    };
    // The cases share one list, so each of them also has to clear away the rows of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setData(c.data);
        EXPECT_EQ(list->data(), c.data);
        const auto made = rows();
        ASSERT_EQ(made.size(), c.ys.size());
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_TRUE(made[i]);
            EXPECT_EQ(made[i]->index(), int(i));
            EXPECT_EQ(made[i]->y(), c.ys[i]);
            EXPECT_EQ(made[i]->width(), kViewWidth);
            if (c.data.isArray()) {
                EXPECT_EQ(made[i]->data(), c.data.at(qsizetype(i))) << "the very record";
            } else {
                EXPECT_TRUE(made[i]->data().isXml());
                EXPECT_EQ(made[i]->data().stringValue(), c.texts.at(qsizetype(i)));
            }
        }
        // Nothing was selected, so the selection reads as the first row's record, or null when
        // there are no rows.
        EXPECT_EQ(list->selData(), made.empty() ? Value::null() : made.front()->data());
    }
}

TEST_F(PhListTest, NewDataMakesNewRowsWhereTheContentStands)
{
    list->setData(rowRecords(20));
    // Keeps the old rows alive, so that their parent and stage can be checked after the list has
    // let them go.
    const auto before = rows();
    headless().swipe(QPointF(240, 600), QPointF(240, 300), 100);
    rest();
    const double scrolled = content().y();
    ASSERT_LT(scrolled, -300);

    // Three rows of 70 make 210 px, less than the scroll offset of over 300, so the new content
    // stands wholly above the view and still must not move.
    const Value fresh = rowRecords(3, 70);
    list->setData(fresh);
    const auto after = rows();
    ASSERT_EQ(after.size(), 3u);
    for (const auto& old : before) {
        EXPECT_EQ(old->parent(), nullptr);
        EXPECT_EQ(old->stage(), nullptr);
    }
    EXPECT_EQ(after[2]->y(), 140);
    EXPECT_EQ(after[2]->data(), fresh.at(2));
    EXPECT_EQ(content().y(), scrolled) << "not scrolled back";
    rest();
    EXPECT_EQ(content().y(), scrolled) << "nor glides back before the next touch";

    // A new size reaches the view and its mask, not the rows already made.
    list->setWidth(300);
    list->setHeight(400);
    EXPECT_EQ(list->width(), 300);
    EXPECT_EQ(list->scrollBar->width(), 300);
    EXPECT_EQ(list->scrollBar->maskShape()->getRect(&stage()), QRectF(0, kListY, 300, 400));
    EXPECT_EQ(after[0]->width(), kViewWidth);

    list->setData(Value::null());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(list->selData(), Value::null());
}

TEST_F(PhListTest, TheListIsMaskedToItsViewAndMadeAtTheScreenSize)
{
    EXPECT_EQ(content().mask(), list->scrollBar->maskShape());
    EXPECT_EQ(list->scrollBar->maskShape()->parent(), list.get());
    EXPECT_EQ(list->scrollBar->maskShape()->getRect(&stage()), QRectF(0, kListY, kViewWidth, kViewHeight));
    EXPECT_TRUE(list->scrollBar->smallScrollEnabled);

    phone::PhoneInfo::getInstance().scrWidth = 400;
    phone::PhoneInfo::getInstance().scrHeight = 700;
    // Without a size of its own the list takes the one that PhoneInfo holds when it is made, hence
    // the two writes before it.
    const auto screenSized = platform::make<PhList>(phone::listItemClass<Row>());
    EXPECT_EQ(screenSized->width(), 400);
    EXPECT_EQ(screenSized->height(), 700);
    EXPECT_EQ(screenSized->scrollBar->height(), 700);
}

// 20 rows of 100 at y 100 of the stage: row k shows from 100 + 100k. A drag starts at the first move,
// one pixel from the press, and the content follows it from there.
TEST_F(PhListTest, TapsReadTheRowUnderTheFingerAndDragsNeverTap)
{
    struct Case
    {
        const char* name;
        double start;
        double from;
        double to;
        double hold; // ms the finger rests before it leaves
        std::vector<int> clicked;
        double rest;
    };
    // The end rests 50 px inside the view: at 600 - 2000 - 50.
    const std::vector<Case> cases = {
        {"a tap", 0, 150, 150, 0, {0}, 0},
        {"a tap lower down", 0, 480, 480, 0, {3}, 0},
        {"a wobble of 10 px", 0, 480, 469, 200, {3}, -10},
        {"a drag of 11 px", 0, 480, 468, 200, {}, -11},
        {"a slow drag up", 0, 600, 300, 200, {}, -299},
        {"a flick up", 0, 600, 300, 0, {}, -699},
        {"a flick down from the start", 0, 300, 600, 0, {}, 0},
        {"a flick up that would glide past the end", -800, 690, 110, 0, {}, -1450},
        {"a tap below the view", 0, 750, 750, 0, {}, 0},
    };
    list->setData(rowRecords(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        // Places the content directly, so that a case does not depend on where the last one came
        // to rest.
        content().setY(c.start);
        headless().press(240, c.from);
        if (c.to != c.from) {
            // This pixel, in the direction of travel, only starts the drag. The content therefore
            // moves one pixel less than the finger: from 600 to 300 it moves 299.
            headless().move(240, c.from + (c.to < c.from ? -1 : 1));
            advance(10);
            headless().move(240, c.to);
        }
        // The wait falls between the last move and the release, and 200 ms is long enough to leave
        // no glide.
        advance(c.hold);
        headless().release(240, c.to);
        rest();
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_EQ(content().y(), c.rest);
    }

    // Scrolled, a tap reads the row that moved under the finger.
    clicked.clear();
    content().setY(-730);
    // The tap is 150 - 100 = 50 px into the view; with 730 px scrolled away that is 780 px into
    // the content, row 7.
    tap(240, 150);
    EXPECT_EQ(clicked, (std::vector<int>{7}));
}

TEST_F(PhListTest, ADragRepaintsOnlyTheViewAndASettledListAsksForNoFrame)
{
    list->setData(rowRecords(200));
    // Fills the 100 px above the list. Rows scroll up behind that strip, and no pixel of it beyond
    // the view's margin may be painted again.
    const auto header = stage().addChild(platform::make<Container>());
    header->graphics().beginFill(0x417A6B);
    header->graphics().drawRect(0, 0, kViewWidth, kListY);
    header->graphics().endFill();
    platform::Renderer renderer;
    // The first render paints the whole stage, so that the regions returned later hold just the
    // changes.
    renderer.render(stage());
    // The view, and the pixel around it that smoothing reaches.
    const QRegion view(QRect(-1, int(kListY) - 1, int(kViewWidth) + 2, int(kViewHeight) + 2));
    // Moves time on by a sixtieth of a second, runs one frame and returns the region it repainted.
    const auto frame = [&] {
        platform::Clock::advance(1000.0 / 60);
        stage().frame();
        return renderer.render(stage());
    };

    headless().press(240, 500);
    headless().move(240, 499);
    for (int i = 1; i <= 12; ++i) {
        headless().move(240, 499 - 20 * i);
        const QRegion area = frame();
        EXPECT_FALSE(area.isEmpty()) << i;
        // What is left after taking the view away was painted outside it, so it has to be empty.
        EXPECT_TRUE((area - view).isEmpty()) << i;
    }
    EXPECT_TRUE(frame().isEmpty()) << "the finger held still";
    headless().release(240, 259);
    int frames = 0;
    // A tween may still be running when no frame is asked for, so both are watched. The limit of
    // 60 frames, one second, ends the test if the list never settles.
    while (stage().needsFrame() || platform::Tween::active()) {
        ASSERT_LT(++frames, 60) << "settled within the settle time";
        EXPECT_TRUE((frame() - view).isEmpty());
    }
    EXPECT_LT(content().y(), -240) << "it glided on";
    EXPECT_FALSE(stage().needsFrame());
    EXPECT_TRUE(frame().isEmpty());
}

TEST_F(PhListTest, ScriptedSwipesAndLongPressesReachTheirRows)
{
    struct Case
    {
        const char* script;
        double y;
        std::vector<int> clicked;
    };
    // Cases follow one another on one list of 20 rows. A swipe's first move starts the drag, and
    // its release carries the full inertia.
    const std::vector<Case> cases = {
        {"longpress 240 350 1200\n", 0, {2}},
        {"swipe 240 600 240 300 100\nadvance 700\n", -670, {}},
        {"longpress 240 350 1200\n", -670, {9}},
        {"swipe 240 200 240 500 300\nadvance 700\n", 0, {}},
        {"swipe 240 690 240 110 50\nadvance 100\nswipe 240 690 240 110 50\nadvance 700\n", -1450, {}},
        {"tap 240 640\n", -1450, {19}},
    };
    list->setData(rowRecords(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        clicked.clear();
        const auto error = runScript(headless(), QString::fromUtf8(c.script));
        // A script that fails to run stops the test with its line and message, before stale
        // positions are compared.
        ASSERT_FALSE(error) << error->line << ": " << error->message.toStdString();
        EXPECT_EQ(content().y(), c.y);
        EXPECT_EQ(clicked, c.clicked);
    }
}

} // namespace
