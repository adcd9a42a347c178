#pragma once

#include "calendar/data/SortData.h"
#include "phone/ui/PhWindow.h"

#include <QString>
#include <memory>

namespace phone {
class ButtonGroud;
class PhList;
} // namespace phone

namespace platform {
class MouseEvent;
}

namespace app {

class SortManage;

// The category chooser, titled "选择分类": a list of the open file's categories, filled anew at the
// end of every show, over the buttons "分类管理" and "取消". A tap on a row keeps its category in
// selData, sends SELECT and closes. "分类管理" closes and shows the chooser's own management screen.
class SortSel : public phone::PhWindow
{
public:
    static inline const QString TITLE = QStringLiteral("选择分类");
    static inline const QString SELECT = QStringLiteral("select");

    SortSel();
    ~SortSel() override;

    void effectState(const QString& state) override;
    // Its management screen, hidden when left, goes with it.
    void removeComplete() override;
    std::shared_ptr<SortManage> sortManage() const { return m_manage.lock(); }

    // The category of the row tapped last.
    calendar::SortData selData;
    std::shared_ptr<phone::PhList> list;
    std::shared_ptr<phone::ButtonGroud> btn;

protected:
    void init() override;
    void initStage(platform::Event& e) override;

private:
    void onListTap(platform::MouseEvent& e);
    void onButton(platform::Event& e);

    std::weak_ptr<SortManage> m_manage;
};

} // namespace app
