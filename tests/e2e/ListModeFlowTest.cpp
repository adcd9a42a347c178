// List mode through the whole app, with the shipped list page in the real browser engine: chosen in the
// main menu, searched by typing into its bar, a row tapped in the page opens its note, and the month view
// comes back from the menu. Another file opened from the local file list, and a note saved in the editor,
// are listed at once.

#include "app/data/GlobalSet.h"
#include "app/view/component/LoadedTip.h"
#include "app/view/component/control/MenuList.h"
#include "app/view/component/edit/EditNote.h"
#include "app/view/component/part/LocalFileList.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "calendar/calendar/Grids.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/AppFlowFixture.h"
#include "phone/screen/ScreenManage.h"
#include "platform/display/BitmapData.h"
#include "platform/web/WebEngineSetup.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewHost.h"
#include "support/PageValue.h"
#include "support/WaitFor.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace {

// Real time: generous for a loaded machine; the waits end as soon as the engine has answered.
constexpr int kEngineDeadlineMs = 60000;
const QString Word = QStringLiteral("会议");
constexpr quint32 kPaper = 0xF7F5F0;

class ListModeFlowTest : public AppFlowTest
{
protected:
    void SetUp() override
    {
        if (!platform::WebEngineSetup::prepared())
            GTEST_SKIP() << "Qt WebEngine needs platform::WebEngineSetup::prepare() in the test main";
        // The word stands in the titles of some notes and only in the content of others.
        const QStringList titles = {"产品评审",   "给妈妈买礼物", "缴水电费",
                                    "读书第三章", "和小王午饭",   "交季度报告"};
        NoteFile file{QStringLiteral("工作"), {}};
        for (int i = 1; i <= kNotes; ++i) {
            Note note{titles.at(i % titles.size()) + QString::number(i), QStringLiteral("备注"), 1 + i % 28,
                      QString::number(i % 2)};
            if (i % 5 == 0)
                note.title = QStringLiteral("周%1%2").arg(i).arg(Word);
            else if (i % 7 == 0)
                note.content = QStringLiteral("下午的%1带上材料").arg(Word);
            if (note.title.contains(Word) || note.content.contains(Word))
                m_matching << note.title;
            file.notes.push_back(note);
        }
        m_matching.sort();
        m_newest = file.notes.back().title;
        // A second, smaller file made before it; the large one is the one open.
        ASSERT_NO_FATAL_FAILURE(
            madeEarlier({{QStringLiteral("生活"), {{m_other.at(0), {}, 3}, {m_other.at(1), {}, 9}}}, file}));
        ASSERT_NO_FATAL_FAILURE(start());
    }

    // The first text under the object: the label of a menu entry.
    static QString labelOf(const platform::DisplayObject& object)
    {
        if (const auto* field = dynamic_cast<const platform::TextField*>(&object))
            return field->text();
        const auto* container = dynamic_cast<const platform::Container*>(&object);
        for (const auto& child : container ? container->children() : decltype(container->children()){})
            if (const QString text = labelOf(*child); !text.isNull())
                return text;
        return {};
    }
    // A tap on the top bar's menu button, then on the entry of that name, which reads the label.
    void choose(const QString& entry, const QString& label)
    {
        tapOn(*find(*topBar(), QStringLiteral("menuBtn")));
        const auto menu = topBar()->menu();
        ASSERT_TRUE(menu && menu->visible()) << "the menu button opens the menu";
        if (const auto list = topBar()->listMode(); list && list->visible()) {
            EXPECT_FALSE(engine().shown()) << "the native page would lie over the menu";
        }
        const auto item = find(*menu, entry);
        ASSERT_TRUE(item) << entry.toStdString();
        EXPECT_EQ(labelOf(*item), label);
        tapOn(*item);
        EXPECT_FALSE(menu->visible());
    }

    static app::ListModeWin& list() { return *topBar()->listMode(); }
    static platform::WebView& engine() { return list().webListPanel()->webList()->view()->view(); }
    QVariant evaluate(const QString& script) { return pageValue(engine(), script, kEngineDeadlineMs); }
    // Until the script is true in the page, the virtual clock running meanwhile so that the page's
    // calls reach list mode.
    bool pageShows(const QString& script)
    {
        return waitFor(
            [&] {
                m_headless->frames(6);
                return evaluate(script).toBool();
            },
            kEngineDeadlineMs);
    }
    QStringList pageRows()
    {
        QStringList rows =
            evaluate(QStringLiteral("Array.from(document.querySelectorAll('.row .content'))"
                                    ".map(function (e) { return e.textContent; }).join('\\n')"))
                .toString()
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        rows.sort();
        return rows;
    }
    QString countText() const { return textOf(list(), QStringLiteral("tip")); }

    // A press and release of the mouse on the native page at this stage point, as the window would
    // hand them to the view that shows there.
    void tapPage(QPointF at)
    {
        QWidget* host = platform::WebViewHost::of(stage());
        ASSERT_TRUE(host);
        QWidget* target = host->childAt(at.toPoint());
        ASSERT_TRUE(target) << "no native view shows at that point";
        const QPointF local = target->mapFrom(host, at.toPoint());
        for (const QEvent::Type type :
             {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, local, target->mapToGlobal(local),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
    // Where the page draws its row, in stage pixels.
    QRectF rowOnStage(int row)
    {
        const QJsonObject box =
            QJsonDocument::fromJson(
                evaluate(QStringLiteral(
                             "JSON.stringify(document.querySelectorAll('.row')[%1].getBoundingClientRect())")
                             .arg(row))
                    .toString()
                    .toUtf8())
                .object();
        return QRectF(box[QStringLiteral("x")].toDouble(), box[QStringLiteral("y")].toDouble(),
                      box[QStringLiteral("width")].toDouble(), box[QStringLiteral("height")].toDouble())
            .translated(engine().viewPort().topLeft());
    }

    // The page as the engine has painted it, once it has: the capture is blank before the first paint,
    // and it keeps showing an earlier list (stale) for a while after the page changed, and half-changed
    // ones after that. The page draws two frames of what its document holds; then the capture is taken
    // once two in a row agree.
    QImage pagePainted(const QImage& stale = {})
    {
        evaluate(QStringLiteral("window.painted = false; requestAnimationFrame(() => "
                                "requestAnimationFrame(() => { window.painted = true; }))"));
        EXPECT_TRUE(pageShows(QStringLiteral("window.painted === true")));
        QImage page;
        QImage before;
        EXPECT_TRUE(waitFor(
            [&] {
                m_headless->frames(1);
                before = std::exchange(page, engine().capture()->image());
                return page.pixel(2, 2) == (0xFF000000u | kPaper) && page != stale && page == before;
            },
            kEngineDeadlineMs));
        return page;
    }
    // The screen as the user sees it: the stage, and the native page over its view port.
    bool shot(const QString& name, const QImage& stale = {})
    {
        const QImage page = pagePainted(stale);
        QImage image = m_headless->image().copy();
        QPainter(&image).drawImage(engine().viewPort().topLeft(), page);
        const QDir folder(platform::HeadlessStage::artifactsFolder());
        return folder.mkpath(QStringLiteral(".")) && image.save(folder.absoluteFilePath(name), "PNG");
    }
    // A tap on the page's row, then the page's call and the editor's slide.
    void tapRow(int row)
    {
        ASSERT_NO_FATAL_FAILURE(tapPage(rowOnStage(row).center()));
        ASSERT_TRUE(waitFor(
            [&] {
                m_headless->frames(6);
                return editorOnTop() != nullptr;
            },
            kEngineDeadlineMs))
            << "the tapped row opened no editor";
        m_headless->advance(1000);
    }
    static std::shared_ptr<app::EditNote> editorOnTop()
    {
        const auto editor = grid()->viewNote();
        const bool onTop = editor && phone::ScreenManage::getInstance().currentPage().get() ==
                                         static_cast<const phone::IScreen*>(editor.get());
        return onTop ? editor : nullptr;
    }

    static constexpr int kNotes = 36;
    QStringList m_matching;
    QString m_newest;
    const QStringList m_other{QStringLiteral("看牙医"), QStringLiteral("交房租")};
};

} // namespace

TEST_F(ListModeFlowTest, ChosenInTheMenuSearchedByTypingARowOpensItsNoteAndTheMonthViewComesBack)
{
    ASSERT_NO_FATAL_FAILURE(choose(app::TopBar::LIST_DATE, QStringLiteral("列表")));
    ASSERT_TRUE(topBar()->listMode()) << "the first choice of the list makes list mode";
    EXPECT_FALSE(grid()->grids()->visible());
    EXPECT_FALSE(grid()->noteShow()->visible());
    ASSERT_TRUE(waitFor([] { return list().webListPanel()->ready(); }, kEngineDeadlineMs))
        << "the page never reported ready";
    EXPECT_FALSE(app::GlobalFile::getInstance().loadBar()->visible())
        << "the loading indicator goes with the wait";

    // The first batch, newest first.
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));
    EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(kNotes));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.row .content').textContent")).toString(),
              m_newest);
    EXPECT_TRUE(engine().shown());

    // Typed into the search bar, the word narrows the list to the notes that hold it.
    const QImage full = pagePainted();
    tapOn(*find(list(), QStringLiteral("txt")));
    m_headless->typeText(Word);
    EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(m_matching.size()));
    ASSERT_TRUE(
        pageShows(QStringLiteral("document.querySelectorAll('.row').length === %1").arg(m_matching.size())));
    EXPECT_EQ(pageRows(), m_matching);
    EXPECT_TRUE(shot(QStringLiteral("list-mode-e2e.png"), full));

    // A tap on a row in the page opens the editor on that note.
    const QString tapped =
        evaluate(QStringLiteral("document.querySelectorAll('.row .content')[2].textContent")).toString();
    ASSERT_NO_FATAL_FAILURE(tapRow(2));
    const auto editor = editorOnTop();
    ASSERT_TRUE(editor && editor->xmlObj());
    EXPECT_EQ(editor->xmlObj()->title, tapped);
    EXPECT_EQ(editor->title(), tapped);
    EXPECT_FALSE(engine().shown()) << "the page would lie over the editor";
    // Only the home screen heeds the back key.
    m_headless->backKey();
    m_headless->advance(1000);
    EXPECT_EQ(editorOnTop(), editor);
    EXPECT_FALSE(engine().shown());

    // Its back button: list mode shows again with the search it had.
    tapOn(*editor->backBtn);
    m_headless->advance(1000);
    EXPECT_FALSE(editorOnTop());
    EXPECT_FALSE(list().detached());
    EXPECT_TRUE(list().visible());
    EXPECT_TRUE(engine().shown());
    EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(m_matching.size()));
    EXPECT_EQ(pageRows(), m_matching);

    // The clear button empties the search: the whole list again, newest first.
    tapOn(*find(list(), QStringLiteral("close")));
    EXPECT_EQ(textOf(list(), QStringLiteral("txt")), QString());
    EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(kNotes));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('.row .content').textContent")).toString(),
              m_newest);

    // The month view from the menu: the grid with its note bars, list mode and its page gone.
    ASSERT_NO_FATAL_FAILURE(choose(app::TopBar::MONTH_DATE, QStringLiteral("月视图")));
    EXPECT_EQ(app::GlobalSet::getInstance().modeID, app::TopBar::MONTH_DATE);
    EXPECT_TRUE(grid()->grids()->visible());
    EXPECT_TRUE(grid()->noteShow()->visible());
    EXPECT_FALSE(barTitles().isEmpty());
    EXPECT_FALSE(list().visible());
    EXPECT_TRUE(list().detached());
    EXPECT_FALSE(engine().shown());
}

TEST_F(ListModeFlowTest, AFileOpenedFromTheLocalFileListIsListedInPlaceOfTheOneBefore)
{
    ASSERT_NO_FATAL_FAILURE(choose(app::TopBar::LIST_DATE, QStringLiteral("列表")));
    ASSERT_TRUE(waitFor([] { return list().webListPanel()->ready(); }, kEngineDeadlineMs));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));

    pagePainted();

    // The file list drops down over list mode, whose page stands still as a snapshot beneath it.
    tapOn(*find(*topBar(), QStringLiteral("clickTag")));
    ASSERT_NO_FATAL_FAILURE(arrive());
    const auto& files = topBar()->localFileList();
    ASSERT_TRUE(files->isOpen());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(engine().shown()) << "the native page would lie over the file list";
    EXPECT_TRUE(m_headless->screenshot(QStringLiteral("local-list-e2e-over-list-mode.png")));
    const auto content =
        std::dynamic_pointer_cast<platform::Container>(find(*files, QStringLiteral("content")));
    ASSERT_TRUE(content && content->numChildren() == 2);
    const auto other = content->getChildAt(1);
    ASSERT_EQ(textOf(*other, QStringLiteral("label")), QStringLiteral("生活.qxf"));
    tapOn(*find(*other, QStringLiteral("label")));
    ASSERT_NO_FATAL_FAILURE(arrive());

    EXPECT_EQ(openName(), QStringLiteral("生活.qxf"));
    EXPECT_FALSE(files->isOpen());
    EXPECT_TRUE(engine().shown());
    EXPECT_EQ(countText(), QStringLiteral("共2条"));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 2")));
    QStringList expected = m_other;
    expected.sort();
    EXPECT_EQ(pageRows(), expected);
}

TEST_F(ListModeFlowTest, ANoteSavedInTheEditorOpenedFromARowIsListedAnewWithTheSearchCleared)
{
    ASSERT_NO_FATAL_FAILURE(choose(app::TopBar::LIST_DATE, QStringLiteral("列表")));
    ASSERT_TRUE(waitFor([] { return list().webListPanel()->ready(); }, kEngineDeadlineMs));
    // The number of the newest note that holds the word finds it alone; its title gets a word more in
    // the editor.
    tapOn(*find(list(), QStringLiteral("txt")));
    m_headless->typeText(QStringLiteral("35"));
    EXPECT_EQ(countText(), QStringLiteral("共1条"));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 1")));
    ASSERT_EQ(pageRows(), QStringList({"周35会议"}));
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    const auto editor = editorOnTop();
    ASSERT_TRUE(editor);
    tapOn(*find(*editor, QStringLiteral("_title")));
    m_headless->typeText(QStringLiteral("改期"));
    ASSERT_EQ(editor->title(), QStringLiteral("周35会议改期"));
    tapOn(*editor->okBtn);
    m_headless->advance(1000);

    // Home again: the whole list, newest first, with the new title, and the search input empty.
    EXPECT_FALSE(editorOnTop());
    EXPECT_TRUE(engine().shown());
    EXPECT_EQ(textOf(list(), QStringLiteral("txt")), QString());
    EXPECT_EQ(countText(), QStringLiteral("共%1条").arg(kNotes));
    ASSERT_TRUE(pageShows(QStringLiteral("document.querySelectorAll('.row').length === 20")));
    EXPECT_TRUE(pageRows().contains(QStringLiteral("周35会议改期")));
    EXPECT_FALSE(pageRows().contains(QStringLiteral("周35会议")));
}
