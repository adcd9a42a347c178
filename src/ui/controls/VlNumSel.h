#pragma once

#include "phone/interfaces/IListItem.h"
#include "phone/ui/TouchDragControl.h"
#include "platform/core/Value.h"
#include "platform/display/Container.h"
#include "platform/display/PointerCapture.h"

#include <QEasingCurve>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// An endless vertical wheel of records: it shows displayCount rows, follows the finger, flings on by a
// distance that grows with the push, always comes to rest on whole rows and wraps, the first record
// following the last. It makes displayCount + 2 row renderers whatever the records, and gives the
// renderers that leave the view at one side the records that belong at the other. It reports each
// new position with "change".
//
// The finger is followed once per frame, and only in frames after the pointer moved.
class VlNumSel : public platform::Container
{
public:
    using Ease = std::optional<QEasingCurve>;
    // Makes the wheel's mask, placed in the wheel's parent's space.
    using MaskMaker = std::function<std::shared_ptr<platform::DisplayObject>()>;

    explicit VlNumSel(phone::ListItemClass iListItem, int displayCount = 1, double wid = 50,
                      double limitTime = 0.5, double tweenTime = 0.5, double amendTime = 0.5,
                      double friction = 4, Ease ease = {});
    ~VlNumSel() override;

    double width() const override { return m_width; }
    void setWidth(double) override {}
    // The visible rows; 0 before the first data.
    double height() const override { return m_rowHeight * m_displayCount; }
    void setHeight(double) override {}

    const platform::Value& data() const { return m_data; }
    // Builds the renderers anew, at the first record. With createMask, the first data throws Error
    // when the wheel has no parent to hold the mask.
    void setData(const platform::Value& value);

    // The record in the top row; 0 without records. Writing it jumps there.
    int currentIndex() const;
    void setCurrentIndex(int value);
    // The record in the middle row; writing it jumps there and sends "change" twice.
    int centerIndex() const;
    void setCenterIndex(int value);
    // Null without records.
    platform::Value currentData() const;
    platform::Value centerData() const;

    // One row back (the rows slide down) or on, then a settle.
    void prevItem();
    void nextItem();

    // The renderer of index i rests at y = i x the row height + listY.
    double listY() const { return m_listY; }
    void setListY(double value) { m_listY = value; }

    // A release flings when its time over its distance is below this.
    double limitTime;
    // The fling's seconds, and a factor of its distance.
    double tweenTime;
    // The seconds of a settle onto a whole row, and of one step.
    double amendTime;
    double friction;
    // Of the fling and of the steps; none: the tween service's.
    Ease ease;
    MaskMaker createMask;

protected:
    void init() override;

    void moveTo(double pos, double duration);
    void refreshDisplayList();

    bool movingDown = false;

private:
    int count() const;
    platform::Value recordAt(int index) const;
    void onPress(platform::Event& e);
    void onFrame(platform::Event& e);
    void released(const platform::PointerTrack& track);
    // A vertical distance on the stage in the wheel's own units.
    double toLocal(double stageDistance) const;
    void settle();
    void slide(double pos, double duration, const Ease& curve, std::function<void()> done);

    const phone::ListItemClass m_itemClass;
    const int m_displayCount;
    const double m_width;
    double m_rowHeight = 0;
    platform::Value m_data;
    std::vector<std::shared_ptr<phone::IListItem>> m_items;
    double m_listY = 0;
    // The whole-row offset of the last settle or jump.
    int m_currentRow = 0;
    std::shared_ptr<platform::DisplayObject> m_mask;
    double m_pressTime = 0;
    platform::PointerCapture m_press;
    std::unique_ptr<phone::TouchDragControl> m_touch;
};

} // namespace ui
