#pragma once

#include "pc/ComponentsBase.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class StateButton;
}

namespace pub {
class XmlElement;
}

namespace phone {
class ClickFocus;
class PhSlideView;
} // namespace phone

namespace app {

class FileItem;

// The strip of the logged-in user's server files: a paged row of tiles. A tap on a tile downloads the
// file into the note folder and opens it; a long press puts a delete icon beside the tile, whose tap
// asks first, then deletes the server's copy. It loads the list when it reaches the stage, and again
// at every login, registration, profile save, logout and server-side delete.
class NetFileList : public pc::ComponentsBase
{
public:
    static inline const QString LOGGED_OUT_TITLE = QStringLiteral("无同步文件（登陆后可查看）");
    static inline const QString EMPTY_TITLE = QStringLiteral("无同步文件");
    static inline const QString FAILED_TITLE = QStringLiteral("同步文件列表获取失败");
    static inline const QString DELETE_TIP = QStringLiteral("是否清除服务器中的同步数据？");
    static inline const QString DELETE_TITLE = QStringLiteral("删除提示");
    // The gap before each tile and the content's height, at 480 px: both grow with the screen.
    static constexpr double DIS_X = 20;
    static constexpr double kContentHeight = 150;

    // pageWidth: the width of one page of tiles.
    explicit NetFileList(double pageWidth);
    ~NetFileList() override;

    // Asks for the list again; with no user logged in it empties the strip at once.
    void loadNetFile();

    // The owner's title text and page arrow, set before the strip first reaches the stage.
    std::shared_ptr<platform::TextField> titleTxt;
    std::shared_ptr<platform::DisplayObject> slideTag;

    // The tiles' row; none before the stage.
    const std::shared_ptr<platform::Container>& content() const { return m_content; }
    const std::shared_ptr<phone::PhSlideView>& slide() const { return m_slide; }
    // Made on first use.
    const std::shared_ptr<platform::Container>& border() const { return m_border; }
    const std::shared_ptr<platform::StateButton>& closeIcon() const { return m_closeIcon; }
    std::shared_ptr<FileItem> selected() const { return m_selected.lock(); }

protected:
    void initStage(platform::Event& e) override;

private:
    void onList(const std::optional<pub::XmlElement>& xml);
    void onListFailed();
    void removeItems();
    std::shared_ptr<FileItem> itemUnderPress() const;
    void hideMarks();
    void onTouchEnd(platform::Event& e);
    void onFocus(platform::Event& e);
    void onClick(platform::Event& e);
    void onClickLong(platform::Event& e);
    void onEventLose(platform::Event& e);
    void onCloseIcon(platform::Event& e);
    void onReload(platform::Event& e);

    const double m_pageWidth;
    std::shared_ptr<platform::Container> m_content;
    std::shared_ptr<phone::PhSlideView> m_slide;
    std::unique_ptr<phone::ClickFocus> m_clickFocus;
    std::shared_ptr<platform::Container> m_border;
    std::shared_ptr<platform::StateButton> m_closeIcon;
    std::weak_ptr<FileItem> m_selected;
    // Only the reply of the latest request counts: an older one may name another user's files.
    unsigned m_request = 0;
};

} // namespace app
