#pragma once

#include "platform/display/Container.h"
#include "platform/display/PointerCapture.h"
#include "platform/io/FolderEntry.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Shape;
class StateButton;
} // namespace platform
namespace phone {
class PhScrollBar;
}

namespace app {

class LocalFileItem;

// The drop-down list of the note files of the note folder under the top bar's title. A press on the
// title's "clickTag" opens it: the title's "bg" grows into the list's card, the rows follow, one per
// note file, with the new-file button at the bottom. While it is open it freezes list mode, whose web
// view would lie above it.
//
// The folder is read at the first opening, at once after a delete, and at the first opening after
// the new-file screen was removed. Only note files count: the rows, whether a lone one may be
// deleted, and the file opened in place of a deleted open file.
class LocalFileList : public platform::Container
{
public:
    static constexpr double minWid = 800;
    static constexpr double minHei = 700;
    static constexpr double newBtnHei = 70;
    static constexpr double kOpenTime = 0.5;
    static inline const QString NEW_BTN_SKIN = QStringLiteral("NewFileBtn");

    enum class OpenFirst { No, Yes };

    // The top bar's skin, whose "bg", "tag" and "clickTag" the list moves and listens to.
    explicit LocalFileList(std::shared_ptr<platform::Container> barSkin);
    ~LocalFileList() override;

    // Reads the folder again at once; with OpenFirst::Yes opens the first note file of the new
    // listing, or makes a new file under a free name when none is left.
    void refreshItem(OpenFirst openFile = OpenFirst::No);
    // From the start of an opening until its slide has ended.
    bool isShowing() const { return _isShowing; }
    // From an opening until the close.
    bool isOpen() const { return m_open; }
    // The entries of the last folder listing.
    const std::vector<platform::FolderEntry>& listAry() const { return _listAry; }
    void close();

    std::shared_ptr<platform::Container> newBtn;

protected:
    void init() override;

private:
    void onTitlePress(platform::Event& e);
    void open();
    void opened();
    void onStagePress(platform::Event& e);
    void readFolder(OpenFirst openFirst);
    static QString folderPath();
    void takeListing(const std::optional<std::vector<platform::FolderEntry>>& entries, OpenFirst openFirst);
    void makeScroller();
    void onNewPress(platform::Event& e);
    void onNewClick(platform::Event& e);
    void drawCatch(platform::Graphics& graphics) const;

    const std::shared_ptr<platform::Container> m_barSkin;
    std::shared_ptr<platform::Container> bg;
    std::shared_ptr<platform::Container> tag;
    std::shared_ptr<platform::StateButton> clickTag;
    double m_listWid = 0;
    double m_listHei = 0;
    double m_barWid = 0;
    double m_barHei = 0;
    bool _isShowing = false;
    bool m_open = false;
    bool m_reRead = true;
    // Each listing asked for; only the latest one's rows are built.
    quint64 m_listing = 0;
    std::vector<platform::FolderEntry> _listAry;
    std::shared_ptr<platform::Container> m_content;
    std::shared_ptr<phone::PhScrollBar> m_scroll;
    std::vector<std::shared_ptr<LocalFileItem>> m_rows;
    // Under the list in the top bar while it is open: presses reach nothing beneath the bar.
    std::shared_ptr<platform::Shape> m_cover;
    platform::PointerCapture m_newPress;
};

} // namespace app
