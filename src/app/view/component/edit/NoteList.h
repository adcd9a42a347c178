#pragma once

#include "phone/screen/ScreenCanvas.h"
#include "platform/core/Date.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace calendar {
class Grid;
class XmlObj;
} // namespace calendar
namespace component {
class BtnAdjustable;
}
namespace phone {
class PhScrollBar;
}
namespace platform {
class MouseEvent;
}

namespace app {

class GridMediator;

// The page of one tapped day: the day's title in a big day cell, its notes as big bars one under
// the other, scrolled once they no longer fit, and the buttons back and new. Made once and re-shown;
// every opening rebuilds the bars. A tap on a bar is the bar's own: it sends the note on the bus.
class NoteList : public phone::ScreenCanvas
{
public:
    using Notes = QList<std::shared_ptr<calendar::XmlObj>>;

    // Margin and gap, button height and top of the bars, in unscaled pixels.
    static constexpr double SPANCE = 5;
    static constexpr double BTN_HEI = 90;
    static constexpr double startY = 50;
    // Room kept below the bars for the buttons and their margins.
    static constexpr double kFootRoom = 170;
    static constexpr double kBtnLift = 20;
    static constexpr double kTitleSize = 18;
    static constexpr quint32 kTitleColor = 0x333333;
    static constexpr quint32 kPaper = 0xF7F5F0;
    static inline const QString BACK_LABEL = QStringLiteral("返回");
    static inline const QString NEW_LABEL = QStringLiteral("创建");
    static inline const QString TITLE_FONT = QStringLiteral("微软雅黑");

    NoteList();
    ~NoteList() override;

    // The mediator that opened the page; its editor opens for "创建". Held as a link up.
    void setMainBody(GridMediator* value);
    // Set before the notes.
    void setDate(const platform::Date& value) { m_date = value; }
    // Rebuilds the bars from the list, in its order.
    void setData(const Notes& value);

    const std::shared_ptr<calendar::Grid>& header() const { return m_header; }
    // None before the first list.
    const std::shared_ptr<platform::Container>& barCanvas() const { return m_canvas; }
    // None until the bars of a day first did not fit.
    const std::shared_ptr<phone::PhScrollBar>& scroller() const { return m_scroll; }
    const std::shared_ptr<component::BtnAdjustable>& backBtn() const { return m_backBtn; }
    const std::shared_ptr<component::BtnAdjustable>& newBtn() const { return m_newBtn; }

protected:
    void initStage(platform::Event& e) override;

private:
    std::shared_ptr<component::BtnAdjustable> makeButton(const QString& label, double x);
    void makeScroller();
    void onClick(platform::MouseEvent& e);

    GridMediator* m_mainBody = nullptr;
    std::weak_ptr<const void> m_mainBodyLife;
    std::optional<platform::Date> m_date;
    double m_width = 0;
    double m_height = 0;
    std::shared_ptr<calendar::Grid> m_header;
    std::shared_ptr<platform::Container> m_canvas;
    std::shared_ptr<phone::PhScrollBar> m_scroll;
    std::shared_ptr<component::BtnAdjustable> m_backBtn;
    std::shared_ptr<component::BtnAdjustable> m_newBtn;
};

} // namespace app
