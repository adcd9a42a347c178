/*
 * Drives the sync conflict screen by taps on its rows and buttons and checks what it hands back.
 * The helpers build the local and server note maps that showList turns into rows, and read the
 * rows back as short strings. The fixture opens the screen and sets an answer handler before each
 * test; the handler appends the answer to heard and stores the merge in kept. The hide end event
 * goes into heard too, so a test can compare the order of both. An answer uses up its handler, so
 * a test that opens the screen again sets a new one first.
 */
#include "app/view/component/win/SynReplaceWin.h"

#include "WinFixture.h"
#include "_public/_ui/ButtonId.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/component/win/SynItemCode.h"
#include "calendar/data/XmlObj.h"
#include "phone/ui/PhAlert.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/FrameClip.h"
#include "support/AnswerText.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using app::SynItemCode;
using app::SynReplaceWin;
using calendar::XmlObj;
using platform::Value;
using pub::Answer;

namespace {

// Content and date have defaults, so a case spells out only what it is about. Two notes that
// differ in neither of them differ by title alone.
struct Note
{
    const char* id;
    const char* title;
    const char* content = "";
    // Months count from zero, so this is 9 March, which a row shows as 3.9. A note given nullopt
    // has no date.
    std::optional<platform::Date> start = platform::Date(2014, 2, 9);
};

// The map is keyed by note id, and it is by equal ids in the local and the server map that the
// screen pairs two rows.
Value mapOf(const std::vector<Note>& notes)
{
    Value map = XmlObj::createXML(QStringLiteral("1"));
    for (const Note& note : notes) {
        XmlObj obj;
        obj.id = QString::fromUtf8(note.id);
        obj.title = QString::fromUtf8(note.title);
        obj.content = QString::fromUtf8(note.content);
        obj.useindex = 1;
        obj.startDate = note.start;
        map.set(obj.id, obj.xmlList());
    }
    return map;
}

QStringList titlesOf(const app::IAskUser::Notes& notes)
{
    QStringList out;
    for (const auto& note : notes)
        out.append(note->title);
    return out;
}

class SynReplaceWinTest : public WinFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so this check is what
        // stops the lines below from running on a half-built stage.
        ASSERT_NO_FATAL_FAILURE(WinFixture::SetUp());
        win = app::OpenDialog::getInstance().openSynReplace();
        // Lets the opening slide finish, so that taps find the rows and buttons at their final
        // places.
        advance(600);
        m_hideEnd = win->on(phone::EffectEvent::EFFECT_HIDE_END, [this](platform::Event&) { heard << "hide end"; });
        win->setAnswer([this](const Answer& answer, const app::IAskUser::Merge& merge) {
            heard << answerText(answer);
            kept = merge;
        });
    }

    // "L" or "N", the title, and "~" with the index of its partner.
    QStringList rows() const
    {
        QStringList out;
        for (const auto& row : win->rows()) {
            QString text = (row->isNet ? "N " : "L ") + row->xmlObj->title;
            if (const auto partner = row->group()) {
                // The partner's position is found by comparing pointers, so the number after the
                // tilde is an index into the same list of rows, and a pair must name each other:
                // the first two rows read ~1 and ~0.
                const auto at = std::find(win->rows().begin(), win->rows().end(), partner);
                text += " ~" + QString::number(at - win->rows().begin());
            }
            out.append(text);
        }
        return out;
    }
    // One character for each row from top to bottom, so "-x" is an unticked row followed by a
    // ticked one.
    static QString ticks(const SynReplaceWin& screen)
    {
        QString out;
        for (const auto& row : screen.rows())
            out += row->selected() ? "x" : "-";
        return out;
    }
    // The named parts are children of the row's first child, not of the row itself. The cast
    // result is used unchecked, so a row without that container would crash the test rather than
    // fail it.
    static std::shared_ptr<platform::DisplayObject> part(const SynItemCode& row, const char* name)
    {
        return std::dynamic_pointer_cast<platform::Container>(row.getChildAt(0))->getChildByName(name);
    }
    static int frameOf(const SynItemCode& row, const char* name)
    {
        return std::dynamic_pointer_cast<platform::FrameClip>(part(row, name))->currentFrame();
    }
    static QString textOf(const SynItemCode& row, const char* name)
    {
        return std::dynamic_pointer_cast<platform::TextField>(part(row, name))->text();
    }
    void tapButton(const char* name)
    {
        const auto row = std::dynamic_pointer_cast<platform::Container>(win->getChildByName("btn"));
        // On failure this leaves only the helper; the calling test goes on and reports its own
        // mismatches as well.
        ASSERT_TRUE(row);
        tapOn(*row->getChildByName(name));
    }

    std::shared_ptr<SynReplaceWin> win;
    QStringList heard;
    app::IAskUser::Merge kept;
    // Declared last and so destroyed first, which cuts the listener while the heard list it
    // appends to still exists.
    platform::ScopedConnection m_hideEnd;
};

TEST_F(SynReplaceWinTest, LocalNotesComeFirstEachWithItsServerTwin)
{
    const Value local = mapOf({{"1", "本地一"}, {"2", "本地二"}, {"3", "相同"}});
    const Value net = mapOf({{"4", "云四"}, {"2", "云二"}, {"1", "云一"}});
    // The third argument lists ids to leave out: local note 3 gets no row here, but does get one
    // below, where the list is empty.
    win->showList(local, net, {QStringLiteral("3")});
    EXPECT_EQ(rows(), (QStringList{"L 本地一 ~1", "N 云一 ~0", "L 本地二 ~3", "N 云二 ~2", "N 云四"}));
    // Three notes and the one entry that createXML put in make four keys, so pairing has taken
    // none of them out of the map.
    EXPECT_EQ(net.keys().size(), 4) << "the server map is the caller's";

    // A twin sits close under its local row; other rows keep 3 px apart.
    const auto& r = win->rows();
    const double h = r[0]->height();
    EXPECT_EQ(r[0]->y(), 3);
    EXPECT_EQ(r[1]->y(), 3 + h);
    EXPECT_EQ(r[2]->y(), 3 + 2 * h + 3);
    // Three gaps of 3 px by now, above the first, third and fifth rows, and four row heights.
    EXPECT_EQ(r[4]->y(), 9 + 4 * h);
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(part(*r[i], "line")->visible(), i == 1 || i == 3) << i;

    // A new list replaces the rows.
    win->showList(local, mapOf({}), {});
    EXPECT_EQ(rows(), (QStringList{"L 本地一", "L 本地二", "L 相同"}));
    // The container holds just the new rows, so the old ones have left the display and not only
    // the list.
    EXPECT_EQ(win->rows()[0]->parent()->numChildren(), 3);
}

TEST_F(SynReplaceWinTest, ThePairTicksTheServerVersionOnlyWhenItSaysMore)
{
    struct Case
    {
        Note local;
        Note net;
        const char* ticks;
    };
    // The server side is ticked only if its content is longer and its title no shorter than the
    // local one. In the fourth case the content is longer but the title has two characters against
    // three, so the local row keeps the tick; a tie stays local too.
    const std::vector<Case> cases = {
        {{"1", "开会", "三楼"}, {"1", "开会", "三楼 302 室"}, "-x"},
        {{"1", "开会", "三楼"}, {"1", "开会了", "三楼 302"}, "-x"},
        {{"1", "开会", "三楼"}, {"1", "开会", "三楼"}, "x-"},
        {{"1", "开会吧", "三楼"}, {"1", "开会", "三楼 302 室"}, "x-"},
        {{"1", "开会", "三楼"}, {"1", "开会去吧", "三楼"}, "x-"},
        {{"1", "开会", "三楼 302"}, {"1", "开会", "三楼"}, "x-"},
    };
    for (const Case& c : cases) {
        // Notes 2 and 3 have no partner and start ticked, which gives the fixed "xx" after the
        // pair's own two ticks.
        win->showList(mapOf({c.local, {"2", "只在本地"}}), mapOf({c.net, {"3", "只在云端"}}), {});
        EXPECT_EQ(ticks(*win), QString(c.ticks) + "xx") << c.net.title << " " << c.net.content;
    }
}

TEST_F(SynReplaceWinTest, ARowShowsItsTextDaySideAndTick)
{
    win->showList(mapOf({{"1", "标题", "内容"}, {"2", "只有标题", "", platform::Date(2014, 0, 9)},
                         {"3", "没有日期", "", std::nullopt}}),
                  mapOf({{"1", "标题", "内容"}}), {});
    const auto& r = win->rows();
    ASSERT_EQ(r.size(), 4u);
    struct Want
    {
        QString txt;
        QString time;
        int icon;
    };
    // The rows are the pair of note 1, local then server, followed by the two local notes. Icon
    // frame 2 marks a local row and 1 a server row; a note without content shows its title
    // instead, and one without a date an empty time.
    const std::vector<Want> wants = {
        {"内容", "3.9", 2}, {"内容", "3.9", 1}, {"只有标题", "1.9", 2}, {"没有日期", "", 2}};
    for (std::size_t i = 0; i < wants.size(); ++i) {
        EXPECT_EQ(textOf(*r[i], "txt"), wants[i].txt) << i;
        EXPECT_EQ(textOf(*r[i], "time"), wants[i].time) << i;
        EXPECT_EQ(frameOf(*r[i], "icon"), wants[i].icon) << i;
        EXPECT_EQ(frameOf(*r[i], "tag"), r[i]->selected() ? 1 : 2) << i;
    }
}

TEST_F(SynReplaceWinTest, TapsToggleOneRowAndOkHandsOverTheTickedServerNotesAndTheUntickedLocalOnes)
{
    win->showList(mapOf({{"1", "本地一"}, {"2", "本地二"}, {"3", "本地三"}}),
                  mapOf({{"1", "云端一", "长一些的内容"}, {"2", "云二"}, {"4", "云四"}}), {});
    // Pair one ticks the server row for its longer content, pair two the local row, and the
    // unpaired local three and server four are both ticked.
    ASSERT_EQ(ticks(*win), "-xx-xx");
    // Both of pair two kept; local three goes.
    tapOn(*win->rows()[3]);
    tapOn(*win->rows()[4]);
    EXPECT_EQ(ticks(*win), "-xxx-x");
    EXPECT_EQ(frameOf(*win->rows()[4], "tag"), 2);
    frames(1);
    ASSERT_TRUE(headless().screenshot(QStringLiteral("sync-conflict.png")));

    // A press dims the row until the pointer lifts, wherever.
    const QPointF centre = win->rows()[0]->getBounds(nullptr).center();
    headless().press(centre.x(), centre.y());
    EXPECT_EQ(win->rows()[0]->alpha(), 0.5);
    // Height 760 lies below the row, so the pointer is lifted outside it.
    headless().move(centre.x(), 760);
    headless().release(centre.x(), 760);
    EXPECT_EQ(win->rows()[0]->alpha(), 1);
    EXPECT_EQ(ticks(*win), "-xxx-x") << "a press that leaves the row is no tap";

    tapButton("btn0");
    // The answer comes with the tap itself, before the closing slide has run; hide end is heard
    // only once time advances.
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});
    EXPECT_EQ(titlesOf(kept.netAry), (QStringList{"云端一", "云二", "云四"}));
    // The local list holds the notes to be dropped: one and three are unticked, while two keeps
    // its tick and is left out.
    EXPECT_EQ(titlesOf(kept.localAry), (QStringList{"本地一", "本地三"}));
    advance(600);
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::ENTER, "hide end"}));
    EXPECT_TRUE(onTop(*home));
}

TEST_F(SynReplaceWinTest, APairWithNeitherVersionTickedAsksBeforeItsLocalNoteIsDeleted)
{
    win->showList(mapOf({{"1", "本地一"}, {"2", "本地二"}}), mapOf({{"1", "云一"}}), {});
    ASSERT_EQ(ticks(*win), "x-x");
    // Takes away the pair's only tick, leaving "--x".
    tapOn(*win->rows()[0]);
    tapButton("btn0");
    const auto alert = phone::PhAlert::current();
    ASSERT_TRUE(alert && alert->isShown());
    EXPECT_EQ(alert->title(), QStringLiteral("删除提示"));
    ASSERT_EQ(alert->buttons().length(), 2);
    EXPECT_EQ(alert->buttons().at(0).get("label").toString(), QStringLiteral("删除"));
    EXPECT_TRUE(heard.isEmpty());

    EXPECT_TRUE(alert->choose(pub::ButtonId::CANCEL));
    // Cancelling the question does not answer the wait, so the same handler still gets the answer
    // to the second OK below.
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(onTop(*win));

    tapButton("btn0");
    EXPECT_TRUE(phone::PhAlert::current()->choose(pub::ButtonId::ENTER));
    EXPECT_EQ(heard, QStringList{pub::ButtonId::ENTER});
    EXPECT_EQ(titlesOf(kept.localAry), QStringList{"本地一"});
    EXPECT_TRUE(kept.netAry.empty());

    // An unpaired local row unticked is no pair: it goes without a question.
    win->setAnswer([this](const Answer& answer, const app::IAskUser::Merge& merge) {
        heard << answerText(answer);
        kept = merge;
    });
    // Lets the closing slide end before the screen is opened again. The window opened next is the
    // same object as win, which the lines after it go on using.
    advance(600);
    app::OpenDialog::getInstance().openSynReplace();
    advance(600);
    win->showList(mapOf({{"2", "本地二"}}), mapOf({}), {});
    tapOn(*win->rows()[0]);
    tapButton("btn0");
    EXPECT_EQ(titlesOf(kept.localAry), QStringList{"本地二"});
}

TEST_F(SynReplaceWinTest, BackHandsOverNothingAndEachWaitIsAnsweredOnce)
{
    win->showList(mapOf({{"1", "本地一"}}), mapOf({{"1", "云一"}}), {});
    // Changes a tick first, so the empty lists below show that going back drops the user's choice.
    tapOn(*win->rows()[0]);
    tapButton("btn1");
    // Comes while the screen is still sliding out; it must neither answer again nor go back a
    // further page.
    tapButton("btn1");
    EXPECT_EQ(heard, QStringList{pub::ButtonId::BACK});
    EXPECT_TRUE(kept.netAry.empty());
    EXPECT_TRUE(kept.localAry.empty());
    advance(600);
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::BACK, "hide end"}));
    EXPECT_TRUE(onTop(*home)) << "the second tap took nothing else off the history";
    EXPECT_TRUE(home->visible());

    // Left by the back key, the sync hears that the screen closed.
    win->setAnswer([this](const Answer& answer, const app::IAskUser::Merge&) { heard << answerText(answer); });
    app::OpenDialog::getInstance().openSynReplace();
    advance(600);
    history().backRemove();
    // No time has passed since the back step, so closed is heard at once, ahead of any second hide
    // end.
    EXPECT_EQ(heard, (QStringList{pub::ButtonId::BACK, "hide end", "closed"}));
}

TEST_F(SynReplaceWinTest, ALaterWaitReplacesTheOneBefore)
{
    std::optional<Answer> later;
    win->setAnswer([&](const Answer& answer, const app::IAskUser::Merge&) { later = answer; });
    // The first handler is told at the moment the second is set, so whoever waited on it is not
    // left hanging.
    EXPECT_EQ(heard, QStringList{"replaced"});
    tapButton("btn1");
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->chose(pub::ButtonId::BACK));
    // Still one entry, so the answer to the back button went to the later handler alone.
    EXPECT_EQ(heard, QStringList{"replaced"});
}

} // namespace
