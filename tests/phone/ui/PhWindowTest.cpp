/*
 * Takes popup windows through showing, closing, hiding and resizing on a headless stage and
 * compares the order of what they report. The windows, the history and the home page write to one
 * shared log, and taken() returns its entries and empties it, so a test calls it just before the
 * action it examines. Closing removes a plain window from its layer, while a back-hide window
 * stays there invisible and can be shown again. A second fixture covers a window with no home page
 * beneath it.
 */
#include "phone/ui/PhWindow.h"

#include "_public/_net/ShippedSkins.h"
#include "app/data/GlobalSet.h"
#include "phone/screen/ScreenCanvas.h"
#include "phone/ui/WindowFixture.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using phone::PhWindow;
using phone::ScreenCanvas;
using platform::Event;

namespace {

// Windows on the shipped skins, over a home page "H" that logs its taps.
class PhWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to succeed first, since the next line already uses the home page.
        ASSERT_NO_FATAL_FAILURE(WindowFixture::SetUp());
        m_taps = home->on(Event::CLICK, [this](Event&) { log.append(QStringLiteral("H:click")); });
        // Drops whatever the set-up itself logged, so that a test starts with an empty log.
        taken();
    }
    // A window watched under its name, with its "closing" and "close" and its final removal logged.
    std::shared_ptr<PhWindow> window(const QString& name, bool backHide = false)
    {
        auto made = platform::make<PhWindow>();
        made->setUseBackHide(backHide);
        // The callbacks keep their own copy of the name, because they run long after this function
        // has returned.
        made->setCallRemove({&m_owner, [this, name] { log.append(name + ":callRemove"); }});
        watch(*made, name);
        for (const QString& type : {Event::CLOSING, Event::CLOSE})
            m_closes.emplace_back(
                made->on(type, [this, name](Event& e) { log.append(name + ":" + e.type()); }));
        return made;
    }

    void tapCloseButton(const PhWindow& w)
    {
        // The point is given in the button's own coordinates and converted to the stage's, so the
        // tap hits the button wherever the window stands.
        const QPointF centre = w.closeBtn->localToGlobal(QPointF(24, 24));
        tap(centre.x(), centre.y());
    }

private:
    platform::ScopedConnection m_taps;
    std::vector<platform::ScopedConnection> m_closes;
    // The owner of the windows' callRemove.
    platform::Trackable m_owner;
};

// What a window named W logs when it is first shown. The list is compared as a whole, so one extra
// entry or a changed order fails the test.
const QStringList showing = {"W:effectShow", "history:win_show", "W:effectShowEnd", "history:change"};

TEST_F(PhWindowTest, AWindowShowsAtOnceOverThePageAndIsRemovedWhenClosed)
{
    const auto w = window(QStringLiteral("W"));
    w->addToStage();
    EXPECT_EQ(taken(), showing) << "the page beneath is left shown";
    EXPECT_EQ(home->currentState(), "effectShowEnd");
    EXPECT_TRUE(home->visible());

    // Closed from code, the window sends no "closing"; that event belongs to the close button. The
    // owner's callRemove runs before effectRemoveEnd, and "close" comes last, after the history
    // has changed.
    w->close();
    EXPECT_EQ(taken(), QStringList({"W:removeActive", "W:effectRemove", "history:win_hide", "W:callRemove",
                                    "W:effectRemoveEnd", "history:change", "W:close"}))
        << "renewing the page does nothing";
    EXPECT_EQ(w->parent(), nullptr);
    // The cast yields the address of the page's IScreen part, which is the pointer the history
    // gives back.
    EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(home.get()));
}

TEST_F(PhWindowTest, ABackHideWindowHidesAndShowsAgainOncePerShowing)
{
    const auto w = window(QStringLiteral("W"), true);
    w->addToStage();
    taken();
    tapCloseButton(*w);
    EXPECT_EQ(taken(), QStringList({"W:closing", "W:removeActive", "W:effectHide", "W:effectHideEnd",
                                    "history:win_hide", "history:change", "W:close"}));
    EXPECT_FALSE(w->visible());
    EXPECT_EQ(w->parent(), layer.get());

    // As an owner shows it again: it is on the stage, so only intoActive shows and pushes it.
    w->addToStage();
    // On a second showing intoActive and the history's change come before effectShow, whereas on a
    // first showing the change comes last.
    w->intoActive();
    EXPECT_EQ(taken(), QStringList({"W:intoActive", "history:change", "W:effectShow", "history:win_show",
                                    "W:effectShowEnd"}));
    EXPECT_TRUE(w->visible());
    // Showing the window again also raises it to the top of its layer.
    EXPECT_EQ(layer->getChildIndex(*w), layer->numChildren() - 1);
    // This log equals that of the first close without "closing", so nothing is reported twice
    // after a second showing.
    w->close();
    EXPECT_EQ(taken(), QStringList({"W:removeActive", "W:effectHide", "W:effectHideEnd", "history:win_hide",
                                    "history:change", "W:close"}));
}

TEST_F(PhWindowTest, ClosingAWindowBeneathTheTopTakesOutOnlyThatWindow)
{
    // The expected log of closing the lower window, and whether that window still has a parent
    // afterwards.
    struct Case
    {
        const char* what;
        bool backHide;
        QStringList closing;
        bool attached;
    };
    // Beneath another window a plain one goes without effectRemove, and win_hide follows
    // effectRemoveEnd. When the top window closes, win_hide comes earlier, before callRemove.
    const std::vector<Case> cases = {
        {"removed at once",
         false,
         {"W:removeActive", "W:callRemove", "W:effectRemoveEnd", "history:win_hide", "history:change",
          "W:close"},
         false},
        {"hidden",
         true,
         {"W:removeActive", "W:effectHide", "W:effectHideEnd", "history:win_hide", "history:change",
          "W:close"},
         true},
    };
    for (const Case& c : cases) {
        const auto w = window(QStringLiteral("W"), c.backHide);
        const auto v = window(QStringLiteral("V"));
        w->addToStage();
        v->addToStage();
        taken();
        w->close();
        EXPECT_EQ(taken(), c.closing) << c.what;
        EXPECT_EQ(w->parent() != nullptr, c.attached) << c.what;
        EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(v.get())) << c.what;
        EXPECT_TRUE(v->visible()) << c.what;
        // The two screens left are the home page and V; W has gone from the history even where it
        // is only hidden.
        EXPECT_EQ(history().cacheList().size(), 2u) << c.what;
        // Closing V and emptying the log lets the next case begin with the home page as the
        // current screen.
        v->close();
        taken();
    }
}

// The owner's answer to the close button opens the next window before this one closes.
TEST_F(PhWindowTest, AWindowOpenedWhileClosingStays)
{
    const auto w = window(QStringLiteral("W"));
    const auto next = window(QStringLiteral("N"));
    // The new window is shown inside the "closing" event, so W is no longer on top when its own
    // removal starts. That is why its part of the log is the one for a window beneath the top,
    // without effectRemove.
    const platform::ScopedConnection opens = w->on(Event::CLOSING, [&](Event&) { next->addToStage(); });
    w->addToStage();
    taken();
    tapCloseButton(*w);
    EXPECT_EQ(taken(), QStringList({"W:closing", "N:effectShow", "history:win_show", "N:effectShowEnd",
                                    "history:change", "W:removeActive", "W:callRemove", "W:effectRemoveEnd",
                                    "history:win_hide", "history:change", "W:close"}));
    EXPECT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(next.get()));
    EXPECT_EQ(next->parent(), layer.get());
    next->close();
}

TEST_F(PhWindowTest, AWindowRemovedAtOnceByGoingHomeStillSaysItHasGone)
{
    const auto w = window(QStringLiteral("W"));
    const auto v = window(QStringLiteral("V"));
    w->addToStage();
    v->addToStage();
    taken();
    // Going home removes both windows, the lower one first, and each reports its own win_hide. The
    // history reports a single change at the end, and neither window sends "close".
    history().toHome();
    EXPECT_EQ(taken(), QStringList({"W:removeActive", "W:callRemove", "W:effectRemoveEnd", "history:win_hide",
                                    "V:removeActive", "V:effectRemove", "history:win_hide", "V:callRemove",
                                    "V:effectRemoveEnd", "history:change"}));
}

TEST_F(PhWindowTest, AHiddenWindowSaysItHasGoneOnlyOnce)
{
    const auto w = window(QStringLiteral("W"));
    w->addToStage();
    const auto page = platform::make<ScreenCanvas>();
    fill(*page, 480, 800);
    page->addToStage();
    // Half a second lets the page finish coming in, after which the window beneath has been hidden
    // and has reported it.
    advance(500);
    EXPECT_EQ(log.count("history:win_hide"), 1) << "a page over the window hides it";
    taken();
    // The hidden window still has to leave its layer here, but without a second win_hide, since
    // the first was already taken from the log.
    history().toHome();
    advance(500);
    EXPECT_EQ(log.count("history:win_hide"), 0) << log.join(", ").toStdString();
    EXPECT_EQ(w->parent(), nullptr);
}

TEST_F(PhWindowTest, ADefaultWindowTakesItsSizeFromTheScreen)
{
    // The box stands 10 px in from the left and right and a tenth of the screen height from the
    // top and bottom. At 720 x 1080 that gives x 10, y 108, width 700 and height 864.
    struct Case
    {
        unsigned width, height;
        QRectF box;
    };
    const std::vector<Case> cases = {
        {480, 800, {10, 80, 460, 640}},
        {720, 1080, {10, 108, 700, 864}},
    };
    for (const Case& c : cases) {
        // Both the stored screen size and the stage are set before the window is made, so its
        // default size comes from the new values.
        phone::PhoneInfo::getInstance().scrWidth = c.width;
        phone::PhoneInfo::getInstance().scrHeight = c.height;
        stage().setSize(c.width, c.height);
        const auto w = platform::make<PhWindow>();
        // Set before the window is on the stage: title() returns it at once, and the text field
        // must hold it after the showing.
        w->setTitle(QStringLiteral("新建日程"));
        EXPECT_EQ(w->title(), "新建日程") << c.width;
        w->addToStage();
        EXPECT_EQ(QRectF(w->x(), w->y(), w->width(), w->height()), c.box) << c.width;
        EXPECT_EQ(w->bg->getBounds(w.get()).size(), c.box.size()) << c.width;
        // The button keeps 8 px from the right and top edges of the box, and the same rule is
        // checked again after the width is set to 300.
        EXPECT_EQ(w->closeBtn->x(), c.box.width() - w->closeBtn->width() - 8) << c.width;
        EXPECT_EQ(w->closeBtn->y(), 8) << c.width;
        EXPECT_EQ(w->titleTxt->text(), "新建日程") << c.width;
        EXPECT_LT(w->titleTxt->width(), c.box.width() - 100) << c.width << ": the title follows its text";
        // The shim covers the screen with 100 px to spare, beneath the box.
        const auto shim = w->getChildAt(0);
        // Measured in the stage's coordinates, since the shim is a child of the window and the
        // window itself is offset by the box's position.
        EXPECT_EQ(shim->getBounds(&stage()), QRectF(-100, -100, c.width + 200, c.height + 200)) << c.width;
        // The skin that holds the background is the second child, directly above the shim.
        EXPECT_EQ(w->getChildIndex(*w->bg->parent()), 1) << c.width;

        w->setWidth(300);
        w->setHeight(200);
        EXPECT_EQ(w->width(), 300) << c.width << ": the stored size, not the shim's";
        EXPECT_EQ(w->bg->getBounds(w.get()).size(), QSizeF(300, 200)) << c.width;
        EXPECT_EQ(w->closeBtn->x(), 300 - w->closeBtn->width() - 8) << c.width;
        w->close();
    }
}

// The skin's title is drawn for 480 px; on a wider screen it grows with the app's scale about the
// skin's middle, stays above the hairline under it (y 64), keeps its size for later titles and is not
// scaled again when the window comes back.
TEST_F(PhWindowTest, TheTitleGrowsWithTheScreen)
{
    struct Case
    {
        unsigned width, height;
        const char* shot;
    };
    for (const Case& c : {Case{480, 800, nullptr}, Case{1080, 1920, "phwindow-1080x1920.png"}}) {
        SCOPED_TRACE(c.width);
        phone::PhoneInfo::getInstance().scrWidth = c.width;
        phone::PhoneInfo::getInstance().scrHeight = c.height;
        stage().setSize(c.width, c.height);
        fill(*home, c.width, c.height, 0xF7F5F0);
        // The scale is derived from the screen width and has to be set before the window is made
        // and shown.
        app::GlobalSet::getInstance().setScale(c.width);

        const auto w = platform::make<PhWindow>();
        w->addToStage();
        const platform::TextField& title = *w->titleTxt;
        // A missing size becomes 0, which fails the checks on both screens instead of passing
        // unnoticed.
        const double size = title.defaultTextFormat().size.value_or(0);
        if (c.width == 480) {
            EXPECT_EQ(size, 24);
            EXPECT_EQ(title.y(), 16) << "where the skin put it";
        } else {
            // The full scale is 1080 / 480 = 2.25, so the size may reach 54 but must exceed 33.6.
            // A range is checked because the title also has to fit above the line at y 64.
            EXPECT_GT(size, 24 * 1.4);
            EXPECT_LE(size, 24 * 2.25);
            EXPECT_GE(title.y(), 0);
            EXPECT_LE(title.y() + title.height(), 64) << "above the hairline";
        }
        w->setTitle(QStringLiteral("新建日程"));
        EXPECT_EQ(title.getTextFormat().size, size) << "a later title keeps the size";
        const double y = title.y();
        if (c.shot) {
            ASSERT_TRUE(headless().screenshot(QString::fromUtf8(c.shot)));
        }

        // This window is not a back-hide one, so closing removes it and the same object is then
        // put on the stage afresh. Scaling a second time would show here as a larger size or a
        // moved title.
        w->close();
        w->addToStage();
        EXPECT_EQ(title.getTextFormat().size, size) << "not scaled again when shown again";
        EXPECT_EQ(title.y(), y);
        w->close();
    }
}

TEST_F(PhWindowTest, ACentredWindowFollowsStageResizesUntilClosed)
{
    // Back-hide keeps the window on its layer after close(), which the second half of the test
    // needs to show it again.
    const auto w = window(QStringLiteral("W"), true);
    w->setWidth(400);
    w->setHeight(300);
    w->addToStage();
    w->alignCenter();
    // Centred across, (480 - 400) / 2 = 40, but 50 px above the middle: (800 - 300 - 100) / 2 =
    // 200. After the resize the same sums give 160 and 340.
    EXPECT_EQ(QPointF(w->x(), w->y()), QPointF(40, 200));

    // The stored screen size is changed before the stage, so that both agree when the window
    // answers the resize.
    phone::PhoneInfo::getInstance().scrWidth = 720;
    phone::PhoneInfo::getInstance().scrHeight = 1080;
    stage().setSize(720, 1080);
    EXPECT_EQ(QPointF(w->x(), w->y()), QPointF(160, 340));
    EXPECT_EQ(w->getChildAt(0)->getBounds(&stage()), QRectF(-100, -100, 920, 1280));

    // The sum would give (1080 - 1000 - 100) / 2 = -10, and the window is held at 0.
    w->setHeight(1000);
    EXPECT_EQ(w->y(), 0) << "a window taller than the screen less 100 px stands at the top";

    // Closed, it stops following; shown again, its shim follows the stage again, though it is no
    // longer centred.
    w->close();
    phone::PhoneInfo::getInstance().scrWidth = 480;
    phone::PhoneInfo::getInstance().scrHeight = 800;
    stage().setSize(480, 800);
    // The shim still has the size for 720 x 1080, which shows that the closed window ignored this
    // resize.
    EXPECT_EQ(w->getChildAt(0)->getBounds(&stage()), QRectF(-100, -100, 920, 1280));
    w->intoActive();
    // Being shown again is enough to bring the shim up to date, with no further resize: 480 + 200
    // by 800 + 200.
    EXPECT_EQ(w->getChildAt(0)->getBounds(&stage()), QRectF(-100, -100, 680, 1000));
    phone::PhoneInfo::getInstance().scrWidth = 720;
    phone::PhoneInfo::getInstance().scrHeight = 1080;
    stage().setSize(720, 1080);
    EXPECT_EQ(QPointF(w->x(), w->y()), QPointF(160, 0));
    EXPECT_EQ(w->getChildAt(0)->getBounds(&stage()), QRectF(-100, -100, 920, 1280));
}

TEST_F(PhWindowTest, TheShimTakesEveryTapOutsideTheBox)
{
    const auto w = window(QStringLiteral("W"));
    w->addToStage();
    taken();
    // The default box covers x 10 to 470 and y 80 to 720, so the first and last taps fall on the
    // shim and the middle one on the box. None may reach the home page.
    tap(5, 5);
    tap(240, 400);
    tap(470, 790);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    w->setUseShim(false);
    // The shim is made invisible but stays the first child, so it can be switched on again without
    // changing the order of the children.
    EXPECT_FALSE(w->getChildAt(0)->visible());
    tap(5, 5);
    EXPECT_EQ(taken(), QStringList{"H:click"});
    w->setUseShim(true);
    tap(5, 5);
    EXPECT_TRUE(log.isEmpty());
    w->close();
}

TEST_F(PhWindowTest, OnlyTheCloseButtonSendsClosing)
{
    const auto w = window(QStringLiteral("W"), true);
    w->addToStage();
    w->close();
    // The filter matches both "closing" and "close", so the single entry shows that close() called
    // from code sends only the latter.
    EXPECT_EQ(log.filter(QStringLiteral(":clos")), QStringList{"W:close"});
    taken();
    w->intoActive();
    tapCloseButton(*w);
    EXPECT_EQ(log.filter(QStringLiteral(":clos")), QStringList({"W:closing", "W:close"}))
        << "the button answers again after a new showing";
}

TEST_F(PhWindowTest, Screenshot)
{
    writeOnHome();
    const auto w = platform::make<PhWindow>();
    w->setTitle(QStringLiteral("新建日程"));
    w->addToStage();
    // No time has to pass before the picture, because a window is fully shown as soon as it is
    // added.
    ASSERT_TRUE(headless().screenshot(QStringLiteral("phwindow.png")));
    const QImage shot(
        QDir(platform::HeadlessStage::artifactsFolder()).filePath(QStringLiteral("phwindow.png")));
    ASSERT_EQ(shot.size(), QSize(480, 800));
    // The shim darkens the paper; the box is white.
    EXPECT_LT(qRed(shot.pixel(4, 4)), 0xF7 * 0.6);
    EXPECT_EQ(shot.pixel(240, 400), qRgb(0xFF, 0xFF, 0xFF));
    w->close();
}

// Before a home screen is there, a window is the only screen of the history: its close still takes
// it off the screen.
class PhWindowAloneTest : public ScreenFixture
{
protected:
    // Only the skins are loaded, so the first window shown becomes the current screen itself.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_skins.load()); }

private:
    skintest::ShippedSkins m_skins;
};

TEST_F(PhWindowAloneTest, AWindowAloneInTheHistoryStillCloses)
{
    const auto w = platform::make<PhWindow>();
    watch(*w, QStringLiteral("W"));
    w->addToStage();
    // Without this the test would prove nothing: the window must really be the history's current
    // screen before it is closed.
    ASSERT_EQ(history().currentPage().get(), static_cast<phone::IScreen*>(w.get()));
    taken();
    w->close();
    EXPECT_EQ(w->parent(), nullptr);
    // With no screen beneath to return to, there is neither removeActive nor a history change. The
    // window is made directly, not through window(), so no callRemove or "close" is logged either.
    EXPECT_EQ(taken(), QStringList({"W:effectRemove", "history:win_hide", "W:effectRemoveEnd"}));
}

} // namespace
