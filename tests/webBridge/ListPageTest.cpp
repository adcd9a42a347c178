// The shipped list page in the real browser engine, through the whole bridge: the page folder
// prepared, the page loaded and ready, batches shown, a tap and the wish for more reaching the app.

#include "platform/core/Make.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewHost.h"
#include "support/AppReset.h"
#include "support/HeadlessStageFixture.h"
#include "support/PageValue.h"
#include "support/TempFolder.h"
#include "support/ValueBuilders.h"
#include "support/WaitFor.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"
#include "webBridge/media/PontivelDisk.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

using platform::Event;
using platform::Value;
using webBridge::PontivelDisk;
using webBridge::WebStageView;

namespace {

// Real time: generous for a loaded machine; the waits end as soon as the engine has answered.
constexpr int kEngineDeadlineMs = 60000;
constexpr int kPageHeight = 650;

const QStringList titles = {
    QStringLiteral("周一上午十点产品评审会"),
    QStringLiteral("给妈妈买生日礼物"),
    QStringLiteral("缴纳本月水电费"),
    QStringLiteral("阅读《人类简史》第三章"),
    QStringLiteral("健身房：跑步三十分钟，拉伸十分钟，再做两组核心训练"),
    QStringLiteral("和小王约午饭"),
    QStringLiteral("提交季度报告"),
    QStringLiteral("春节回家的火车票"),
    QStringLiteral("整理照片"),
    QStringLiteral("牙医复诊"),
};
const QStringList marks = {QStringLiteral("工"), QStringLiteral("家"), QStringLiteral("生"),
                           QStringLiteral("学")};
const QStringList timers = {QStringLiteral("03/05"), QStringLiteral("第12周"), QStringLiteral("4月份"),
                            QStringLiteral("重复事件")};
const QString hostile = QStringLiteral("<img src=x onerror=\"window.pwned=1\">\"引号\"&amp;");

// A list page batch as list mode makes it: rows first to first + count - 1.
Value batch(int first, int count, int pageId)
{
    Value rows = Value::array();
    for (int uid = first; uid < first + count; ++uid) {
        const QString title = uid == 7 ? hostile : titles.at(uid % titles.size());
        const QString timer = timers.at(uid % timers.size());
        rows.push(objectOf({{"title", marks.at(uid % marks.size())},
                            {"content", WebStageView::replaceStr(title)},
                            {"date", timer == timers.last() ? Value::null() : Value(2024)},
                            {"timer", timer},
                            {"uid", uid},
                            {"sizeScale", 1}}));
    }
    return objectOf({{"arr", rows}, {"pageId", pageId}});
}

class ListPageTest : public HeadlessStageFixture
{
protected:
    void SetUp() override
    {
        if (!platform::WebEngineSetup::prepared())
            GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main";
        platform::Folders::setInstallFolder(QStringLiteral(BRISLOOM_ASSETS_DIR));
        platform::Folders::setDocumentsFolder(m_root.filePath(QStringLiteral("docs")));
        platform::Folders::setStorageFolder(m_root.filePath(QStringLiteral("storage")));
        resetApp();
        m_web = platform::make<WebStageView>(
            WebStageView::Settings{480, kPageHeight, 480, kPageHeight, QStringLiteral("planlist.html")});
        m_complete = m_web->on(Event::COMPLETE, [this](Event&) { ++m_completes; });
        m_error = m_web->on(WebStageView::LOAD_ERROR, [this](Event&) { ++m_errors; });
        m_select =
            m_web->on(WebStageView::SELECT, [this](Event&) { m_selected.append(m_web->dataSelect()); });
        stage().addChild(m_web);
        ASSERT_TRUE(waitFor([this] { return m_completes + m_errors > 0; }, kEngineDeadlineMs));
        ASSERT_EQ(m_completes, 1) << "the page never reported ready";
    }

    void TearDown() override
    {
        if (m_web)
            stage().removeChild(*m_web);
        m_web.reset();
        resetApp();
        platform::Folders::reset();
    }

    platform::WebView& engine() { return m_web->view()->view(); }

    // The value of a script in the page.
    QVariant evaluate(const QString& script) { return pageValue(engine(), script, kEngineDeadlineMs); }

    // Waits until the script is true in the page.
    bool pageShows(const QString& script)
    {
        return waitFor([&] { return evaluate(script).toBool(); }, kEngineDeadlineMs);
    }

    // Waits for the next "select", letting the virtual clock run meanwhile.
    std::optional<QString> nextSelect()
    {
        const qsizetype before = m_selected.size();
        if (!waitFor(
                [&] {
                    headless().frames(1);
                    return m_selected.size() > before;
                },
                kEngineDeadlineMs))
            return std::nullopt;
        return m_selected.back();
    }

    // A finger on the page: press and release at a point of the view port, as the window gets them.
    void tapPage(const QPoint& at)
    {
        QWidget* const host = platform::WebViewHost::of(stage());
        QWidget* const target = host->childAt(at);
        ASSERT_NE(target, nullptr) << "nothing of the page at the point";
        const QPointF local = target->mapFrom(host, QPointF(at));
        const QPointF global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, {}, {});
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    TempFolder m_root;
    std::shared_ptr<WebStageView> m_web;
    int m_completes = 0;
    int m_errors = 0;
    QStringList m_selected;
    platform::Connection m_complete;
    platform::Connection m_error;
    platform::Connection m_select;
};

TEST_F(ListPageTest, ABatchIsShownATapReachesTheAppAndTheEndAsksForMore)
{
    EXPECT_TRUE(QFileInfo::exists(m_root.filePath(QStringLiteral("storage/wwwSource/planlist.js"))));
    EXPECT_TRUE(engine().shown());
    EXPECT_EQ(engine().viewPort(), QRectF(0, 0, 480, kPageHeight));

    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch(0, 20, 0));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.row .content').textContent")).toString(),
              titles[0]);
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.row .timer')[3].textContent + '|' + "
                                      "document.querySelectorAll('.row .year')[3].textContent"))
                  .toString(),
              QStringLiteral("重复事件|"));

    // The rows as the user sees them: the paper around white cards, the category's mark in the accent.
    std::shared_ptr<platform::BitmapData> shot;
    ASSERT_TRUE(waitFor(
        [&] {
            shot = engine().capture();
            return shot->getPixel(2, 2) == 0xF7F5F0u && shot->getPixel(29, 40) == 0x417A6Bu &&
                   shot->getPixel(240, 12) == 0xFFFFFFu;
        },
        kEngineDeadlineMs))
        << "the capture never showed the rows";
    const QString artifacts = platform::HeadlessStage::artifactsFolder();
    QDir().mkpath(artifacts);
    EXPECT_TRUE(shot->image().save(artifacts + QStringLiteral("/list-page.png")));

    // The second row, tapped.
    tapPage(QPoint(240, 8 + 64 + 8 + 32));
    EXPECT_EQ(nextSelect(), QStringLiteral("1"));

    // Scrolled to the end: the page asks for the next batch, once, and shows it below.
    evaluate(QStringLiteral("window.scrollTo(0, document.body.scrollHeight); true"));
    EXPECT_EQ(nextSelect(), WebStageView::NEXT_BATCH);
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION_NEW, batch(20, 5, 1));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 25")));
    EXPECT_TRUE(pageShows(QStringLiteral("document.getElementById('more').textContent === '没有更多了'")));
    EXPECT_EQ(m_selected.size(), 2) << "no request after the last batch";
}

TEST_F(ListPageTest, AHostileTitleIsShownAsTextAndRunsNothing)
{
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch(0, 10, 0));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 10")));
    EXPECT_EQ(
        evaluate(QStringLiteral("document.querySelectorAll('.row .content')[7].textContent")).toString(),
        QStringLiteral("<img src=x onerror=\u201Cwindow.pwned=1\u201C>\u201C引号\u201C&amp;"));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('img').length")).toInt(), 0);
    EXPECT_EQ(evaluate(QStringLiteral("typeof window.pwned")).toString(), QStringLiteral("undefined"));

    // A new first batch replaces the list.
    m_web->callWeb(WebStageView::CALL_JS_FUNCTION, batch(0, 3, 0));
    EXPECT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 3")));
}

} // namespace
