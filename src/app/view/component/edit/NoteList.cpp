/*
 * Builds a full-screen page for one day: a title cell on top, note bars stacked below it and two
 * buttons at the foot. Stage set-up reads the screen size and makes the title cell and the hidden
 * buttons; each list of notes then refills one lasting bar container, shows the buttons and adds a
 * scroller once the stack is too tall. The day has to be set before the list, since the title is
 * drawn from it along with the bars.
 */
#include "app/view/component/edit/NoteList.h"

#include "_public/_control/ChildCtrl.h"
#include "app/view/GridMediator.h"
#include "calendar/calendar/Grid.h"
#include "calendar/config/Global.h"
#include "calendar/data/XmlObj.h"
#include "calendar/graphics/NoteBar.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Make.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"

namespace app {

NoteList::NoteList()
{
    setUseBackHide(true);
}

NoteList::~NoteList() = default;

void NoteList::setMainBody(GridMediator* value)
{
    m_mainBody = value;
    // The token tells onClick whether the mediator still exists. For null the weak pointer stays
    // empty and counts as expired, so one check covers both cases.
    m_mainBodyLife = value ? value->lifeToken() : std::weak_ptr<const void>();
}

void NoteList::initStage(platform::Event& e)
{
    ScreenCanvas::initStage(e);
    m_width = global.scrWidth;
    m_height = global.scrHeight;
    // The page has no skin: its paper hides the home screen while it slides over it.
    graphics().beginFill(kPaper);
    graphics().drawRect(0, 0, m_width, m_height);
    graphics().endFill();

    m_header = platform::make<calendar::Grid>();
    m_header->setName(QStringLiteral("header"));
    m_header->isBig = true;
    m_header->currentGrid = calendar::Global::getInstance().cGrid();
    addChild(m_header);

    // Two columns with a 10 px gap: on a 480 px wide screen each button is 230 wide, new spans 5
    // to 235 and back 245 to 475.
    const double btnWidth = (m_width - 20) / 2;
    m_newBtn = makeButton(NEW_LABEL, SPANCE);
    m_backBtn = makeButton(BACK_LABEL, m_width - btnWidth - SPANCE);
    addEventListener(platform::Event::CLICK, this, &NoteList::onClick);
}

std::shared_ptr<component::BtnAdjustable> NoteList::makeButton(const QString& label, double x)
{
    auto button = platform::make<component::BtnAdjustable>();
    button->setName(label);
    button->setLabel(label);
    button->setSize(unsigned((m_width - 20) / 2), unsigned(BTN_HEI));
    button->setX(x);
    button->setY(m_height - BTN_HEI - kBtnLift);
    button->setVisible(false);
    addChild(button);
    return button;
}

void NoteList::setData(const Notes& value)
{
    if (!m_canvas) {
        m_canvas = platform::make<platform::Container>();
        m_canvas->setName(QStringLiteral("bars"));
        addChild(m_canvas);
    }
    if (m_date && m_header) {
        m_header->setDate(*m_date);
        // The header shows the day in the page's own format, whatever the cell chose.
        platform::TextFormat format;
        format.font = TITLE_FONT;
        format.size = kTitleSize;
        format.color = kTitleColor;
        m_header->titleText->setDefaultTextFormat(format);
        m_header->titleText->setText(m_header->title());
    }
    // Emptied rather than replaced, because an existing m_scroll was built on this very container.
    pub::ChildCtrl::getInstance().removeAll(m_canvas.get());

    double running = 0;
    int index = 0;
    for (const auto& note : value) {
        auto bar = platform::make<calendar::NoteBar>();
        bar->setIsBig(true);
        // Distinct and without "_": every bar is its own group and shows its category.
        bar->setName(QStringLiteral("bar") + QString::number(index++));
        bar->setXmlObj(note);
        bar->setWidth(m_width - 2 * SPANCE);
        bar->setX(SPANCE);
        bar->setY(running);
        m_canvas->addChild(bar);
        // Read after the note and width are set: bars 40 and 60 high stand at 0 and 45 and leave
        // running at 110.
        running += bar->height() + SPANCE;
    }

    if (m_newBtn && m_backBtn) {
        m_newBtn->setVisible(true);
        m_backBtn->setVisible(true);
    }
    m_canvas->setY(startY);
    // At a height of 800 the limit is 630: counted from startY the bars end at 680 at the latest,
    // 10 above the buttons' top at 690.
    if (running > m_height - kFootRoom && !m_scroll)
        makeScroller();
}

void NoteList::makeScroller()
{
    // Needs m_canvas and runs at most once per page, as setData skips it when a scroller exists.
    m_scroll = platform::make<phone::PhScrollBar>(m_canvas, m_width, m_height - kFootRoom);
    addChild(m_scroll);
    m_scroll->startPoint = unsigned(startY);
    const auto& mask = m_scroll->maskShape();
    m_canvas->setMask(mask);
    m_canvas->setY(startY);
    m_scroll->setY(startY);
    mask->setY(startY);
}

void NoteList::onClick(platform::MouseEvent& e)
{
    if (m_backBtn && e.target() == m_backBtn.get()) {
        backScreen();
    } else if (m_newBtn && e.target() == m_newBtn.get() && m_date && !m_mainBodyLife.expired()) {
        m_mainBody->addEventPanel(*m_date, *m_date);
    }
}

} // namespace app
