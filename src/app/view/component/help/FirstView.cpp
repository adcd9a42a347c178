/*
 * Loads the intro pictures one after another, lays each one that arrives as a page and, once the
 * indices run out, builds the start page and the pager over them. Both outcomes of a load end in
 * loadNext(), so a failure cannot stall the chain. Two counters run apart: m_pageIndex counts the
 * pictures asked for, m_placed the pages laid. Settling on the start page drops the pager, and a
 * tap on the button slides the view out before left() goes on to the login or a new file.
 */
#include "app/view/component/help/FirstView.h"

#include "_public/_net/LoadData.h"
#include "_public/_net/Skin.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/FileBrow.h"
#include "app/view/component/help/StartImg.h"
#include "app/view/component/user/User.h"
#include "app/view/component/win/OpenDialog.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/TouchDragEvent.h"
#include "phone/ui/PhSlideView.h"
#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace app {

namespace {

constexpr double DotRadius = 5;
constexpr double DotAlpha = 0.5;
constexpr double DotBottom = 80;

} // namespace

// The screen size is read once here, so the pages, the pager and the slide out all work with the
// same width.
FirstView::FirstView()
    : m_scrWidth(phone::PhoneInfo::getInstance().scrWidth), m_scrHeight(phone::PhoneInfo::getInstance().scrHeight)
{
}

// A pager still exists here only if the start page was never settled on; onSettled() has dropped
// it otherwise.
FirstView::~FirstView()
{
    if (m_pager)
        m_pager->dispose();
}

void FirstView::init()
{
    Container::init();
    setName(QStringLiteral("firstView"));
    m_pages = addChild(platform::make<platform::Container>());
    m_pages->setName(QStringLiteral("pages"));
    loadNext();
    // Only counted: neither the reply nor a failure concerns the user.
    pub::LoadData::getInstance()->loadXML(NetPath::netURL() + QStringLiteral("net/counter_p.asp"));
}

void FirstView::loadNext()
{
    // The index starts at -1, so the first call asks for h0; with PICTURES at 3 the fourth call
    // builds the start page.
    ++m_pageIndex;
    if (m_pageIndex >= PICTURES) {
        buildStart();
        return;
    }
    pub::LoadData::getInstance()->loadFile(QStringLiteral("data/img/h%1.jpg").arg(m_pageIndex),
                                           platform::Callback(this, &FirstView::onPicture),
                                           platform::Callback(this, &FirstView::onPictureError));
}

void FirstView::onPicture(const std::shared_ptr<platform::Bitmap>& picture)
{
    // A load can succeed and still bring no pixels; it then counts as a failed one.
    const auto& data = picture->bitmapData();
    if (!data) {
        onPictureError();
        return;
    }
    // A picture no wider than the screen covers it whole, grown evenly: stretched to the screen's
    // size, a 480 x 800 picture would stand 6.7 % too tall on a 1080 x 1920 phone. What overhangs
    // is cut at the page's edges, so the pages never overlap.
    const double scale = data->width() > m_scrWidth
                             ? 1
                             : std::max(m_scrWidth / data->width(), m_scrHeight / data->height());
    // For 480 x 800 on 1080 x 1920 the scale is max(2.25, 2.4) = 2.4, which gives 1152 x 1920 with
    // 36 px cut on the left and right. A picture wider than the screen keeps scale 1 and shows its
    // middle.
    auto page = platform::make<platform::Shape>();
    StartImg::fillCentred(page->graphics(), data, m_scrWidth, m_scrHeight, scale);
    addPage(page);
    loadNext();
}

void FirstView::onPictureError()
{
    // Without the picture the intro goes on with the next one.
    platform::trace(QStringLiteral("FirstView: data/img/h%1.jpg did not load").arg(m_pageIndex));
    loadNext();
}

void FirstView::addPage(const std::shared_ptr<platform::DisplayObject>& page)
{
    // If h1 fails, h2 becomes "page1" one screen width in, so the strip has no gap. The counter
    // rises last because the name and the place are both taken from its old value.
    page->setName(QStringLiteral("page%1").arg(m_placed));
    page->setX(m_placed * m_scrWidth);
    m_pages->addChild(page);
    ++m_placed;
}

void FirstView::buildStart()
{
    // Taken before addPage() raises m_placed, so it is the start page's own index: 3 after three
    // pictures, 0 after none.
    m_lastIndex = m_placed;
    auto start = platform::make<platform::Container>();
    platform::Graphics& g = start->graphics();
    g.beginFill(START_COLOR);
    g.drawRect(0, 0, m_scrWidth, m_scrHeight);
    g.endFill();
    addPage(start);
    // Replaces the "pageN" name that addPage() has just given.
    start->setName(QStringLiteral("startPage"));

    const auto button = pub::Skin::librarys().getSprite(START_BTN);
    if (!button)
        throw platform::Error(QStringLiteral("未找到皮肤文件:") + START_BTN);
    button->setName(START_BTN);
    const GlobalSet& set = GlobalSet::getInstance();
    // Scaling comes before placing, as both coordinates are worked out from the scaled size.
    set.renewSize(*button);
    button->setX((m_scrWidth - button->width()) * 0.5);
    button->setY((m_scrHeight - button->height()) * 0.3);
    button->addEventListener(platform::Event::CLICK, this, &FirstView::onStartClick);
    start->addChild(button);

    m_pager = addChild(platform::make<phone::PhSlideView>(m_pages, unsigned(m_scrWidth), true,
                                                          int(set.renewNum(DotRadius))));
    m_pager->startDragSpill = false;
    m_pager->addEventListener(phone::TouchDragEvent::TOUCH_REVISE_END, this, &FirstView::onSettled);
    const auto& dots = m_pager->slideBar();
    dots->setAlpha(DotAlpha);
    dots->setY(m_scrHeight - DotBottom);
    dots->setX((m_scrWidth - dots->width()) / 2);
    addChild(dots);
}

void FirstView::onSettled(phone::TouchDragEvent&)
{
    // Settling on an earlier page changes nothing.
    if (!m_pager || int(m_pager->selIndex()) != m_lastIndex)
        return;
    // The start page stays: no swipe leads back.
    m_pager->dispose();
    removeChild(*m_pager);
    // The reference goes last, since the two calls before still reach the pager through it.
    m_pager.reset();
}

void FirstView::onStartClick(platform::Event& e)
{
    // The flag is never lowered again: a second tap during the slide would otherwise start another
    // tween and run left() twice.
    if (m_leaving)
        return;
    m_leaving = true;
    // The part of the symbol that holds the tapped object.
    const auto* button = static_cast<const platform::DisplayObject*>(e.currentTarget());
    const auto* part = dynamic_cast<const platform::DisplayObject*>(e.target());
    // Climbs from the tapped object to the button's direct child. A tap on the button itself meets
    // no such child and runs up to null, which leaves the name empty and leads to a new file.
    while (part && part->parent() != button)
        part = part->parent();
    m_chosenPart = part ? part->name() : QString();
    // The callback holds the view weakly, so a view dropped during the slide is not kept alive by
    // it and left() is skipped.
    const auto self = std::weak_ptr(std::static_pointer_cast<FirstView>(shared_from_this()));
    platform::Tween::to(self.lock(), LEAVE_TIME, {{"x", -m_scrWidth}},
                        {.ease = QEasingCurve::OutQuad, .onComplete = [self] {
                             if (const auto view = self.lock())
                                 view->left();
                         }});
}

void FirstView::left()
{
    // The holder may have owned the last lasting reference; the one locked in the tween's callback
    // keeps the view alive while m_chosenPart is read below.
    if (platform::Container* holder = parent())
        holder->removeChild(*this);
    if (m_chosenPart != LOGIN_PART) {
        OpenDialog::getInstance().openNewFile();
        return;
    }
    User& user = User::getInstance();
    // The login asked for below starts only after exit() has run for a user already in.
    if (user.isInto())
        user.exit();
    if (const auto home = GlobalFile::getInstance().homePage(); home && home->fileBrow)
        home->fileBrow->userLogin();
}

} // namespace app
