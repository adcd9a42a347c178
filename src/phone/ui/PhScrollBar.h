#pragma once

#include "pc/ComponentsBase.h"
#include "phone/ui/TouchDragControl.h"

#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {
class Shape;
}

namespace phone {

class TouchDragEvent;

// Makes a content sprite scrollable by dragging it with a finger inside a view rectangle, on one
// axis: vertical, or horizontal with isHorizontal. The content follows the finger (the platform's
// drag) and may be pulled beyond its borders; a release springs it back to the nearest border or lets
// it glide on by an inertia that grows the quicker the finger left it, then sends "touchReviseEnd".
// With limitItem it snaps to items, with freeDrag too it pages one page per release. A thin bar shows
// while the finger is down and fades out after the release.
//
// The content is not the scroller's child: the owner adds it to its own tree, usually with the
// scroller beside it, and sets maskShape as its mask. The scroller holds the content weakly.
//
// Listening on the scroller means listening on its gesture control: a listener hears the
// TouchDragEvents of the content, and the listener put there before a gesture begins hears
// "touchEnd" before the scroller settles. The scroller's own display events are not heard this way.
class PhScrollBar : public pc::ComponentsBase
{
public:
    // Of every motion of the content and of the bar's fade, in seconds.
    static constexpr double kSettleTime = 0.6;
    // A view size that stands for the screen's.
    static constexpr double kScreenSize = -1;

    explicit PhScrollBar(const std::shared_ptr<platform::Container>& target = nullptr,
                         double width = kScreenSize, double height = kScreenSize, bool showBar = true);
    ~PhScrollBar() override;

    std::shared_ptr<platform::Container> target() const { return m_content.lock(); }
    // Installs on the content now when it is on the stage, else at its first addition to the stage.
    // A scroller keeps its first content.
    void setTarget(const std::shared_ptr<platform::Container>& value);

    // The view size; the mask, once made, takes it too.
    double width() const override { return m_width; }
    void setWidth(double value) override;
    double height() const override { return m_height; }
    void setHeight(double value) override;

    unsigned selIndex() const { return _selIndex; }
    // With snapping, glides to the item so that it sits in the middle of the view.
    virtual void setSelIndex(unsigned value);
    // Whole snap items of the content; 0 without snapping.
    unsigned pageAll() const;

    // The view mask, made on the first read, with the scroller moved to startPoint, and added to the
    // content's parent.
    const std::shared_ptr<platform::Shape>& maskShape();
    void setMaskShape(std::shared_ptr<platform::Shape> value) { m_maskShape = std::move(value); }

    // Lets the content and the mask go. Owners call it: leaving the stage does not.
    void dispose();

    template <class Owner, class Class, class E>
    void addEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                          platform::UseCapture capture = platform::UseCapture::No, int priority = 0)
    {
        m_touch->addEventListener(type, owner, member, capture, priority);
    }
    template <class Owner, class Class, class E>
    void removeEventListener(const QString& type, Owner* owner, void (Class::*member)(E&),
                             platform::UseCapture capture = platform::UseCapture::No)
    {
        m_touch->removeEventListener(type, owner, member, capture);
    }
    platform::Connection on(const QString& type, std::function<void(platform::Event&)> listener)
    {
        return m_touch->on(type, std::move(listener));
    }
    bool hasEventListener(const QString& type) const { return m_touch->hasEventListener(type); }

    bool isHorizontal = false;
    // Off: every gesture is ignored.
    bool enabled = true;
    // Where the content's start rests on the axis.
    unsigned startPoint = 0;
    // At the far border the content's end rests this far inside the view's end.
    int eofSpill = 50;
    // A release this many ms or less after the last move glides on, the quicker the further.
    unsigned flingLen = 80;
    unsigned minBarLen = 10;
    // Whether content shorter than the view can be dragged.
    bool smallScrollEnabled = true;
    // Horizontal: whether the content can be dragged beyond its start.
    bool startDragSpill = true;
    // The snap size; 0: no snapping.
    double limitItem = 0;
    // With snapping: each release moves one page.
    bool freeDrag = false;
    bool showBar;
    // Of the last release, in ms.
    unsigned speed = 0;

protected:
    void init() override;

    // The settling after a release.
    virtual void reviseBar();
    // Where the content rests for a position v: within the borders, snapped with snapping.
    double getBorderPoint(double v, bool snapping = false);
    // The number of a style key; fallback when the key is missing or no number.
    static double styleNumber(const platform::Style& style, const char* key, double fallback);
    // The last snap item that has content: a partial last page is a page, one past it is not.
    unsigned lastItem() const;

    unsigned _selIndex = 0;

private:
    struct BarStyle
    {
        double thick = 5;
        double ellpse = 10;
        quint32 bgColor = 0x999999;
        double alpha = 0.6;
    };

    void readBarStyle();
    // Installs now, or at the content's first addition to the stage.
    void watch(platform::Container& content);
    void onContentAdded(platform::Event& e);
    void install();
    void onBegin(TouchDragEvent& e);
    void onMove(TouchDragEvent& e);
    void onEnd(TouchDragEvent& e);
    void drawBar();
    void drawMask();

    // On the axis.
    double position() const;
    double contentLength() const;
    double viewLength() const;
    bool small() const;
    double borderRules(double v) const;
    // Where the content rests with the item in the middle of the view.
    double itemPoint(unsigned index) const;
    void slideContent(double goal, bool announce);

    std::weak_ptr<platform::Container> m_content;
    const std::shared_ptr<TouchDragControl> m_touch = std::make_shared<TouchDragControl>();
    std::shared_ptr<platform::Shape> m_bar;
    std::shared_ptr<platform::Shape> m_maskShape;
    double m_width;
    double m_height;
    BarStyle m_barStyle;
    double m_barLength = 0;
    // The content's position when the gesture began, for paging.
    double m_startX = 0;
    bool m_dragging = false;
};

} // namespace phone
