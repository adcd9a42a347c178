// List mode on fake web views: the batches the list page gets, the rows it may open, the search and
// the freeze that keeps the native page out of the way of whatever shows above it.

#include "app/view/component/LoadedTip.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/part/listMode/ListModeFixture.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "calendar/events/SelDateEvent.h"
#include "phone/event/PhWinEvent.h"
#include "platform/codec/Json.h"
#include "platform/core/ScopedConnection.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Keyboard.h"
#include "platform/display/StateButton.h"
#include "support/FakeWebViews.h"
#include "webBridge/WebBridgeFixture.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"

#include <QJSEngine>
#include <functional>
#include <gtest/gtest.h>

using app::GlobalSet;
using app::ListModeWin;
using calendar::DataManage;
using platform::Event;
using platform::Value;
using webBridge::WebStageView;

namespace {

// The page's own report that it is ready. Until it arrives, list mode sends nothing to the page,
// so the tests that need batches must deliver it after the load has completed.
const QString readyMessage = QStringLiteral(R"({"method":"___onDeviceReady","arguments":[]})");

// One page function call as the page gets it.
struct PageCall
{
    QString method;
    // The first argument of the call, an object whose "arr" holds the rows and whose "pageId" is 0
    // or 1.
    Value batch;

    qsizetype rows() const { return batch.get(QStringLiteral("arr")).length(); }
    int pageId() const { return batch.get(QStringLiteral("pageId")).toInt32(); }
    Value row(qsizetype i) const { return batch.get(QStringLiteral("arr")).at(i); }
    // A uid is the row's position in the list as it stands, counted from 0, and not the id of the
    // note. With notes 1 to 3 the highest id comes first, so uid 0 is note 3 and uid 2 is note 1.
    QList<int> uids() const
    {
        QList<int> uids;
        for (qsizetype i = 0; i < rows(); ++i)
            uids.append(row(i).get(QStringLiteral("uid")).toInt32());
        return uids;
    }
    QString content(qsizetype i) const { return row(i).get(QStringLiteral("content")).toString(); }
};

class ListModeWinTest : public ListModeFixture
{
protected:
    // Looks the fake up through the present list on each use, so a list must have been made. After
    // another makeList it answers with the new list's page, and m_seen has to go back to 0 with
    // it.
    platform::FakeWebView& page()
    {
        return FakeWebViews::of(list->webListPanel()->webList()->view()->view());
    }

    // List mode made over the notes, its page loaded and ready; the notes it opens are collected.
    void open()
    {
        // Listens before the list exists, so that no opened note is missed. The order below
        // matters too: the page is made with the list, then completes its load, and then reports
        // ready, which releases the first batch.
        m_opening =
            calendar::EventDispatch::getInstance().on(calendar::NoteShowEvent::SHOW_NOTE, [this](Event& e) {
                opened.push_back(static_cast<calendar::NoteShowEvent&>(e).xmlData());
            });
        makeList();
        page().simulateComplete();
        page().simulateLocationChange(WebBridgeFixture::pageMessage(readyMessage));
    }

    // The page functions called since the last look, decoded as the page script reads them.
    std::vector<PageCall> calls()
    {
        // m_seen marks how far the page's scripts have been read, so each look takes only what was
        // added since the last one. Tests also call this and drop the result, to leave out calls
        // they are not interested in.
        std::vector<PageCall> decoded;
        const QStringList& scripts = page().scripts();
        const QString prefix = QStringLiteral("Pontivel.doCall(");
        for (; m_seen < scripts.size(); ++m_seen) {
            const QString& script = scripts.at(m_seen);
            // Other scripts are passed over but still counted as seen.
            if (!script.startsWith(prefix))
                continue;
            // The argument is a JavaScript string literal that holds JSON, so it is decoded twice:
            // the engine evaluates the literal and resolves its escapes, then the JSON parser
            // reads the text. The cut ends at the last parenthesis, because the texts inside may
            // contain some themselves.
            QJSEngine engine;
            const QString literal =
                engine.evaluate(script.mid(prefix.size(), script.lastIndexOf(u')') - prefix.size()))
                    .toString();
            // Text that is not valid JSON becomes an empty value, which shows up as a call with an
            // empty method name and no rows.
            const Value message = platform::Json::parse(literal.toUtf8()).value_or(Value());
            decoded.push_back({message.get(QStringLiteral("method")).toString(),
                               message.get(QStringLiteral("arguments")).at(0)});
        }
        return decoded;
    }
    // The one call since the last look.
    PageCall onlyCall()
    {
        // This uses up the calls as well. A wrong count is recorded as a failure without ending
        // the test, and the empty PageCall keeps the caller from reading the front of an empty
        // vector.
        const std::vector<PageCall> made = calls();
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? PageCall{} : made.front();
    }

    // The page calls "CalledApp" with the text; the view reports it 100 ms later.
    void pageCalls(const QString& text, bool wait = true)
    {
        // The text goes into the JSON as it is, so it must hold no quotes or backslashes. Callers
        // pass either a row position such as "1" or the request for the next batch.
        page().simulateLocationChange(WebBridgeFixture::pageMessage(
            QStringLiteral(R"({"method":"CalledApp","arguments":["%1"]})").arg(text)));
        // Without the wait the call stays pending, which lets a test change the list before the
        // call is reported.
        if (wait)
            advance(100);
    }

    // shown, hidden or frozen, as the user sees list mode.
    QString look()
    {
        // One frame runs first so that changes due on the next frame are in place. The answer then
        // combines three facts: whether the list is visible, whether the native page is shown, and
        // whether a bitmap other than the view itself stands among the children.
        frames(1);
        const auto& web = *list->webListPanel()->webList();
        bool snapshot = false;
        for (const auto& child : web.children())
            snapshot |= child != web.view() && std::dynamic_pointer_cast<platform::Bitmap>(child) != nullptr;
        const bool shown = page().shown();
        if (list->visible() && shown && !snapshot)
            return QStringLiteral("shown");
        if (!list->visible() && !shown)
            return QStringLiteral("hidden");
        if (list->visible() && !shown && snapshot)
            return QStringLiteral("frozen");
        // The remaining combinations are states the user should not meet, such as the native page
        // still showing together with its snapshot. As no test expects this word, they fail with a
        // readable value.
        return QStringLiteral("mixed");
    }

    // Window events go through the history and not to the list, so a step can send one whether the
    // list is attached or not.
    static void windowEvent(const QString& type) { history().dispatchEvent(phone::PhWinEvent(type)); }

    std::vector<std::shared_ptr<calendar::XmlObj>> opened;
    qsizetype m_seen = 0;
    // Declared after the vector its callback fills, so it is destroyed first and cannot write into
    // a vector that is gone.
    platform::ScopedConnection m_opening;
    FakeWebViews m_fakeWebViews;
};

} // namespace

TEST_F(ListModeWinTest, ItSitsUnderTheTopBarAndSizesThePageBetweenTheSearchBarAndTheBottomStrip)
{
    // The page never reports ready here: its place is already set when the list is made.
    setNotes(3);
    makeList();
    const GlobalSet& set = GlobalSet::getInstance();
    EXPECT_EQ(list->y(), set.canvasY);
    const double barHeight = list->searchBar()->height();
    EXPECT_EQ(barHeight, 72);
    EXPECT_EQ(list->webListPanel()->y(), barHeight);
    // 800 - (80 + 72 - 10) - 70 - 20
    EXPECT_EQ(page().viewPort(), QRectF(0, 0, 480, 568));
}

TEST_F(ListModeWinTest, TheFirstBatchWaitsForThePageAndEachNewListSendsAFirstBatchAgain)
{
    setNotes(3);
    makeList();
    // The count in the search bar does not wait for the page, so it is right while the batch is
    // still held back.
    EXPECT_TRUE(calls().empty()) << "a page that is not ready loses what it is sent";
    EXPECT_EQ(countText(), QStringLiteral("共3条"));
    page().simulateComplete();
    page().simulateLocationChange(WebBridgeFixture::pageMessage(readyMessage));
    const PageCall first = onlyCall();
    EXPECT_EQ(first.method, WebStageView::CALL_JS_FUNCTION);
    EXPECT_EQ(first.uids(), (QList<int>{0, 1, 2}));

    typeSearch(QStringLiteral("记事 2"));
    // Typing can cause more than one search, so only the last call is sure to belong to the whole
    // text.
    std::vector<PageCall> made = calls();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.back().method, WebStageView::CALL_JS_FUNCTION);
    EXPECT_EQ(made.back().rows(), 1);
    EXPECT_EQ(countText(), QStringLiteral("共1条"));
}

// Batches of 20 on request; pageId 1 on the batch after the last page by int(n / 20 - 1).
TEST_F(ListModeWinTest, BatchesComeInTwentiesAndOnlyTheOneAfterTheLastPageCarriesPageIdOne)
{
    struct Case
    {
        int notes;
        std::vector<std::pair<int, int>> batches; // rows, pageId
    };
    // The last page for 45 notes is int(2.25 - 1) = 1, so the batch at index 2 carries the 1,
    // along with the 5 remaining rows. For 40 it is also 1, but the batch at index 2 is then
    // empty. For 10 the result int(0.5 - 1) is 0, so the batch at index 1 is marked. For 0 notes
    // it is -1, and no batch is marked, not even the first.
    const std::vector<Case> cases = {
        {45, {{20, 0}, {20, 0}, {5, 1}, {0, 0}}}, {40, {{20, 0}, {20, 0}, {0, 1}, {0, 0}}},
        {21, {{20, 0}, {1, 1}, {0, 0}}},          {20, {{20, 0}, {0, 1}, {0, 0}}},
        {10, {{10, 0}, {0, 1}, {0, 0}}},          {0, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        if (list)
            home->removeChild(*list);
        // The next list has a page of its own whose scripts start from nothing, so an old position
        // would skip its first calls.
        m_seen = 0;
        setNotes(c.notes);
        open();
        EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(c.notes));
        QList<int> uids;
        for (std::size_t i = 0; i < c.batches.size(); ++i) {
            // The first batch comes by itself once the page is ready; the later ones are sent only
            // when the page asks. They also arrive through a different page function, which the
            // method check below tells apart.
            if (i > 0)
                pageCalls(WebStageView::NEXT_BATCH);
            const PageCall call = onlyCall();
            EXPECT_EQ(call.method,
                      i == 0 ? WebStageView::CALL_JS_FUNCTION : WebStageView::CALL_JS_FUNCTION_NEW);
            EXPECT_EQ(call.rows(), c.batches[i].first) << "batch " << i;
            EXPECT_EQ(call.pageId(), c.batches[i].second) << "batch " << i;
            uids += call.uids();
        }
        // Joined together, the batches must give every position from 0 to n - 1 once and in order,
        // so no note is lost or repeated where two batches meet.
        QList<int> positions;
        for (int i = 0; i < c.notes; ++i)
            positions.append(i);
        EXPECT_EQ(uids, positions);
    }
}

TEST_F(ListModeWinTest, TheFullListRunsFromTheHighestIdAndAStartlessNoteKeepsItsPositionEmpty)
{
    std::vector<Value> notes;
    for (int id = 1; id <= 25; ++id)
        notes.push_back(note(id, QStringLiteral("记事 %1").arg(id)));
    // Index 21 holds the note of id 22. The list runs from id 25 downwards, so that note stands at
    // position 25 - 22 = 3.
    notes[24 - 3] = note(22, QStringLiteral("没有开始"), {}, QString());
    setNotes(notes);
    platform::TraceCapture traces;
    open();
    const PageCall first = onlyCall();
    EXPECT_EQ(first.content(0), QStringLiteral("记事 25"));
    EXPECT_EQ(first.content(1), QStringLiteral("记事 24"));
    // The batch covers positions 0 to 19 and is not filled up from the next one: the skipped note
    // leaves 19 rows and a gap in the uids. Closing the gap would make a tap open the wrong note,
    // since a row is opened by its position.
    EXPECT_EQ(first.rows(), 19);
    EXPECT_FALSE(first.uids().contains(3)) << "the note of id 22 stands at position 3";
    EXPECT_EQ(first.uids().last(), 19);
    EXPECT_TRUE(traces.lines().contains(QStringLiteral("无数据2")));
    pageCalls(WebStageView::NEXT_BATCH);
    EXPECT_EQ(onlyCall().uids(), (QList<int>{20, 21, 22, 23, 24}));
}

TEST_F(ListModeWinTest, ARowCarriesTheCategoryMarkTheTextTheYearAndTheTimeLabelOfItsNote)
{
    const QString hundred = QString(QStringLiteral("一二三四五六七八九十")).repeated(10);
    struct Case
    {
        const char* what;
        Value record;
        QString title;
        QString content;
        Value date;
        QString timer;
    };
    // The mark is the category's icon, else the first character of its title (家庭 gives 家), else 无
    // for an unknown category. An empty title gives way to the content, cut to 80 characters with
    // "..." added only if something was cut, so exactly 80 stay as they are. Double quotes become
    // &ldquo;, single ones &lsquo;, and line breaks are dropped. Cases without a start use the
    // default 2024-3-5, hence 03/05.
    const std::vector<Case> cases = {
        {"plain date, category icon", note(1, QStringLiteral("开会"), {}, QStringLiteral("2024-3-5")), "工",
         "开会", 2024, "03/05"},
        {"category without icon",
         note(1, QStringLiteral("晚饭"), {}, QStringLiteral("2023-11-20-18-30"), "2"), "家", "晚饭", 2023,
         "11/20"},
        {"deleted category", note(1, QStringLiteral("旧事"), {}, QStringLiteral("2024-1-1"), "9"), "无",
         "旧事", 2024, "01/01"},
        {"week note", note(1, QStringLiteral("周计划"), {}, QStringLiteral("2024W12")), "工", "周计划", 2024,
         "第12周"},
        {"month note", note(1, QStringLiteral("月计划"), {}, QStringLiteral("2025M4")), "工", "月计划", 2025,
         "4月份"},
        {"repeat pattern with a wildcard year", note(1, QStringLiteral("生日"), {}, QStringLiteral("*-3-5")),
         "工", "生日", Value::null(), "重复事件"},
        {"empty title, long content", note(1, {}, hundred), "工", hundred.left(80) + "...", 2024, "03/05"},
        {"empty title, 80 characters", note(1, {}, hundred.left(80)), "工", hundred.left(80), 2024, "03/05"},
        {"quotes and line breaks", note(1, QStringLiteral("他说\"好\"\n'明天'")), "工",
         "他说&ldquo;好&ldquo;&lsquo;明天&lsquo;", 2024, "03/05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // rowOf needs only the record, a position and a screen height, so the cases run without a
        // list or a page.
        const Value row = ListModeWin::rowOf(c.record, 7, 800);
        EXPECT_EQ(row.get(QStringLiteral("title")).toString(), c.title);
        EXPECT_EQ(row.get(QStringLiteral("content")).toString(), c.content);
        // Compared as JSON so that the type counts as well: the number 2024 differs from the text
        // "2024", and a wildcard year has to be null.
        EXPECT_EQ(platform::Json::stringify(row.get(QStringLiteral("date"))),
                  platform::Json::stringify(c.date));
        EXPECT_EQ(row.get(QStringLiteral("timer")).toString(), c.timer);
        EXPECT_EQ(row.get(QStringLiteral("uid")).toInt32(), 7);
    }
    // A missing start and one whose month is not a number both give undefined instead of a row,
    // which is how a note comes to leave its position empty.
    for (const QString& start : {QString(), QStringLiteral("2024-x-1")})
        EXPECT_TRUE(ListModeWin::rowOf(note(1, QStringLiteral("无日期"), {}, start), 0, 800).isUndefined())
            << start.toStdString();
}

TEST_F(ListModeWinTest, SizeScaleIsTheScreenHeightOver800RoundedUpToHundredths)
{
    // 854 / 800 is 1.0675 and becomes 1.07, and 801 / 800 is 1.00125 and becomes 1.01, where
    // ordinary rounding would give 1. Quotients that are already whole hundredths, such as 1.35
    // and 0.6, must not be pushed up a step.
    const std::vector<std::pair<int, double>> cases = {{800, 1},    {1080, 1.35}, {854, 1.07},
                                                       {801, 1.01}, {480, 0.6},   {1920, 2.4}};
    for (const auto& [height, scale] : cases)
        EXPECT_EQ(ListModeWin::rowOf(note(1, QStringLiteral("x")), 0, height)
                      .get(QStringLiteral("sizeScale"))
                      .toNumber(),
                  scale)
            << height;
}

TEST_F(ListModeWinTest, ASearchFindsTitleOrContentInAnyLetterCaseAndEmptyingItListsEverything)
{
    setNotes({note(1, QStringLiteral("meeting notes")),
              note(2, QStringLiteral("午饭"), QStringLiteral("With Bob")),
              note(3, QStringLiteral("BOB's birthday")), note(4, QStringLiteral("牙医"))});
    open();
    // Drops the first batch of the full list, so that the calls read below come from the searches.
    calls();
    struct Case
    {
        QString typed;
        QString count;
        QStringList contents; // any order
    };
    // "BOB" finds note 2 by its content "With Bob", yet the row shows that note's title. The last
    // case checks that a search without a match still sends the page a batch, with no rows in it.
    const std::vector<Case> cases = {
        {"BOB", "共2条", {"午饭", "BOB&lsquo;s birthday"}},
        {"Meeting", "共1条", {"meeting notes"}},
        {"牙", "共1条", {"牙医"}},
        {"nothing", "共0条", {}},
    };
    const auto input = barPart<platform::TextField>(QStringLiteral("txt"));
    const auto close = barPart(QStringLiteral("close"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Typing adds to what the input holds, so without this the second search would be for
        // "BOBMeeting".
        input->setText(QString());
        typeSearch(c.typed);
        EXPECT_TRUE(close->visible());
        EXPECT_EQ(countText(), c.count);
        const std::vector<PageCall> made = calls();
        ASSERT_FALSE(made.empty());
        const PageCall& last = made.back();
        EXPECT_EQ(last.method, WebStageView::CALL_JS_FUNCTION);
        EXPECT_EQ(last.pageId(), 0);
        QStringList contents;
        for (qsizetype i = 0; i < last.rows(); ++i)
            contents.append(last.content(i));
        // Both sides are sorted because the order of search results is not part of what is
        // checked.
        contents.sort();
        QStringList expected = c.contents;
        expected.sort();
        EXPECT_EQ(contents, expected);
        // The uids count from 0 again within the results. They are positions in the narrowed list,
        // and a later tap is looked up there and not in the full list.
        EXPECT_EQ(last.uids().size(), c.contents.size());
        for (int uid = 0; uid < last.uids().size(); ++uid)
            EXPECT_TRUE(last.uids().contains(uid));
    }

    // Emptied by the keys: every note, highest id first.
    input->setText(QString());
    typeSearch(QStringLiteral("BOB"));
    // One press for each of the three letters; the last one leaves the input empty and brings back
    // the full list.
    for (int i = 0; i < 3; ++i)
        input->keyPress(platform::Keyboard::BACKSPACE, {});
    EXPECT_EQ(input->text(), QString());
    EXPECT_FALSE(close->visible());
    EXPECT_EQ(countText(), QStringLiteral("共4条"));
    const PageCall emptied = calls().back();
    EXPECT_EQ(emptied.rows(), 4);
    EXPECT_EQ(emptied.content(0), QStringLiteral("牙医"));

    // Emptied by the clear button, which shows the hint and goes.
    typeSearch(QStringLiteral("bob"));
    // Focus leaves the input first, because the hint stays away while the input has it, even when
    // the input is empty.
    stage().setFocus(nullptr);
    tapOn(*close);
    EXPECT_EQ(input->text(), QString());
    EXPECT_FALSE(close->visible());
    EXPECT_TRUE(barPart(QStringLiteral("txtTip"))->visible());
    EXPECT_EQ(countText(), QStringLiteral("共4条"));
    const PageCall full = calls().back();
    EXPECT_EQ(full.rows(), 4);
    EXPECT_EQ(full.content(0), QStringLiteral("牙医"));
}

TEST_F(ListModeWinTest, TheHintLeavesWhileTheInputHasFocusAndComesBackOnlyOverAnEmptyInput)
{
    setNotes(1);
    open();
    const auto hint = barPart(QStringLiteral("txtTip"));
    // The hint takes no mouse input of its own, so it cannot catch a tap meant for the input.
    EXPECT_FALSE(hint->mouseEnabled());
    typeSearch(QStringLiteral("记"));
    EXPECT_FALSE(hint->visible());
    stage().setFocus(nullptr);
    EXPECT_FALSE(hint->visible()) << "the input holds text";
    barPart<platform::TextField>(QStringLiteral("txt"))->setText(QString());
    // A second round of gaining and losing focus, this time with an empty input, which is the one
    // case that brings the hint back.
    tapOn(*barPart(QStringLiteral("txt")));
    stage().setFocus(nullptr);
    EXPECT_TRUE(hint->visible());
}

// Every step from the state before it: attachment and look.
TEST_F(ListModeWinTest, TheFreezeFollowsWindowsAndTheHomeScreenOnlyWhileAttached)
{
    setNotes(3);
    open();
    auto& cache = app::GlobalFile::getInstance().cacheFile();
    // Kept outside the steps so that the page put up by one step is still held during the later
    // ones.
    std::shared_ptr<phone::ScreenCanvas> over;
    struct Step
    {
        const char* what;
        std::function<void()> run;
        const char* look;
        bool detached;
    };
    // A plain freeze leaves the list attached, so a window can still hide it. A freeze with lock
    // detaches it, and from then on windows, setWebVisible and further freezes change nothing
    // until it is attached again. That is why look and attachment are listed separately: "frozen"
    // occurs with both.
    const std::vector<Step> steps = {
        {"made", [] {}, "shown", false},
        {"a window shows", [] { windowEvent(phone::PhWinEvent::WIN_SHOW); }, "hidden", false},
        {"the window goes", [] { windowEvent(phone::PhWinEvent::WIN_HIDE); }, "shown", false},
        {"freeze", [&] { list->freeze(); }, "frozen", false},
        {"a window over the frozen list", [] { windowEvent(phone::PhWinEvent::WIN_SHOW); }, "hidden", false},
        {"webVisible true", [&] { list->setWebVisible(true); }, "shown", false},
        {"freeze with lock", [&] { list->freeze(GlobalSet::IsLock::Yes); }, "frozen", true},
        {"a window while detached", [] { windowEvent(phone::PhWinEvent::WIN_SHOW); }, "frozen", true},
        {"webVisible false while detached", [&] { list->setWebVisible(false); }, "frozen", true},
        {"freeze while detached", [&] { list->freeze(); }, "frozen", true},
        {"openLock in the month view",
         [&] {
             // openLock goes by the current mode in the cache file. Outside list mode it leaves
             // the list frozen and detached.
             cache.setCurrentMode(QStringLiteral("month"));
             list->openLock();
         },
         "frozen", true},
        {"openLock in list mode",
         [&] {
             cache.setCurrentMode(GlobalSet::LIST_DATE);
             list->openLock();
         },
         "shown", false},
        {"openLock while attached", [&] { list->openLock(); }, "shown", false},
        {"detach", [&] { list->removeThis(true); }, "shown", true},
        {"attach", [&] { list->removeThis(false); }, "shown", false},
        {"webVisible false", [&] { list->setWebVisible(false); }, "hidden", false},
        {"detach and attach",
         [&] {
             // Attaching does not show a list that was hidden before it was detached; only
             // setWebVisible(true) in the next step does.
             list->removeThis(true);
             list->removeThis(false);
         },
         "hidden", false},
        {"webVisible true again", [&] { list->setWebVisible(true); }, "shown", false},
        {"a page slides over the home screen",
         [&] {
             // A page over the home screen detaches the list by itself, without a call from the
             // test. The list stays frozen during the slide back as well and returns only when the
             // slide has ended, after the 500 ms of a later step.
             over = platform::make<phone::ScreenCanvas>(QStringLiteral("BgOne"));
             over->addToStage();
         },
         "frozen", true},
        {"a window goes while the page is up", [] { windowEvent(phone::PhWinEvent::WIN_HIDE); }, "frozen",
         true},
        {"the page slid in", [&] { advance(500); }, "frozen", true},
        {"back: the home screen slides in", [&] { history().backRemove(); }, "frozen", true},
        {"the home screen is back", [&] { advance(500); }, "shown", false},
        {"a window after the return", [] { windowEvent(phone::PhWinEvent::WIN_SHOW); }, "hidden", false},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(look(), QString::fromUtf8(step.look)) << step.what;
        EXPECT_EQ(list->detached(), step.detached) << step.what;
    }
}

TEST_F(ListModeWinTest, TheFreezeSwitchReachesListModeOnlyInTheListViewAndNotAfterItIsGone)
{
    setNotes(2);
    open();
    GlobalSet& set = GlobalSet::getInstance();
    set.listModeWin = list->hook();
    // Two separate values are in play: openLock on the list goes by this current mode, while the
    // freeze switch goes by modeID. The next lines show that a modeID of "month" is enough to stop
    // the switch.
    app::GlobalFile::getInstance().cacheFile().setCurrentMode(GlobalSet::LIST_DATE);

    set.modeID = QStringLiteral("month");
    set.freezeList(true);
    EXPECT_EQ(look(), QStringLiteral("shown"));
    set.modeID = GlobalSet::LIST_DATE;
    set.freezeList(true);
    EXPECT_EQ(look(), QStringLiteral("frozen"));
    set.freezeList(false);
    EXPECT_EQ(look(), QStringLiteral("shown"));
    set.freezeList(true, GlobalSet::IsLock::Yes);
    EXPECT_TRUE(list->detached());
    set.freezeList(false);
    EXPECT_EQ(look(), QStringLiteral("frozen")) << "only the lock's release attaches it";
    set.freezeList(false, GlobalSet::IsLock::Yes);
    EXPECT_FALSE(list->detached());
    EXPECT_EQ(look(), QStringLiteral("shown"));

    // With the list gone, the switch still has its hook and the list view is still selected, so
    // both calls below must find nothing to act on and do no harm.
    home->removeChild(*list);
    list.reset();
    set.freezeList(true);
    set.freezeList(false, GlobalSet::IsLock::Yes);
    // GlobalSet is shared and outlives the test, so the hook is taken out before the next test
    // runs.
    set.listModeWin.reset();
}

TEST_F(ListModeWinTest, ATappedRowOpensItsNoteAndFreezesTheList)
{
    setNotes(3);
    open();
    // The page names the row by position. The list runs 3, 2, 1, so position 1 is the note of id
    // 2.
    pageCalls(QStringLiteral("1"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->id, QStringLiteral("2"));
    EXPECT_EQ(opened.front()->title, QStringLiteral("记事 2"));
    EXPECT_EQ(look(), QStringLiteral("frozen"));
    EXPECT_FALSE(list->detached());
}

// The page's call is reported 100 ms later; a list narrowed meanwhile has no such row any more.
TEST_F(ListModeWinTest, ARowTheListNoLongerHasOpensNoNote)
{
    setNotes(3);
    open();
    platform::TraceCapture traces;
    // Position 2 is valid when the page calls, but the search leaves one row before the report
    // arrives. The position is looked up at the report, so it lies past the end: a trace line is
    // written, no note opens and the list is not frozen.
    pageCalls(QStringLiteral("2"), false);
    typeSearch(QStringLiteral("记事 3"));
    advance(100);
    EXPECT_TRUE(opened.empty()) << "no note for a row past the end";
    EXPECT_TRUE(traces.lines().contains(QStringLiteral("ListModeWin: no note at row 2")));
    EXPECT_EQ(look(), QStringLiteral("shown"));

    // The same lookup in the narrowed list: position 0 is now note 3, the one match.
    pageCalls(QStringLiteral("0"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->id, QStringLiteral("3"));
}

TEST_F(ListModeWinTest, AChangeWhileAttachedRunsTheSearchAgainAndKeepsItsText)
{
    setNotes({note(1, QStringLiteral("周会")), note(2, QStringLiteral("午饭"))});
    open();
    typeSearch(QStringLiteral("会"));
    EXPECT_EQ(countText(), QStringLiteral("共1条"));
    calls();

    auto added = std::make_shared<calendar::XmlObj>(note(3, QStringLiteral("月会")));
    // The new note 月会 also contains the typed 会, so the repeated search finds two notes. The full
    // list would have given three.
    DataManage::getInstance().changeData(added);
    EXPECT_EQ(barPart<platform::TextField>(QStringLiteral("txt"))->text(), QStringLiteral("会"));
    EXPECT_EQ(countText(), QStringLiteral("共2条"));
    const PageCall again = onlyCall();
    EXPECT_EQ(again.method, WebStageView::CALL_JS_FUNCTION);
    EXPECT_EQ(again.rows(), 2);
}

TEST_F(ListModeWinTest, AChangeWhileDetachedReloadsTheFullListWithTheSearchClearedOnAttaching)
{
    setNotes({note(1, QStringLiteral("周会")), note(2, QStringLiteral("午饭"))});
    open();
    typeSearch(QStringLiteral("会"));
    // The lock detaches the list, so the change below is only remembered and the count keeps its
    // old value.
    list->freeze(GlobalSet::IsLock::Yes);
    calls();
    DataManage::getInstance().changeData(std::make_shared<calendar::XmlObj>(note(3, QStringLiteral("晚饭"))));
    EXPECT_TRUE(calls().empty()) << "nothing reaches a detached list";
    EXPECT_EQ(countText(), QStringLiteral("共1条"));

    // openLock attaches only in list mode, and it is the attaching that loads the remembered
    // change.
    app::GlobalFile::getInstance().cacheFile().setCurrentMode(GlobalSet::LIST_DATE);
    list->openLock();
    EXPECT_EQ(barPart<platform::TextField>(QStringLiteral("txt"))->text(), QString());
    EXPECT_EQ(countText(), QStringLiteral("共3条"));
    // A single call carries the full list. Clearing the search must not send a batch of its own
    // besides the reload.
    const PageCall full = onlyCall();
    EXPECT_EQ(full.content(0), QStringLiteral("晚饭"));

    // Detaching and attaching again without a change in between must not send the list a second
    // time.
    list->removeThis(true);
    list->removeThis(false);
    EXPECT_TRUE(calls().empty()) << "the mark was cleared";

    // A new file opened meanwhile counts as a change too.
    list->removeThis(true);
    setNotes(1);
    list->removeThis(false);
    EXPECT_EQ(countText(), QStringLiteral("共1条"));
}

TEST_F(ListModeWinTest, ShowingAfterTheEditCounterMovedReloadsWithTheSearchCleared)
{
    setNotes(4);
    open();
    typeSearch(QStringLiteral("记事 4"));
    list->setWebVisible(false);
    calls();
    // Hiding and showing alone sends nothing while the edit counter stands still, and the typed
    // search remains.
    list->setWebVisible(true);
    EXPECT_TRUE(calls().empty());
    // Moving the counter has no effect by itself; it is looked at when the list is next shown, so
    // the list is hidden and shown once more.
    GlobalSet::getInstance().editIndex += 1;
    list->setWebVisible(false);
    list->setWebVisible(true);
    EXPECT_EQ(barPart<platform::TextField>(QStringLiteral("txt"))->text(), QString());
    EXPECT_EQ(onlyCall().rows(), 4);
    EXPECT_EQ(look(), QStringLiteral("shown"));
}

TEST_F(ListModeWinTest, TheAddButtonAsksForANewNoteTodayAtMidnightAndFreezesTheList)
{
    setNotes(1);
    open();
    std::vector<std::unique_ptr<Event>> chosen;
    // The event is cloned because the handler only has a reference to it, while the checks read it
    // after the dispatch has ended.
    const platform::ScopedConnection heard = calendar::EventDispatch::getInstance().on(
        calendar::SelDateEvent::SELECT_DATE, [&](Event& e) { chosen.push_back(e.clone()); });
    const platform::Date now;
    tapOn(*barPart(QStringLiteral("addBtn")));
    ASSERT_EQ(chosen.size(), 1u);
    const auto& event = static_cast<const calendar::SelDateEvent&>(*chosen.front());
    EXPECT_TRUE(event.newNote());
    ASSERT_TRUE(event.startDate() && event.endDate());
    EXPECT_EQ(event.startDate()->fullYear(), now.fullYear());
    EXPECT_EQ(event.startDate()->date(), now.date());
    EXPECT_EQ(event.startDate()->hours(), 0);
    EXPECT_EQ(event.startDate()->minutes(), 0);
    EXPECT_EQ(event.startDate()->seconds(), 0);
    // Start and end are the same moment, midnight at the start of today, not a span over the day.
    EXPECT_EQ(event.endDate()->time(), event.startDate()->time());
    EXPECT_EQ(look(), QStringLiteral("frozen"));
}

TEST_F(ListModeWinTest, TheLoadingIndicatorShowsUntilThePageIsReadyOrHasFailed)
{
    setNotes(1);
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the page fails" : "the page is ready");
        // Each round gets its own indicator, hidden at first and registered before makeList,
        // because making the list is what shows it.
        auto loadBar = platform::make<app::LoadedTip>();
        loadBar->setVisible(false);
        stage().addChild(loadBar);
        app::GlobalFile::getInstance().setLoadBar(loadBar);
        if (list)
            home->removeChild(*list);
        makeList();
        EXPECT_TRUE(loadBar->visible());
        // A failed load has to end the indicator too, or it would stay over the list for good. The
        // panel must still not count as ready then.
        if (fails) {
            page().simulateLoadError();
        } else {
            page().simulateComplete();
            page().simulateLocationChange(WebBridgeFixture::pageMessage(readyMessage));
        }
        EXPECT_FALSE(loadBar->visible());
        EXPECT_EQ(list->webListPanel()->ready(), !fails);
        stage().removeChild(*loadBar);
    }
}
