#pragma once

#include "calendar/data/SortData.h"
#include "phone/screen/ScreenCanvas.h"
#include "platform/core/Date.h"

#include <QString>
#include <memory>
#include <optional>

namespace calendar {
class XmlObj;
}
namespace component {
class BtnAdjustable;
}
namespace platform {
class MouseEvent;
class TextField;
} // namespace platform

namespace app {

class SortSel;
class TimeSel;

// The note editor on the skin "WriteNote": start and end, title, content, colour and category of one
// note, or of a new one. OK stores the note through the model, which saves the note file; delete
// asks first; every way out returns to the home screen. Made once and re-shown: each opening writes
// the start, the end and then the note, while the colour and the category carry over to a new note.
class EditNote : public phone::ScreenCanvas
{
public:
    static inline const QString SKIN = QStringLiteral("WriteNote");
    static inline const QString TITLE_TIP = QStringLiteral("请输入摘要，便于快速浏览");
    static inline const QString CONTENT_TIP = QStringLiteral("请输入事件内容");
    static inline const QString CREATE_LABEL = QStringLiteral("创  建");
    static inline const QString CHANGE_LABEL = QStringLiteral("修  改");
    static inline const QString DELETE_LABEL = QStringLiteral("删  除");
    static inline const QString BACK_LABEL = QStringLiteral("返 回");
    static inline const QString DELETE_TIP = QStringLiteral("是否删除事件？");
    static inline const QString DELETE_TITLE = QStringLiteral("操作提示");
    // The mark of a note without a category the list holds.
    static inline const QString NO_SORT = QStringLiteral("无");
    static constexpr quint32 kNoSortColor = 0xB8B2A8;
    static constexpr double kMargin = 5;
    static constexpr double kBtnHeight = 90;
    static constexpr int kCounterBase = 500;

    EditNote();
    ~EditNote() override;

    // The fields' own dates; none writes the current time.
    const platform::Date& startDate() const;
    void setStartDate(const std::optional<platform::Date>& value);
    const platform::Date& endDate() const;
    void setEndDate(const std::optional<platform::Date>& value);
    const std::shared_ptr<calendar::XmlObj>& xmlObj() const { return _xmlObj; }
    // Refills the page for the note, or for a new note when none.
    void setXmlObj(std::shared_ptr<calendar::XmlObj> value);
    QString title() const;
    void setTitle(const QString& value);
    QString content() const;
    void setContent(const QString& value);
    quint32 color() const { return _color; }
    void setColor(quint32 value);
    const std::optional<calendar::SortData>& sort() const { return _sort; }
    void setSort(const std::optional<calendar::SortData>& value);

    void setSize(double width, double height);
    // Back to the home screen.
    void close();

    std::shared_ptr<TimeSel> startSel;
    std::shared_ptr<TimeSel> endSel;
    std::shared_ptr<component::BtnAdjustable> okBtn;
    std::shared_ptr<component::BtnAdjustable> backBtn;
    // Made at the first opening of a note.
    std::shared_ptr<component::BtnAdjustable> delBtn;
    std::shared_ptr<SortSel> sortSel() const { return m_sortSel.lock(); }

protected:
    void init() override;

private:
    void layoutButtons();
    void save();
    void askDelete();
    void deleteNote();
    void showSort();
    void updateCounter();
    void onColorTap(platform::MouseEvent& e);
    void onColorSelect(platform::Event& e);
    void onSortTap(platform::MouseEvent& e);
    void onSortSelect(platform::Event& e);
    void onTitleIn(platform::Event& e);
    void onTitleOut(platform::Event& e);
    void onContentIn(platform::Event& e);
    void onContentOut(platform::Event& e);
    void onContentChange(platform::Event& e);
    void onKeyboardUp(platform::Event& e);
    void onKeyboardDown(platform::Event& e);
    void showKeyboardLayout(bool keyboard);

    std::shared_ptr<calendar::XmlObj> _xmlObj;
    quint32 _color = 0;
    std::optional<calendar::SortData> _sort;
    // The category id of the note opened, while the list holds no such category and none was picked.
    std::optional<QString> m_lostSortID;
    double _width = 0;
    double _height = 0;
    double m_contentY = 0;
    double m_contentBgGap = 0;

    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<platform::TextField> _titleTip;
    std::shared_ptr<platform::TextField> _content;
    std::shared_ptr<platform::TextField> _contentTip;
    std::shared_ptr<platform::TextField> tip;
    std::shared_ptr<platform::DisplayObject> _contentBg;
    std::shared_ptr<platform::DisplayObject> _proBg;
    std::shared_ptr<platform::DisplayObject> _line;
    std::shared_ptr<platform::DisplayObject> bg;
    std::shared_ptr<platform::Container> colShim;
    std::shared_ptr<platform::Container> sortItem;
    std::weak_ptr<SortSel> m_sortSel;
};

} // namespace app
