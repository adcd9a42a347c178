/*
 * Fetches the user's file list as XML, turns its entries into a row of tiles inside a pager, and
 * maps presses back to tiles. loadNetFile numbers each request, and onList refills the row from
 * the reply. A press sets m_selected by position, and the click, long click and delete handlers
 * then act on that tile. Login, logout, profile and list events all lead back to loadNetFile,
 * which looks up the current user itself. initStage has to run first, since it makes the row and
 * the pager.
 */
#include "app/view/component/part/NetFileList.h"

#include "_public/_net/Librarys.h"
#include "_public/_net/LoadData.h"
#include "_public/_net/XmlElement.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/NetPath.h"
#include "app/view/component/part/FileItem.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserData.h"
#include "app/view/events/LocalFileEvent.h"
#include "app/view/events/UserEvent.h"
#include "calendar/events/EventDispatch.h"
#include "phone/event/TouchDragEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/ClickFocus.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhSlideView.h"
#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/text/TextField.h"

#include <cmath>

namespace app {

using platform::Event;

namespace {

// The mask shows the strip from the first tile's left edge, and room above it.
constexpr double kMaskRise = 100;

// The strip's measures at 480 px, grown with the screen as its tiles are.
double renewNum(double value)
{
    return GlobalSet::getInstance().renewNum(value);
}

double step()
{
    // From one tile's left edge to the next: onList places tiles by this distance and
    // itemUnderPress divides by it, so both must use the same one.
    return renewNum(FileItem::kWid + NetFileList::DIS_X);
}

QString itemName(int index)
{
    // The name is the key between the two sides: onList gives it to a tile and itemUnderPress
    // looks the tile up by it.
    return QStringLiteral("item") + QString::number(index);
}

} // namespace

NetFileList::NetFileList(double pageWidth) : m_pageWidth(pageWidth) {}

NetFileList::~NetFileList()
{
    // The content outlives the strip only if a pager still holds it.
    if (m_slide)
        m_slide->dispose();
}

void NetFileList::initStage(Event& e)
{
    ComponentsBase::initStage(e);
    // Both are used later without a null check, so a missing one stops the setup here.
    if (!titleTxt || !slideTag)
        throw platform::Error(QStringLiteral("NetFileList: titleTxt and slideTag are set before the stage"));
    slideTag->setVisible(false);
    m_content = addChild(platform::make<platform::Container>());
    m_slide = addChild(platform::make<phone::PhSlideView>(m_content, unsigned(m_pageWidth)));
    const std::shared_ptr<platform::Shape>& mask = m_slide->maskShape();
    mask->setX(renewNum(DIS_X));
    // The mask is raised and made taller by the same amount, so its bottom edge lies at its old
    // height and only the top gains room.
    mask->setY(-renewNum(kMaskRise));
    mask->setWidth(m_pageWidth);
    mask->setHeight(mask->height() + renewNum(kMaskRise));
    m_content->setMask(mask);

    // Called once the row and the pager exist: without m_content it would return at once, and
    // onList uses m_slide unchecked.
    loadNetFile();

    m_slide->addEventListener(phone::TouchDragEvent::TOUCH_END, this, &NetFileList::onTouchEnd);
    m_clickFocus = std::make_unique<phone::ClickFocus>(m_content);
    m_clickFocus->addEventListener(phone::ClickFocus::FOCUS, this, &NetFileList::onFocus);
    m_clickFocus->addEventListener(phone::ClickFocus::CLICK, this, &NetFileList::onClick);
    m_clickFocus->addEventListener(phone::ClickFocus::CLICK_LONG, this, &NetFileList::onClickLong);
    m_clickFocus->addEventListener(phone::ClickFocus::EVENT_LOSE, this, &NetFileList::onEventLose);

    User& user = User::getInstance();
    user.addEventListener(UserEvent::INTO, this, &NetFileList::onReload);
    user.addEventListener(UserEvent::EXIT, this, &NetFileList::onReload);
    // A registration logs the new user in with no "into": it ends with the profile save.
    user.addEventListener(UserEvent::CHANGE, this, &NetFileList::onReload);
    calendar::EventDispatch::getInstance().addEventListener(LocalFileEvent::RENEW_NET_LIST, this,
                                                            &NetFileList::onReload);
}

void NetFileList::loadNetFile()
{
    // Before the stage there is nothing to fill: the first load comes with the stage.
    if (!m_content)
        return;
    // Counted up before the login check, so that a logout outdates a pending request too: if
    // request 3 is still running, the logout makes m_request 4 and the late reply is dropped.
    const unsigned request = ++m_request;
    const std::shared_ptr<UserData> ud = User::getInstance().userData();
    if (!ud) {
        removeItems();
        titleTxt->setText(LOGGED_OUT_TITLE);
        return;
    }
    // The user number goes into the query encoded: it can add no key of its own.
    pub::LoadData::getInstance()->loadXML(
        NetPath::USER_NET_FILE() + QStringLiteral("?user=") + NetPath::encode(ud->usernum),
        pub::LoadData::XmlHandler(platform::Callback<void(const std::optional<pub::XmlElement>&)>(
            this,
            [this, request](const std::optional<pub::XmlElement>& xml) {
                if (request == m_request)
                    onList(xml);
            })),
        pub::LoadData::CodePage::Keep, platform::Callback<void()>(this, [this, request] {
            if (request == m_request)
                onListFailed();
        }));
}

void NetFileList::onList(const std::optional<pub::XmlElement>& xml)
{
    // The old tiles go before the reply is looked at, so a reply that is not XML leaves the row
    // empty.
    removeItems();
    // Not XML: the failure has been shown already.
    if (!xml)
        return;
    slideTag->setVisible(true);
    int count = 0;
    for (const NetFileData& entry : NetFileData::readList(*xml)) {
        // The name reaches the note folder when the file is downloaded: a bare note file name only.
        if (!GlobalFile::isNoteFileName(entry.file))
            continue;
        auto item = platform::make<FileItem>(entry);
        // count moves on only for tiles that are kept, so names and positions have no gaps: if the
        // second of three entries is skipped, the third becomes item1 in the second place.
        item->setName(itemName(count));
        item->setX(renewNum(DIS_X) + step() * count);
        m_content->addChild(item);
        ++count;
    }
    titleTxt->setText(count == 0
                          ? EMPTY_TITLE
                          : QStringLiteral("共有") + QString::number(count) + QStringLiteral("个同步文件"));
    // Whole pages, so that the pager counts the last one.
    platform::Graphics& g = m_content->graphics();
    // The old rectangle must go before the width is read, or a shorter list would still measure as
    // wide as the last one. For a page of 480 and tiles 700 wide, the new invisible one is
    // ceil(700 / 480) * 480 = 960 wide.
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, std::ceil(m_content->width() / m_pageWidth) * m_pageWidth, renewNum(kContentHeight));
    g.endFill();
    m_slide->renewBar();
}

void NetFileList::onListFailed()
{
    // Tiles from an earlier load stay in the row; only the title tells of the failure.
    titleTxt->setText(FAILED_TITLE);
}

void NetFileList::removeItems()
{
    // m_selected is a weak pointer and does not keep a removed tile alive, so selected() can turn
    // null after a reload and its callers check it.
    m_content->removeChildren();
}

std::shared_ptr<FileItem> NetFileList::itemUnderPress() const
{
    const double x = m_content->mouseX();
    // The cast to int below cuts toward zero, so without this check a press just left of the row
    // would count as item0.
    if (x < 0)
        return nullptr;
    // Each step starts with the gap, so a press in a gap picks the tile to its right. With a step
    // of 200, x = 250 gives item1.
    return std::dynamic_pointer_cast<FileItem>(m_content->getChildByName(itemName(int(x / step()))));
}

void NetFileList::hideMarks()
{
    if (m_border)
        m_border->setVisible(false);
    if (m_closeIcon)
        m_closeIcon->setVisible(false);
}

void NetFileList::onTouchEnd(Event&)
{
    // The casts keep the subtraction signed: one page gives -1 and hides the arrow. With four
    // pages the arrow shows at index 0 and 1 and is hidden from 2 on.
    slideTag->setVisible(int(m_slide->selIndex()) < int(m_slide->pageAll()) - 2);
}

void NetFileList::onFocus(Event&)
{
    const std::shared_ptr<FileItem> item = itemUnderPress();
    // Stored even when null, so that a click after a press beside the tiles does not act on the
    // tile chosen before.
    m_selected = item;
    if (!item)
        return;
    if (!m_border) {
        m_border = requireSprite(QStringLiteral("FileBorder"));
        m_border->setWidth(item->wid);
        m_border->setHeight(item->wid);
    }
    addChildAt(m_border, 0);
    m_border->setVisible(true);
    // The border is a child of the strip, not of the scrolling row, so the row's offset is added:
    // a tile at 700 in a row moved to -480 puts it at 220.
    m_border->setX(item->x() + m_content->x());
    if (m_closeIcon)
        m_closeIcon->setVisible(false);
}

void NetFileList::onClick(Event&)
{
    if (const std::shared_ptr<FileItem> item = selected())
        GlobalFile::getInstance().downShareFile(item->netData.id, item->netData.file);
}

void NetFileList::onClickLong(Event&)
{
    const std::shared_ptr<FileItem> item = selected();
    if (!item)
        return;
    if (!m_closeIcon) {
        m_closeIcon = library.getButton(QStringLiteral("FileCloseIcon"));
        if (!m_closeIcon)
            throw platform::Error(QStringLiteral("未找到皮肤文件:FileCloseIcon"));
        // Inside the first-use branch, so the kept icon gets its listener once and one tap asks
        // once.
        m_closeIcon->addEventListener(Event::CLICK, this, &NetFileList::onCloseIcon);
        GlobalSet::getInstance().renewSize(*m_closeIcon);
    }
    addChild(m_closeIcon);
    m_closeIcon->setVisible(true);
    m_closeIcon->setX(item->x() + item->wid + m_content->x());
}

void NetFileList::onEventLose(Event&)
{
    hideMarks();
}

void NetFileList::onCloseIcon(Event&)
{
    const std::shared_ptr<FileItem> item = selected();
    if (!item)
        return;
    // A copy, because a reload may remove the tile while the question is still open.
    const NetFileData entry = item->netData;
    phone::PhAlert::show(DELETE_TIP, DELETE_TITLE,
                         platform::Callback<void(const platform::Value&)>(
                             this,
                             [this, entry](const platform::Value& button) {
                                 if (button.get(QStringLiteral("id")).toString() != pub::ButtonId::ENTER)
                                     return;
                                 hideMarks();
                                 // The tile stays in place here; it goes with the next list that
                                 // is loaded.
                                 GlobalFile::getInstance().delNetFile(entry.id, entry.type);
                             }),
                         phone::ButtonGroud::records({{QStringLiteral("删除"), pub::ButtonId::ENTER},
                                                      {QStringLiteral("取消"), pub::ButtonId::CANCEL}}));
}

void NetFileList::onReload(Event&)
{
    loadNetFile();
}

} // namespace app
