#pragma once

#include "phone/ui/PhScrollBar.h"

#include <QtGlobal>
#include <memory>

namespace platform {
class Shape;
}

namespace phone {

// A horizontal pager: each release moves the content by exactly one page of the item width, and a
// row of dots under the content marks the current page. No scroll bar is drawn.
class PhSlideView : public PhScrollBar
{
public:
    static constexpr int kBarCirSize = 20;

    // An item width of 0 takes the screen's: the page, the view's width and its height.
    explicit PhSlideView(const std::shared_ptr<platform::Container>& target = nullptr, unsigned itemWidth = 0,
                         bool useSlideBar = true, int barCirSize = kBarCirSize);
    ~PhSlideView() override;

    // The dots, made and drawn on the first read.
    const std::shared_ptr<platform::Container>& slideBar();
    // Draws a dot per whole page of the content; fewer than two pages hide the dots.
    void renewBar();

    void setSelIndex(unsigned value) override;

protected:
    void init() override;
    void reviseBar() override;

private:
    struct DotStyle
    {
        quint32 selColor = 0x417A6B;
        double selAlpha = 1;
        quint32 bgColor = 0xE2DDD3;
        double bgAlpha = 1;
        quint32 bgLine = 0xD0B892;
        double bgLineSize = 1;
        double bgLineAlpha = 0;
    };

    void readDotStyle();
    // Over the dot of the current page; a partial last page shares the last dot.
    void placeSelDot();

    const bool m_useSlideBar;
    const double m_barCirSize;
    std::shared_ptr<platform::Container> m_slideBar;
    std::shared_ptr<platform::Shape> m_selDot;
    DotStyle m_dotStyle;
};

} // namespace phone
