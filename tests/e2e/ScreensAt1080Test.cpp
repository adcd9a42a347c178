// The whole app on a 1080 x 1920 phone, driven by touches and keys into each of its main screens; every
// screen is saved as <name>-1080x1920.png and its main parts are checked to lie inside the screen, apart
// from each other and grown by the layout's factor.

#include "app/ApplicationFacade.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/BottomMediator.h"
#include "app/view/GridMediator.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/PageFixture.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/BottomBar.h"
#include "app/view/component/control/TopBar.h"
#include "app/view/component/edit/NoteShow.h"
#include "app/view/component/help/FirstView.h"
#include "app/view/component/part/listMode/ListModeWin.h"
#include "app/view/component/part/listMode/SearchBar.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserForm.h"
#include "app/view/component/user/UserLogin.h"
#include "app/view/component/user/UserShow.h"
#include "calendar/calendar/Grids.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "component/universal/button/BtnAdjustable.h"
#include "e2e/WholeAppFixture.h"
#include "phone/interfaces/IListItem.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhListGrid.h"
#include "phone/ui/PhSlideView.h"
#include "phone/ui/PhWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/io/CredentialStore.h"
#include "platform/io/Folders.h"
#include "platform/io/MemoryCredentialStore.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "platform/web/WebView.h"
#include "support/AppReset.h"
#include "support/PageValue.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "support/fake_server/FileServer.h"
#include "ui/controls/VlNumSel.h"
#include "webBridge/WebStageView.h"
#include "webBridge/media/Pontivel.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using platform::Date;
using platform::DisplayObject;

// Real time for the browser engine: generous for a loaded machine; the waits end when it has answered.
constexpr int kEngineDeadlineMs = 60000;

// At the factor below, the height comes to 1920 / 2.25 = 853.3 units of the 480-wide layout.
constexpr QSize kScreen(1080, 1920);
// 1080 / 480.
constexpr double kFactor = 2.25;

// A part of a screen and the least height it has once grown: its height at 480 times the factor, less
// a little for the rounding of text boxes.
struct Part
{
    const char* what;
    // May be null: a lookup that found nothing is passed on as it is, and checkParts() reports it
    // under the part's name.
    std::shared_ptr<DisplayObject> object;
    // In pixels of the grown screen, not layout units: a button 40 high at 480 is given as 40 *
    // 2.25 = 90. Parts that fill most of the screen give their pixels directly.
    double minHeight;
};

// Drives the app from a first run to one screen at a time. start() builds a fresh phone with its
// servers, the helpers after it act through taps, swipes and typed text, and checkParts() measures
// what is then on the stage. Most helpers return void because they use fatal assertions, so a
// caller that must stop on a failure wraps them in ASSERT_NO_FATAL_FAILURE.
class ScreensAt1080Test : public WholeAppFixture
{
protected:
    // The app is dropped here rather than left to the base class: this class's members are
    // destroyed before the base destructor runs, so the servers would otherwise go while the app
    // could still be using them.
    ~ScreensAt1080Test() override
    {
        dropAll();
        // The store is set through a static call and would outlast this fixture, so a later test
        // could find this one's login in it.
        platform::CredentialStore::setInstance(nullptr);
    }
    // The app gone, then the servers it talked to.
    void dropAll()
    {
        // start() also comes through here before its first launch, when there may be no stage to
        // advance.
        if (m_headless)
            // Glides and tips under way hold their targets until they end.
            m_headless->advance(6000);
        drop();
        // Built on m_servers->server, so it has to go before the servers do.
        m_files.reset();
        m_servers.reset();
    }
    // A first run on a new phone, on servers of its own: the intro over the home screen.
    void start()
    {
        // start() runs once for each screen of the test, so the previous screen's app and servers
        // must be gone before the folders and servers are replaced.
        dropAll();
        useFolders();
        // A new store each time, so the login made for one screen is not remembered on the next.
        platform::CredentialStore::setInstance(std::make_unique<platform::MemoryCredentialStore>());
        m_servers = std::make_unique<LoopbackServers>();
        m_files = std::make_unique<FileServer>(m_servers->server);
        // The number and password are the ones logInFromDrawer() types; change them together.
        AccountServer::Account account;
        account.usernum = QStringLiteral("10001");
        account.pw = QStringLiteral("secret");
        account.forumId = account.bbsid = QStringLiteral("501");
        account.id = QStringLiteral("7");
        account.name = QStringLiteral("小明");
        m_servers->account.addAccount(account);
        // Comes last, so that the app finds its folders, credential store and servers in place
        // from its first step.
        launch(kScreen);
    }
    // The first visible text field showing this text anywhere under the parent.
    static std::shared_ptr<platform::TextField> findText(const platform::Container& parent,
                                                         const QString& text)
    {
        // Depth first, in child order. A hidden child is passed over before the descent, so text
        // inside a hidden container is not found even if the field itself is visible. The text
        // must match exactly.
        for (const auto& child : parent.children()) {
            if (!child->visible())
                continue;
            if (const auto field = std::dynamic_pointer_cast<platform::TextField>(child);
                field && field->text() == text)
                return field;
            if (const auto inner = std::dynamic_pointer_cast<platform::Container>(child))
                if (auto found = findText(*inner, text))
                    return found;
        }
        return nullptr;
    }
    std::shared_ptr<DisplayObject> named(const QString& name) { return find(stage(), name); }
    // Null both when the intro has gone and when its start page has not been added yet, which lets
    // toStartPage() use it as its sign of arrival.
    std::shared_ptr<platform::Container> startPage()
    {
        const auto view = intro();
        return view ? std::dynamic_pointer_cast<platform::Container>(
                          view->pages()->getChildByName(QStringLiteral("startPage")))
                    : nullptr;
    }
    // Swipes through the intro's pictures to its start page.
    void toStartPage()
    {
        const auto view = intro();
        ASSERT_TRUE(view);
        // Each swipe runs 720 pixels to the left, two thirds of the width. The loop ends early
        // once the pager is gone, and the picture count keeps it from swiping for ever if the
        // pager stays.
        for (int i = 0; i < app::FirstView::PICTURES && view->pager(); ++i)
            swipe({900, 900}, {180, 900});
        ASSERT_TRUE(startPage()) << "the start page is reached by the swipes";
    }
    // The intro left by its start button, and the new-file screen it leads to by its cancel button.
    void toHome()
    {
        ASSERT_NO_FATAL_FAILURE(toStartPage());
        tapCentre(*startPage()->getChildByName(app::FirstView::START_BTN));
        // Found by its label, since the search covers the whole stage and needs no knowledge of
        // how the new-file screen is built.
        const auto cancel = findText(stage(), QStringLiteral("取消"));
        ASSERT_TRUE(cancel) << "the start leads to the new-file screen";
        tapCentre(*cancel);
        ASSERT_FALSE(intro());
    }
    // Notes of this month, as the editor saves them.
    static void addNotes()
    {
        struct Planned
        {
            const char* title;
            int firstDay;
            int lastDay;
        };
        // Six notes, a number searchList() relies on, and just one title contains the "报告" it
        // searches for. The 14th lies within the trip of the 12th to 16th, so the month has a day
        // with two notes.
        for (const Planned& s :
             {Planned{"国庆出游", 1, 3}, Planned{"产品评审会", 5, 5}, Planned{"出差上海", 12, 16},
              Planned{"给妈妈买生日礼物", 14, 14}, Planned{"季度报告", 20, 22}, Planned{"牙医复诊", 27, 27}}) {
            auto note = std::make_shared<calendar::XmlObj>();
            note->id = QString::number(calendar::XmlObj::getIndex());
            note->status = calendar::XmlObj::ADD;
            note->title = QString::fromUtf8(s.title);
            // The month counts from 0, so 9 is October; the month wheel, which counts from 1, is
            // expected to show 10.
            note->startDate = Date(2026, 9, s.firstDay, 9, 0);
            note->endDate = Date(2026, 9, s.lastDay, 18, 0);
            calendar::DataManage::getInstance().changeData(note);
        }
    }

    std::shared_ptr<app::TopBar> topBar() { return homePart<app::TopBar>(); }
    std::shared_ptr<app::FileBrow> drawer() { return homePart<app::FileBrow>(); }
    void openMenu() { tapCentre(*named(QStringLiteral("menuBtn"))); }
    // Opens the menu itself, so call it with the menu closed. The entry is looked up after that
    // tap, by its display name.
    void chooseInMenu(const QString& entry)
    {
        openMenu();
        const auto item = named(entry);
        ASSERT_TRUE(item) << "the menu lists " << entry.toStdString();
        tapCentre(*item);
    }
    void openDrawer()
    {
        tapCentre(*drawer()->synchroGorud()->getChildByName(QStringLiteral("upTag")));
        ASSERT_EQ(drawer()->y(), 0) << "the arrow opens the drawer";
    }
    // Logs in through the drawer's login button and form, as a user does.
    void logInFromDrawer()
    {
        ASSERT_NO_FATAL_FAILURE(openDrawer());
        tapCentre(*drawer()->btnRow()->getChildByName(QStringLiteral("btn0")));
        const auto box = drawer()->userBox();
        ASSERT_TRUE(box && box->login());
        const auto& form = *box->login();
        // Row 0 takes the number and row 1 the password. The tap comes before the typing because
        // typed text goes to the field that has the focus.
        for (const auto& [row, text] :
             {std::pair{0, QStringLiteral("10001")}, std::pair{1, QStringLiteral("secret")}}) {
            tapCentre(*form.list()->setToItem(row));
            m_headless->typeText(text);
        }
        tapCentre(*form.btn()->getChildByName(QStringLiteral("btn1")));
        // Each look also moves the app's clock on by 100 ms, so its timed steps continue while the
        // server's answer is awaited.
        ASSERT_TRUE(waitFor([this] {
            m_headless->advance(100);
            return drawer()->userShow() && drawer()->userShow()->visible();
        }));
        // The login's tip slides away from over the strip.
        m_headless->advance(6000);
    }
    // The year wheel from its chip, or the month wheel from the month's figure after it.
    void openWheel(bool months)
    {
        // The month wheel is reached by way of the year wheel too, so this tap is made in both
        // cases.
        tapCentre(*find(*bottom(), QStringLiteral("yearBg")));
        if (!months)
            return;
        // The year wheel's window is closed and given 600 ms to go before the month's figure is
        // tapped.
        bottom()->window()->close();
        m_headless->advance(600);
        tapCentre(*find(*bottom(), QStringLiteral("_monthTxt")));
    }
    // The year or month of the wheel's row at the middle of its mask.
    static int middleRow(const ui::VlNumSel& wheel)
    {
        // -1 stands for no mask or no row at the middle. It equals neither the expected year nor
        // the expected month, so the caller's comparison fails instead of passing by chance.
        if (!wheel.mask())
            return -1;
        // Mask and rows are both measured with getBounds(nullptr), in the same coordinates, so the
        // wheel's scroll position is already counted in.
        const QPointF middle = wheel.mask()->getBounds(nullptr).center();
        for (const auto& child : wheel.children()) {
            // Children that are not list rows give a null cast and are skipped.
            const auto* row = dynamic_cast<const phone::IListItem*>(child.get());
            if (row && child->getBounds(nullptr).contains(middle))
                return row->data().get(QStringLiteral("id")).toInt32();
        }
        return -1;
    }
    // List mode from the menu, a search typed into its bar, the page's rows snapped into the tree.
    void searchList()
    {
        ASSERT_NO_FATAL_FAILURE(chooseInMenu(app::TopBar::LIST_DATE));
        const auto list = topBar()->listMode();
        ASSERT_TRUE(list);
        platform::WebView& engine = list->webListPanel()->webList()->view()->view();
        // Looks at the page again and again until the script gives true. Frames are run before
        // each look so that the app moves on between them.
        const auto shows = [&](const QString& script) {
            return waitFor(
                [&] {
                    m_headless->frames(6);
                    return pageValue(engine, script, kEngineDeadlineMs).toBool();
                },
                kEngineDeadlineMs);
        };
        // One row for each note of addNotes(), which must have run before this. Waiting for all
        // six also shows that the later drop to one is the search's doing.
        ASSERT_TRUE(shows(QStringLiteral("document.querySelectorAll('.row').length === 6")));
        const auto skin =
            std::dynamic_pointer_cast<platform::Container>(list->searchBar()->children().front());
        tapCentre(*skin->getChildByName(QStringLiteral("txt")));
        m_headless->typeText(QStringLiteral("报告"));
        // The document can hold one row before the engine has painted it, hence the further wait
        // on the pixels below.
        ASSERT_TRUE(shows(QStringLiteral("document.querySelectorAll('.row').length === 1")));
        // The page is drawn by the engine beside the tree; its snapshot stands in for it in the image,
        // taken once the engine has drawn the one card left: white at the top, paper further down.
        ASSERT_TRUE(waitFor(
            [&] {
                m_headless->frames(1);
                const auto shot = engine.capture();
                return shot->getPixel(40, 100) == 0xFFFFFFu && shot->getPixel(40, 400) == 0xF7F5F0u;
            },
            kEngineDeadlineMs));
        // Must follow the wait on the pixels, or the snapshot would keep the list as it was before
        // the search.
        list->freeze();
        m_headless->frames(1);
    }

    // A missing part ends the check at once, since there is nothing to measure; a wrong place or
    // size is recorded and the other parts are still looked at.
    void checkParts(const std::vector<Part>& parts)
    {
        // A pixel of slack for outlines drawn on the edge and half-pixel sizes.
        const QRectF screen = QRectF(QPointF(0, 0), QSizeF(kScreen)).adjusted(-1, -1, 1, 1);
        // Filled in step with parts: a missing one returns before the second loop, so the same
        // index names the same part in both.
        std::vector<QRectF> boxes;
        for (const Part& part : parts) {
            SCOPED_TRACE(part.what);
            ASSERT_TRUE(part.object);
            EXPECT_TRUE(part.object->stage()) << "on the stage";
            const QRectF box = part.object->getBounds(nullptr);
            EXPECT_TRUE(screen.contains(box)) << "inside the screen: " << ::testing::PrintToString(box);
            EXPECT_GE(box.height(), part.minHeight)
                << "grown with the screen: " << ::testing::PrintToString(box);
            boxes.push_back(box);
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // Neighbours may share less than a pixel: boxes ending at 100 and starting at 99.5
                // overlap by 0.5 and pass, while a start at 98 gives 2 and fails, if they also
                // share a pixel or more the other way.
                const QRectF both = boxes[i].intersected(boxes[j]);
                EXPECT_TRUE(both.isEmpty() || both.width() < 1 || both.height() < 1)
                    << parts[i].what << " and " << parts[j].what << " overlap";
            }
    }

    std::unique_ptr<LoopbackServers> m_servers;
    std::unique_ptr<FileServer> m_files;
};

// Each entry of the table starts from a new first run, so entries do not depend on one another and
// can be added, removed or reordered freely.
TEST_F(ScreensAt1080Test, EachScreenIsDrivenToAndFillsTheWideScreen)
{
    struct Screen
    {
        const char* name;
        std::function<void()> drive;
        // A function rather than a list, because the objects do not exist until drive() has
        // brought the screen up.
        std::function<std::vector<Part>()> parts;
    };
    const std::vector<Screen> screens{
        {"intro-page", [] {},
         [this] {
             // Nothing to drive here: start() already leaves the intro's first picture showing.
             const auto view = intro();
             return std::vector<Part>{
                 {"the first picture",
                  view ? view->pages()->getChildByName(QStringLiteral("page0")) : nullptr, 1900}};
         }},
        {"intro-start", [this] { toStartPage(); },
         [this] {
             const auto page = startPage();
             return std::vector<Part>{{"the start button",
                                       page ? page->getChildByName(app::FirstView::START_BTN) : nullptr,
                                       40 * kFactor}};
         }},
        {"home-notes",
         [this] {
             toHome();
             addNotes();
             m_headless->advance(1000);
         },
         [this] {
             const auto b = bottom();
             return std::vector<Part>{
                 {"the grid", grid()->grids(), 1000},
                 {"the year chip", b ? find(*b, QStringLiteral("yearBg")) : nullptr, 30 * kFactor},
                 {"today", b ? find(*b, QStringLiteral("today")) : nullptr, 30 * kFactor},
                 {"the drawer's strip", homePart<app::FileBrow>()->synchroGorud(), 60 * kFactor},
             };
         }},
        {"year-wheel",
         [this] {
             toHome();
             openWheel(false);
         },
         [this] {
             const auto b = bottom();
             // The wheel should open on the current year, the one addNotes() uses as well.
             EXPECT_EQ(middleRow(*b->yearList()), 2026);
             return std::vector<Part>{{"the wheel", b->yearList(), 200 * kFactor}};
         }},
        {"month-wheel",
         [this] {
             toHome();
             openWheel(true);
         },
         [this] {
             const auto b = bottom();
             EXPECT_EQ(middleRow(*b->monthList()), 10);
             return std::vector<Part>{{"the wheel", b->monthList(), 200 * kFactor}};
         }},
        {"main-menu",
         [this] {
             toHome();
             openMenu();
         },
         [this] {
             return std::vector<Part>{{"the four-day entry", named(app::TopBar::FOUR_DATE), 30 * kFactor},
                                      {"the list entry", named(app::TopBar::LIST_DATE), 30 * kFactor},
                                      {"the exit entry", named(QStringLiteral("exit")), 30 * kFactor}};
         }},
        {"four-days",
         [this] {
             toHome();
             addNotes();
             chooseInMenu(app::TopBar::FOUR_DATE);
         },
         [this] {
             const auto b = bottom();
             return std::vector<Part>{{"the grid", grid()->grids(), 1000},
                                      {"today", find(*b, QStringLiteral("today")), 30 * kFactor},
                                      {"the drawer's strip", drawer()->synchroGorud(), 60 * kFactor}};
         }},
        {"list-search",
         [this] {
             toHome();
             addNotes();
             searchList();
         },
         [this] {
             const auto list = topBar()->listMode();
             return std::vector<Part>{{"the search bar", list ? list->searchBar() : nullptr, 40 * kFactor},
                                      {"the drawer's strip", drawer()->synchroGorud(), 60 * kFactor}};
         }},
        {"drawer-logged-out",
         [this] {
             toHome();
             openDrawer();
         },
         [this] {
             const auto d = drawer();
             const auto browBtns =
                 std::dynamic_pointer_cast<platform::Container>(d->mainGorud()->getChildByName(QStringLiteral("browBtns")));
             return std::vector<Part>{
                 {"the strip", d->synchroGorud(), 60 * kFactor},
                 {"the file details", d->mainGorud()->getChildByName(QStringLiteral("fileMsg")), 110 * kFactor},
                 {"the login row", d->btnRow(), 95 * kFactor},
                 {"the server files' title", browBtns->getChildByName(QStringLiteral("fileTitle")), 30 * kFactor},
                 {"the refresh button", browBtns->getChildByName(QStringLiteral("renewBtn")), 40 * kFactor}};
         }},
        {"drawer-logged-in",
         [this] {
             toHome();
             // Opens the drawer itself, so no openDrawer() is needed before it.
             logInFromDrawer();
         },
         [this] {
             const auto d = drawer();
             return std::vector<Part>{{"the strip", d->synchroGorud(), 60 * kFactor},
                                      {"the greeting", d->userShow(), 40 * kFactor}};
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        ASSERT_NO_FATAL_FAILURE(start());
        // A fatal failure in a helper returns from that helper alone; this wrapper is what ends
        // the test for it.
        ASSERT_NO_FATAL_FAILURE(s.drive());
        // Lets movements started by the last touch come to rest before the picture and the
        // measuring.
        m_headless->advance(1000);
        // Saved before the parts are checked, so a failed check still leaves its picture to look
        // at.
        EXPECT_TRUE(
            m_headless->screenshot(QStringLiteral("%1-1080x1920.png").arg(QString::fromLatin1(s.name))));
        // Not wrapped, unlike the steps above: a failure in one screen's parts still lets the
        // following screens run.
        checkParts(s.parts());
    }
}

} // namespace
