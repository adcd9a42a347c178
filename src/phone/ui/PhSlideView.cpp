/*
 * Turns the base scroller into a horizontal pager and keeps a row of dots in step with it.
 * renewBar lays out the row from the page count and the content's bounds, while placeSelDot only
 * moves the marker, after setSelIndex and after each settling. Content that gains or loses pages
 * therefore needs another renewBar call.
 */
#include "phone/ui/PhSlideView.h"

#include "phone/data/PhoneInfo.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

#include <algorithm>

namespace phone {

namespace {

// Between the content's bottom and the dots.
constexpr double kBarGap = 20;
// Dot centres lie this many radii apart.
constexpr double kDotPitch = 3;

} // namespace

PhSlideView::PhSlideView(const std::shared_ptr<platform::Container>& target, unsigned itemWidth,
                         bool useSlideBar, int barCirSize)
    : PhScrollBar(target, itemWidth == 0 ? kScreenSize : itemWidth, itemWidth == 0 ? kScreenSize : itemWidth,
                  false),
      m_useSlideBar(useSlideBar), m_barCirSize(barCirSize)
{
    isHorizontal = true;
    freeDrag = true;
    // One page is one snap item, and pageAll counts those items for the dots, so this must be set
    // before the row is first drawn.
    limitItem = itemWidth == 0 ? PhoneInfo::getInstance().scrWidth : itemWidth;
}

PhSlideView::~PhSlideView() = default;

void PhSlideView::init()
{
    PhScrollBar::init();
    if (m_useSlideBar)
        addChild(slideBar());
}

const std::shared_ptr<platform::Container>& PhSlideView::slideBar()
{
    if (!m_slideBar) {
        // Stored before renewBar runs, because renewBar calls slideBar again and would otherwise
        // recurse without end.
        m_slideBar = platform::make<platform::Container>();
        renewBar();
    }
    return m_slideBar;
}

void PhSlideView::renewBar()
{
    platform::Container& bar = *slideBar();
    const unsigned pages = pageAll();
    if (pages < 2) {
        bar.setVisible(false);
        return;
    }
    // Content that grew to two pages shows the dots it hid before.
    bar.setVisible(true);
    const double r = m_barCirSize;
    // The style is read and the marker made once, on the first draw with two or more pages; later
    // calls reuse both.
    if (!m_selDot) {
        readDotStyle();
        m_selDot = bar.addChild(platform::make<platform::Shape>());
        m_selDot->graphics().beginFill(m_dotStyle.selColor, m_dotStyle.selAlpha);
        m_selDot->graphics().drawCircle(r, r, r);
        m_selDot->graphics().endFill();
    }
    platform::Graphics& graphics = bar.graphics();
    graphics.clear();
    if (m_dotStyle.bgLineAlpha != 0)
        graphics.lineStyle(m_dotStyle.bgLineSize, m_dotStyle.bgLine, m_dotStyle.bgLineAlpha);
    graphics.beginFill(m_dotStyle.bgColor, m_dotStyle.bgAlpha);
    for (unsigned i = 0; i < pages; ++i)
        graphics.drawCircle(kDotPitch * r * i, r, r);
    graphics.endFill();
    // The first dot's centre is the row's origin, r inside the row's left edge.
    const double rowWidth = kDotPitch * r * (pages - 1) + 2 * r;
    // With r = 20, three pages and a view 640 wide, the row is 160 wide, its left edge at 240 and
    // its origin at 260.
    bar.setX((width() - rowWidth) * 0.5 + r);
    if (const auto content = target())
        bar.setY(content->y() + content->height() + kBarGap);
    placeSelDot();
}

void PhSlideView::readDotStyle()
{
    const platform::Style style = getStyle(QStringLiteral("slideBar"));
    m_dotStyle.selColor = quint32(styleNumber(style, "selColor", m_dotStyle.selColor));
    m_dotStyle.selAlpha = styleNumber(style, "selAlpha", m_dotStyle.selAlpha);
    m_dotStyle.bgColor = quint32(styleNumber(style, "bgColor", m_dotStyle.bgColor));
    m_dotStyle.bgAlpha = styleNumber(style, "bgAlpha", m_dotStyle.bgAlpha);
    m_dotStyle.bgLine = quint32(styleNumber(style, "bgLine", m_dotStyle.bgLine));
    m_dotStyle.bgLineSize = styleNumber(style, "bgLineSize", m_dotStyle.bgLineSize);
    m_dotStyle.bgLineAlpha = styleNumber(style, "bgLineAlpha", m_dotStyle.bgLineAlpha);
}

void PhSlideView::placeSelDot()
{
    const unsigned pages = pageAll();
    // With zero pages, pages - 1 would wrap round to the largest unsigned value.
    if (!m_selDot || pages == 0)
        return;
    const double r = m_barCirSize;
    // The marker's circle is centred r inside its own origin, hence the - r: with r = 20, index 2
    // gives x = 100 and a centre at 120, over the third dot.
    m_selDot->setX(std::min(selIndex(), pages - 1) * kDotPitch * r - r);
}

void PhSlideView::setSelIndex(unsigned value)
{
    PhScrollBar::setSelIndex(value);
    placeSelDot();
}

void PhSlideView::reviseBar()
{
    // The base settles first, so the marker is placed from the index it leaves behind.
    PhScrollBar::reviseBar();
    placeSelDot();
}

} // namespace phone
