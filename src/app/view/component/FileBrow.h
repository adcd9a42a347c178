#pragma once

#include "phone/ui/PhDragCanvas.h"

#include <QString>
#include <memory>

namespace platform {
class Container;
class FrameClip;
class TextField;
} // namespace platform
namespace phone {
class ButtonGroud;
}

namespace app {

class NetFileList;
class UserBox;
class UserShow;

// The pull-up drawer at the bottom of the home screen. Collapsed, its sync bar shows: the sync
// button, the last-sync text, help and the arrow. Open, it holds the account area, the server file
// strip and a few lines about the open note file. Reaching the stage, it opens the last note file.
class FileBrow : public phone::PhDragCanvas
{
public:
    static inline const QString SKIN = QStringLiteral("FileBrowFace");
    static inline const QString NEVER_SYNCED = QStringLiteral("从未同步");
    static inline const QString LAST_SYNC = QStringLiteral("上次同步:");
    static inline const QString SYNCING = QStringLiteral("正在同步..");
    static inline const QString LOGIN_FIRST_TIP = QStringLiteral("您好，登陆以后才能同步!");
    static inline const QString LIST_LOGIN_TIP = QStringLiteral("登陆以后才能获取同步文件!");
    static inline const QString SYNC_FAILED_TIP = QStringLiteral("同步失败！");
    static inline const QString SYNC_DONE_TIP = QStringLiteral("同步成功！");
    // How far a tap lifts the drawer, so that the base moves it even from its collapsed rest.
    static constexpr double kLift = 20;

    FileBrow();
    ~FileBrow() override;

    // Shows the login window as a tap on "登陆" would.
    void userLogin();

    // The parts of the skin and the pieces made on need; none before they are made.
    const std::shared_ptr<platform::Container>& synchroGorud() const { return m_bar; }
    const std::shared_ptr<platform::Container>& mainGorud() const { return m_main; }
    const std::shared_ptr<phone::ButtonGroud>& btnRow() const { return m_btnRow; }
    const std::shared_ptr<UserShow>& userShow() const { return m_userShow; }
    const std::shared_ptr<UserBox>& userBox() const { return m_userBox; }
    const std::shared_ptr<NetFileList>& netList() const { return m_netList; }

protected:
    void init() override;
    void initStage(platform::Event& e) override;
    void drawEvent(phone::TouchDragEvent& e) override;
    void setShow(bool value, bool historyTo = true) override;
    void activeComplete() override;

private:
    // The lower panel is drawn at 480 px: its heights, places down the panel and texts grow with
    // the screen; across, the layout's screen-width rules place it.
    void renewMain();
    void layout();
    void writeSynDate();
    void writeFileMsg();
    // The stored start of the last sync, or NEVER_SYNCED.
    QString lastSync();
    void freezeListMode();
    void firstStop();
    void showUser();
    void lift();

    void onSynchro(platform::Event& e);
    void onSyncEnd(platform::Event& e);
    void onUpTag(platform::Event& e);
    void onHelp(platform::Event& e);
    void onRenew(platform::Event& e);
    void onFileEvent(platform::Event& e);
    void onFileChanged(platform::Event& e);
    void onRowClick(platform::Event& e);
    void onUserEvent(platform::Event& e);

    std::shared_ptr<platform::Container> m_bar;
    std::shared_ptr<platform::Container> m_main;
    std::shared_ptr<platform::DisplayObject> bg;
    std::shared_ptr<platform::Container> bg1;
    std::shared_ptr<platform::Container> bg2;
    std::shared_ptr<platform::Container> bg3;
    std::shared_ptr<platform::Container> browBtns;
    std::shared_ptr<platform::FrameClip> synTag;
    std::shared_ptr<platform::TextField> synTxt;
    std::shared_ptr<platform::TextField> synDate;
    std::shared_ptr<platform::DisplayObject> helpTag;
    std::shared_ptr<platform::DisplayObject> synchro;
    std::shared_ptr<platform::DisplayObject> upTag;
    std::shared_ptr<platform::DisplayObject> renewBtn;
    std::shared_ptr<platform::TextField> fileTitle;
    std::shared_ptr<platform::DisplayObject> slideTag;
    std::shared_ptr<platform::TextField> fileMsg;

    bool m_firstStop = true;
    std::shared_ptr<phone::ButtonGroud> m_btnRow;
    std::shared_ptr<UserShow> m_userShow;
    std::shared_ptr<UserBox> m_userBox;
    std::shared_ptr<NetFileList> m_netList;
};

} // namespace app
