#pragma once

#include "pc/ComponentsBase.h"
#include "platform/core/DelayedCall.h"

#include <QString>
#include <memory>

namespace component {
class BtnAdjustable;
}
namespace platform {
class Event;
class TextField;
} // namespace platform

namespace app {

class GridMediator;
class ListModeWin;
class LocalFileList;
class MenuList;

// The bar along the top of the home screen: the open file's name, whose tap opens the local file list,
// and the menu button. It owns the switch between the view modes and keeps the chosen one in the app
// state record, so that the next start comes back to it.
class TopBar : public pc::ComponentsBase
{
public:
    static inline const QString SKIN = QStringLiteral("TopBarFace");
    static inline const QString MENU_SKIN = QStringLiteral("MenuBtn");
    static inline const QString MONTH_DATE = QStringLiteral("month");
    static inline const QString FOUR_DATE = QStringLiteral("four");
    static inline const QString LIST_DATE = QStringLiteral("list");
    static inline const QString DATE_DATE = QStringLiteral("date");
    static inline const QString NEW_TITLE = QStringLiteral("新建文件.qxf");
    // The stored mode comes back this long after the build.
    static constexpr double kReplayDelay = 100;

    TopBar();
    ~TopBar() override;

    // Switches the view mode; choosing the active mode runs the whole switch again.
    void callTabSel(const QString& selID);

    // None before the first tap of the menu button, or the first choice of "list".
    const std::shared_ptr<MenuList>& menu() const { return m_menu; }
    const std::shared_ptr<ListModeWin>& listMode() const { return m_listMode; }
    const std::shared_ptr<LocalFileList>& localFileList() const { return m_localList; }

protected:
    void init() override;
    void initStage(platform::Event& e) override;

private:
    void layout(double w);
    void showTitle();
    void onFileEvent(platform::Event& e);
    void onMenuClick(platform::Event& e);
    void onMenuHide();
    void setGridVisible(bool visible);

    std::shared_ptr<platform::TextField> title;
    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::Container> bg_;
    std::shared_ptr<platform::Container> tag;
    std::shared_ptr<platform::DisplayObject> clickTag;
    std::shared_ptr<component::BtnAdjustable> m_menuBtn;
    std::weak_ptr<GridMediator> m_grid;
    std::shared_ptr<ListModeWin> m_listMode;
    std::shared_ptr<MenuList> m_menu;
    std::shared_ptr<LocalFileList> m_localList;
    platform::DelayedCall m_replay;
};

} // namespace app
