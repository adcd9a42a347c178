// List mode with the shipped list page in the real browser engine: the notes reach the page, a search
// typed into the bar narrows it, a tap on a row opens that note, and the frozen page stands in the
// display tree as a snapshot.

#include "app/view/component/part/listMode/ListModeFixture.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "platform/core/ScopedConnection.h"
#include "platform/display/BitmapData.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"
#include "support/PageValue.h"
#include "support/WaitFor.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"

#include <gtest/gtest.h>
#include <optional>

using platform::Event;

namespace {

// Real time: generous for a loaded machine; the waits end as soon as the engine has answered.
constexpr int kEngineDeadlineMs = 60000;

class ListModeEngineTest : public ListModeFixture
{
protected:
    void SetUp() override
    {
        if (!platform::WebEngineSetup::prepared())
            GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main";
        ListModeFixture::SetUp();
        std::vector<platform::Value> notes;
        const QStringList titles = {"周一上午十点产品评审会", "给妈妈买生日礼物", "缴纳本月水电费",
                                    "阅读《人类简史》第三章", "和小王约午饭",     "提交季度报告",
                                    "春节回家的火车票",       "整理照片",         "牙医复诊"};
        for (int id = 1; id <= 45; ++id) {
            const QString title =
                titles.at(id % titles.size()) + (id % 5 == 0 ? QStringLiteral(" Review") : "");
            notes.push_back(note(id, title, QStringLiteral("备注"),
                                 QStringLiteral("2026-%1-%2").arg(1 + id % 12).arg(1 + id % 28),
                                 id % 3 == 0 ? QStringLiteral("2") : QStringLiteral("1")));
        }
        notes.push_back(note(46, QStringLiteral("每周例会"), {}, QStringLiteral("2026W12")));
        notes.push_back(note(47, QStringLiteral("四月读书计划 review"), {}, QStringLiteral("2026M4")));
        setNotes(notes);
        makeList();
        web().addEventListener(Event::COMPLETE, &m_ready, &Ready::hear);
        ASSERT_TRUE(waitFor([this] { return m_ready.heard; }, kEngineDeadlineMs))
            << "the page never reported ready";
    }

    webBridge::WebStageView& web() const { return *list->webListPanel()->webList(); }
    platform::WebView& engine() const { return web().view()->view(); }

    QVariant evaluate(const QString& script) { return pageValue(engine(), script, kEngineDeadlineMs); }

    // Waits until the script is true in the page, the virtual clock running meanwhile so that the
    // page's calls reach list mode.
    bool pageShows(const QString& script)
    {
        return waitFor(
            [&] {
                frames(6);
                return evaluate(script).toBool();
            },
            kEngineDeadlineMs);
    }

    struct Ready : platform::Trackable
    {
        bool heard = false;
        void hear(Event&) { heard = true; }
    } m_ready;
};

} // namespace

TEST_F(ListModeEngineTest, TheNotesReachThePageASearchNarrowsItAndATappedRowOpensItsNote)
{
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.row .content').textContent")).toString(),
              QStringLiteral("四月读书计划 review"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.row .timer').textContent")).toString(),
              QStringLiteral("4月份"));
    EXPECT_EQ(countText(), QStringLiteral("共47条"));

    typeSearch(QStringLiteral("REVIEW"));
    EXPECT_EQ(countText(), QStringLiteral("共10条"));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 10")));
    // The page asks for more at the end of a short list and is told there is none.
    EXPECT_TRUE(pageShows(QStringLiteral("document.getElementById('more').textContent === '没有更多了'")));

    // The snapshot stands in for the page once it shows the rows: paper around white cards.
    std::shared_ptr<platform::BitmapData> shot;
    ASSERT_TRUE(waitFor(
        [&] {
            shot = engine().capture();
            return shot->getPixel(2, 2) == 0xF7F5F0u && shot->getPixel(240, 12) == 0xFFFFFFu;
        },
        kEngineDeadlineMs));
    list->freeze();
    frames(1);
    EXPECT_TRUE(headless().screenshot(QStringLiteral("list-mode-search.png")));
    list->setWebVisible(true);

    std::vector<std::shared_ptr<calendar::XmlObj>> opened;
    const platform::ScopedConnection heard =
        calendar::EventDispatch::getInstance().on(calendar::NoteShowEvent::SHOW_NOTE, [&](Event& e) {
            opened.push_back(static_cast<calendar::NoteShowEvent&>(e).xmlData());
        });
    const QString second =
        evaluate(QStringLiteral("document.querySelectorAll('.row .content')[1].textContent")).toString();
    evaluate(QStringLiteral("document.querySelectorAll('.row')[1].click(); true"));
    ASSERT_TRUE(waitFor(
        [&] {
            frames(6);
            return !opened.empty();
        },
        kEngineDeadlineMs));
    EXPECT_EQ(opened.front()->title, second);
    EXPECT_TRUE(opened.front()->title.contains(QStringLiteral("review"), Qt::CaseInsensitive));
}
