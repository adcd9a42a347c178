/*
 * Runs the drawer in steps: init collects the skin parts and scales the panel, initStage opens the
 * remembered file, fits the sync bar and connects the events, and the first activeComplete builds
 * the login buttons and the server file list. After that it reacts to events. A sync tap goes to
 * the open file's cache bag and comes back through onSyncEnd, login and logout both lead to
 * showUser, and file events rewrite the texts. The collapsed height is shared through
 * GlobalSet::bottomHei, from which StageMediator works out the calendar's height once the drawer
 * is on the stage.
 */
#include "app/view/component/FileBrow.h"

#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/data/cacheBag/SyncBag.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/help/HelpImg.h"
#include "app/view/component/part/NetFileList.h"
#include "app/view/component/user/User.h"
#include "app/view/component/user/UserBox.h"
#include "app/view/component/user/UserShow.h"
#include "app/view/component/win/OpenDialog.h"
#include "app/view/events/CheckUpdateEvent.h"
#include "app/view/events/LocalFileEvent.h"
#include "app/view/events/UserEvent.h"
#include "calendar/data/DataManage.h"
#include "calendar/events/EventDispatch.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/TouchDragEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhoneUI.h"
#include "platform/core/Date.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/FrameClip.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace app {

using platform::Event;
using pub::ButtonId;

namespace {

// At 480 px; the heights and the places down the panel grow with the screen.
constexpr double kRowHeight = 100;
// Across the panel this is used as it is, down the panel it goes through renewNum.
constexpr double kInset = 25;
constexpr double kStripGap = 70;
constexpr double kBelowAccount = 10;
constexpr double kPanelRoom = 50;
constexpr int kTipLong = 3;
constexpr int kTipShort = 2;

// A part inside one of the skin's groups; the drawer cannot work without any of them.
template <class T>
std::shared_ptr<T> partIn(const platform::Container& group, const QString& name)
{
    // The cast gives null both for a missing child and for one of another type, so either ends in
    // the error below.
    if (auto part = std::dynamic_pointer_cast<T>(group.getChildByName(name)))
        return part;
    throw platform::Error(FileBrow::SKIN + QStringLiteral(": the skin part lacks ") + name);
}

} // namespace

FileBrow::FileBrow() : PhDragCanvas(SKIN) {}

FileBrow::~FileBrow() = default;

// The groups must be fetched before the parts inside them. Since a missing part throws here, the
// later methods use the skin parts without null checks, unlike the pieces made on need.
void FileBrow::init()
{
    PhDragCanvas::init();
    bg = requirePart<platform::DisplayObject>(QStringLiteral("bg"));
    m_bar = requirePart<platform::Container>(QStringLiteral("synchroGorud"));
    m_main = requirePart<platform::Container>(QStringLiteral("mainGorud"));
    synTag = partIn<platform::FrameClip>(*m_bar, QStringLiteral("synTag"));
    synTxt = partIn<platform::TextField>(*m_bar, QStringLiteral("synTxt"));
    synDate = partIn<platform::TextField>(*m_bar, QStringLiteral("synDate"));
    helpTag = partIn<platform::DisplayObject>(*m_bar, QStringLiteral("helpTag"));
    synchro = partIn<platform::DisplayObject>(*m_bar, QStringLiteral("synchro"));
    upTag = partIn<platform::DisplayObject>(*m_bar, QStringLiteral("upTag"));
    bg1 = partIn<platform::Container>(*m_main, QStringLiteral("bg1"));
    bg2 = partIn<platform::Container>(*m_main, QStringLiteral("bg2"));
    bg3 = partIn<platform::Container>(*m_main, QStringLiteral("bg3"));
    browBtns = partIn<platform::Container>(*m_main, QStringLiteral("browBtns"));
    fileMsg = partIn<platform::TextField>(*m_main, QStringLiteral("fileMsg"));
    renewBtn = partIn<platform::DisplayObject>(*browBtns, QStringLiteral("renewBtn"));
    fileTitle = partIn<platform::TextField>(*browBtns, QStringLiteral("fileTitle"));
    slideTag = partIn<platform::DisplayObject>(*browBtns, QStringLiteral("slideTag"));
    // Once, at the making: a second visit to the stage must not grow the panel again.
    renewMain();
    // A press anywhere on the drawer drags it.
    setTouchTarget(skin);
    // A login elsewhere (the menu) must refresh the account area too.
    User::getInstance().addEventListener(UserEvent::INTO, this, &FileBrow::onUserEvent);
}

void FileBrow::initStage(Event& e)
{
    PhDragCanvas::initStage(e);
    // The remembered file, or when it is gone the folder's first note file or a new one, with a tip.
    GlobalFile::getInstance().openRemembered();

    GlobalSet& set = GlobalSet::getInstance();
    set.renewSize(*m_bar);
    // Read after the scaling and cut to a whole number, which then serves as collapsed height,
    // shared bottom height and top of the panel, so the three agree. A bar at y 0 that is 97.5
    // high gives 97.
    const unsigned barBottom = unsigned(m_bar->y() + m_bar->height());
    setMinHei(barBottom);
    set.bottomHei = barBottom;
    m_main->setY(barBottom);

    synTag->stop();
    // These three only display something; without mouse input they cannot catch a tap meant for
    // the sync button.
    synDate->setMouseEnabled(false);
    synTag->setMouseEnabled(false);
    synTxt->setMouseEnabled(false);
    writeSynDate();

    helpTag->addEventListener(Event::CLICK, this, &FileBrow::onHelp);
    synchro->addEventListener(Event::CLICK, this, &FileBrow::onSynchro);
    upTag->addEventListener(Event::CLICK, this, &FileBrow::onUpTag);
    renewBtn->addEventListener(Event::CLICK, this, &FileBrow::onRenew);

    layout();
    auto& bus = calendar::EventDispatch::getInstance();
    bus.addEventListener(CheckUpdateEvent::CHECK_COMPLETE, this, &FileBrow::onSyncEnd);
    bus.addEventListener(CheckUpdateEvent::ERROR, this, &FileBrow::onSyncEnd);
    // CHANGE_FILE has two handlers: this one keeps the sync bar right whether the drawer is open
    // or closed, while onFileChanged is connected only while it is open.
    bus.addEventListener(LocalFileEvent::OPEN_FILE, this, &FileBrow::onFileEvent);
    bus.addEventListener(LocalFileEvent::CHANGE_FILE, this, &FileBrow::onFileEvent);
}

void FileBrow::renewMain()
{
    const GlobalSet& set = GlobalSet::getInstance();
    for (const auto& card : {bg1, bg2, bg3}) {
        card->setY(set.renewNum(card->y()));
        // The width is left alone because layout sets it from the screen width.
        set.renewSize(*card, GlobalSet::ToWid::No);
    }
    for (const auto& mark : {renewBtn, slideTag}) {
        mark->setY(set.renewNum(mark->y()));
        set.renewSize(*mark);
    }
    for (const auto& field : {fileTitle, fileMsg}) {
        field->setY(set.renewNum(field->y()));
        set.renewSize(*field);
        // The format is taken out, scaled and put back as the default, so it covers text set later
        // on.
        platform::TextFormat format = field->defaultTextFormat();
        field->setDefaultTextFormat(set.renewFormat(format));
    }
}

// Works from top to bottom, as each place depends on the one above: the account area sets the
// height of bg2, bg2 the top of bg3 and the button strip, and bg3 the top of the file list. It has
// to run again whenever the account area changes height.
void FileBrow::layout()
{
    const phone::PhoneInfo& info = phone::PhoneInfo::getInstance();
    const GlobalSet& set = GlobalSet::getInstance();
    const double w = info.scrWidth;
    bg->setWidth(w);
    bg->setHeight(info.scrHeight + 100);
    if (m_userShow)
        bg2->setHeight(m_userShow->height() + set.renewNum(kPanelRoom));
    // At 480 px, with bg2 at y 120 and 200 high, the lower card starts at 120 + 200 + 10 = 330.
    const double below = bg2->y() + bg2->height() + set.renewNum(kBelowAccount);
    bg3->setY(below);
    browBtns->setY(below);
    if (m_netList)
        m_netList->setY(bg3->y() + set.renewNum(kStripGap));
    // The widths come before the two marks below, which are placed from the right edge of bg3. On
    // a 480 wide screen the card is 460; with bg3 at x 10, the panel at x 0 and a button 40 wide,
    // renewBtn lands at 460 - 40 - 10 - 3 = 407.
    for (const auto& card : {bg1, bg2, bg3})
        card->setWidth(w - 20);
    renewBtn->setX(bg3->width() - renewBtn->width() - bg3->x() - 3 - m_main->x());
    slideTag->setX(bg3->width() - slideTag->width() - bg3->x() - 5);
}

QString FileBrow::lastSync()
{
    // The stored start of the last sync: the open file's version time would claim a sync that
    // never happened on this phone.
    const QString stored = GlobalFile::getInstance().cacheFile().synDate();
    return stored.isEmpty() ? NEVER_SYNCED : stored;
}

void FileBrow::writeSynDate()
{
    const QString value = lastSync();
    // NEVER_SYNCED is a full sentence of its own and goes without the prefix; a stored time gets
    // it.
    synDate->setText(value == NEVER_SYNCED ? value : LAST_SYNC + value);
}

void FileBrow::writeFileMsg()
{
    // With no file open the previous text stays.
    const auto& file = GlobalFile::getInstance().currentFile();
    if (!file)
        return;
    // Every sort other than FILE_PRIVATE is labelled as shared.
    const QString sort =
        file->fileSort() == QxfFileData::FILE_PRIVATE ? QStringLiteral("个人文件") : QStringLiteral("共享文件");
    fileMsg->setText(QStringLiteral("文件路径：") + file->fileName() + QLatin1Char('\n') +
                     QStringLiteral("事件总条数：") +
                     QString::number(calendar::DataManage::getInstance().dataLen()) + QStringLiteral("条\n") +
                     QStringLiteral("最近同步时间：") + lastSync() + QLatin1Char('\n') +
                     QStringLiteral("文件类型：") + sort);
}

void FileBrow::lift()
{
    setY(y() - kLift);
}

// Acts only while the drawer is still closed, so callers must use it before they open the drawer.
// The lock is released in activeComplete when the drawer has closed again.
void FileBrow::freezeListMode()
{
    const GlobalSet& set = GlobalSet::getInstance();
    if (!isShow && set.listModeWin)
        set.listModeWin->freeze(GlobalSet::IsLock::Yes);
}

void FileBrow::onSynchro(Event&)
{
    // Without a login no sync starts; the drawer opens instead, since the login buttons are inside
    // it.
    if (!User::getInstance().isInto()) {
        lift();
        phone::PhoneUI::tip(LOGIN_FIRST_TIP, kTipLong);
        setShow(true);
        return;
    }
    const auto file = GlobalFile::getInstance().currentFile();
    if (!file)
        return;
    // The mark and the time first: a sync that fails at once still ends in onSyncEnd.
    const platform::Date now;
    // month() counts from 0, hence the + 1. The parts are not padded, and the time stops at the
    // hour.
    GlobalFile::getInstance().cacheFile().setSynDate(
        QStringLiteral("%1-%2-%3 %4点").arg(now.fullYear()).arg(now.month() + 1).arg(now.date()).arg(now.hours()));
    synDate->setText(SYNCING);
    synTag->play();
    file->cacheBag()->controlSynchro();
}

void FileBrow::onSyncEnd(Event& e)
{
    // Both ends of a sync arrive here, and only the event type tells them apart.
    phone::PhoneUI::tip(e.type() == CheckUpdateEvent::ERROR ? SYNC_FAILED_TIP : SYNC_DONE_TIP, kTipShort);
    synTag->stop();
    writeSynDate();
}

void FileBrow::onUpTag(Event&)
{
    lift();
    // Before setShow, while isShow still has the old value: afterwards an opening drawer would no
    // longer count as closed.
    freezeListMode();
    setShow(!isShow);
}

void FileBrow::setShow(bool value, bool historyTo)
{
    // The arrow turns here rather than in the tap handler, so openings from onSynchro turn it as
    // well.
    upTag->setRotation(value ? 180 : 0);
    PhDragCanvas::setShow(value, historyTo);
}

void FileBrow::drawEvent(phone::TouchDragEvent& e)
{
    PhDragCanvas::drawEvent(e);
    // A drag can open the drawer without a tap on the arrow, so the list mode is frozen at the
    // first touch too.
    if (e.type() == phone::TouchDragEvent::TOUCH_BEGIN)
        freezeListMode();
}

// Connects onFileChanged when the drawer is open and disconnects it when closed. Changes missed in
// between do no harm, because the text is written anew at the end of every call.
void FileBrow::activeComplete()
{
    auto& bus = calendar::EventDispatch::getInstance();
    if (isShow) {
        bus.addEventListener(LocalFileEvent::CHANGE_FILE, this, &FileBrow::onFileChanged);
    } else {
        if (const auto& listMode = GlobalSet::getInstance().listModeWin)
            listMode->openLock();
        bus.removeEventListener(LocalFileEvent::CHANGE_FILE, this, &FileBrow::onFileChanged);
    }
    if (m_firstStop) {
        // Cleared before the call, so the pieces are built a single time.
        m_firstStop = false;
        firstStop();
    }
    writeFileMsg();
}

// Until this has run, m_btnRow and m_netList are null, which is why the other methods test them.
// The list is made before showUser, whose layout call moves it along with the cards.
void FileBrow::firstStop()
{
    m_btnRow = platform::make<phone::ButtonGroud>(phone::ButtonGroud::records(
        {{QStringLiteral("登陆"), ButtonId::INTO}, {QStringLiteral("注册"), ButtonId::RESIGN}}));
    const GlobalSet& set = GlobalSet::getInstance();
    m_btnRow->setHeight(set.renewNum(kRowHeight));
    m_btnRow->setWidth(bg2->width() - 2 * kInset);
    m_btnRow->setX(kInset);
    m_btnRow->setY(bg2->y() + set.renewNum(kInset));
    set.renewBtnGroud(m_btnRow.get());
    m_main->addChild(m_btnRow);
    m_btnRow->addEventListener(Event::CLICK, this, &FileBrow::onRowClick);

    m_netList = platform::make<NetFileList>(phone::PhoneInfo::getInstance().scrWidth - 2 * kInset);
    // The title and the slide mark belong to the skin's button strip; the list gets shared
    // references to them.
    m_netList->titleTxt = fileTitle;
    m_netList->slideTag = slideTag;
    m_netList->setX(kInset);
    m_netList->setY(bg3->y() + set.renewNum(kStripGap));
    m_main->addChild(m_netList);
    if (User::getInstance().isInto())
        showUser();
}

void FileBrow::onRowClick(Event&)
{
    userLogin();
}

// The window is made once and brought back with intoActive on later calls. User receives it even
// when somebody is already logged in; only the choice of page is skipped then.
void FileBrow::userLogin()
{
    if (!m_userBox) {
        m_userBox = platform::make<UserBox>();
        m_userBox->callShowUser = {this, &FileBrow::showUser};
        m_userBox->setUseBackHide(true);
        m_userBox->addToStage();
    } else {
        m_userBox->intoActive();
    }
    User::getInstance().setUserBox(m_userBox);
    if (User::getInstance().isInto())
        return;
    // No row yet, or no button chosen, counts as login, which lets userLogin be called from
    // outside. The id INTO also leads to login, any other id, here RESIGN, to registration.
    const platform::Value tapped = m_btnRow ? m_btnRow->selectObj : platform::Value();
    if (tapped.isUndefined() || tapped.get(QStringLiteral("id")).toString() == ButtonId::INTO)
        m_userBox->toLogin();
    else
        m_userBox->register_();
}

// Swaps the login buttons and the account area in the same place. The one not needed is hidden,
// not destroyed, so a later login reuses the UserShow already made.
void FileBrow::showUser()
{
    User& user = User::getInstance();
    if (!user.isInto()) {
        // EXIT is listened to only while somebody is logged in; the INTO listener from init stays
        // and brings the next login back here.
        user.removeEventListener(UserEvent::EXIT, this, &FileBrow::onUserEvent);
        if (m_btnRow)
            m_btnRow->setVisible(true);
        if (m_userShow)
            m_userShow->setVisible(false);
        return;
    }
    if (!m_userShow) {
        m_userShow = platform::make<UserShow>();
        m_userShow->setX(kInset);
        m_userShow->setY(bg2->y() + GlobalSet::getInstance().renewNum(kInset));
        m_main->addChild(m_userShow);
    } else {
        m_userShow->setVisible(true);
    }
    // The contents come before layout, which reads the height of this area to size bg2.
    m_userShow->refresh();
    if (m_btnRow)
        m_btnRow->setVisible(false);
    user.addEventListener(UserEvent::EXIT, this, &FileBrow::onUserEvent);
    layout();
}

void FileBrow::onUserEvent(Event&)
{
    showUser();
}

void FileBrow::onRenew(Event&)
{
    if (!User::getInstance().isInto()) {
        phone::PhoneUI::tip(LIST_LOGIN_TIP, kTipLong);
        return;
    }
    // The list does not exist before the first activeComplete; until then the tap has no effect.
    if (m_netList)
        m_netList->loadNetFile();
}

void FileBrow::onHelp(Event&)
{
    const QString picture =
        GlobalFile::getInstance().isBigPhone ? QStringLiteral("synhelp800") : QStringLiteral("synhelp480");
    // On a big phone this gives data/img/synhelp800.jpg.
    OpenDialog::getInstance().helpImg()->load(QStringLiteral("data/img/") + picture + QStringLiteral(".jpg"));
}

void FileBrow::onFileEvent(Event&)
{
    writeSynDate();
}

void FileBrow::onFileChanged(Event&)
{
    writeFileMsg();
}

} // namespace app
