#pragma once

#include "app/view/component/win/ScreenCanvasUse.h"

#include <QString>
#include <memory>
#include <vector>

namespace calendar {
class SortData;
}

namespace phone {
class PhScrollBar;
}

namespace platform {
class MouseEvent;
class StateButton;
} // namespace platform

namespace app {

class SortEdit;
class SortEditItem;

// The category management screen, titled "分类管理": one row per category of the open file, the
// list's first item at the bottom, in a drag scroller. A tap selects a row; the selected row carries
// the delete button. "新增分类" and "修改分类" open the screen's own edit screen. Every change is made
// in the open file's category list and saved at once.
//
// The rows are built anew at every show, so that a list changed elsewhere meanwhile (another
// management screen, another file opened) is the one shown; changes and deletes find their category
// in the current list by its id, never by the row's position.
class SortManage : public ScreenCanvasUse
{
public:
    static inline const QString TITLE = QStringLiteral("分类管理");
    static inline const QString DELETE_TIP = QStringLiteral("是否删除选中的分类？");
    static inline const QString SELECT_FIRST_TIP = QStringLiteral("请先选择需要编辑的分类");
    static inline const QString SELECT_TAG = QStringLiteral("SortSelTag");
    static inline const QString DELETE_BUTTON = QStringLiteral("SortDelBtn");

    SortManage();
    ~SortManage() override;

    // Writes the item's title, colour and icon into the list's item of its id; the icon is stored
    // empty when the mark is the title's first character. False when the list holds no such item.
    bool changeItem(const calendar::SortData& item);

    // In the list's order: the first is the bottom row.
    const std::vector<std::shared_ptr<SortEditItem>>& rows() const { return m_rows; }
    std::shared_ptr<SortEditItem> selected() const { return selRow.lock(); }
    std::shared_ptr<SortEdit> editScreen() const { return sortEdit.lock(); }

    void effectState(const QString& state) override;
    // Its edit screen, hidden when left, goes with it.
    void removeComplete() override;

protected:
    void init() override;

private:
    enum class Keep { Bottom, Selected };

    // With Selected, the row of the selected category stays selected while the list still has it.
    void buildRows(Keep keep = Keep::Bottom);
    void select(const std::shared_ptr<SortEditItem>& row);
    void onRowTap(platform::MouseEvent& e);
    void onDelete(platform::Event& e);
    void deleteSort(quint32 id);
    void onButton(platform::Event& e);
    void openEdit(std::shared_ptr<calendar::SortData> item);
    void onEditComplete(platform::Event& e);
    void save();

    std::shared_ptr<platform::Container> holder;
    std::shared_ptr<platform::Container> canvas;
    std::shared_ptr<phone::PhScrollBar> scroller;
    std::vector<std::shared_ptr<SortEditItem>> m_rows;
    std::weak_ptr<SortEditItem> selRow;
    std::shared_ptr<platform::Container> selTag;
    std::shared_ptr<platform::StateButton> delBtn;
    std::weak_ptr<SortEdit> sortEdit;
};

} // namespace app
