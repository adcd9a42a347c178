/*
 * Turns the title of a bar into a card listing the local note files, and back again. The title's
 * parts stay in the bar's skin and are resized there, while this container holds the rows, the
 * scroller and the new-file button. open() starts the growth, opened() finishes it and shows the
 * content, and close() puts everything back at once. m_open lasts from open() to close(),
 * _isShowing just for the growth. Folders are read asynchronously; each reading takes a number
 * from m_listing, and takeListing() rebuilds the rows from the newest one.
 */
#include "app/view/component/part/LocalFileList.h"

#include "_public/_device/PhoneCrl.h"
#include "_public/_net/Librarys.h"
#include "_public/_net/Skin.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/part/LocalFileItem.h"
#include "app/view/component/win/NewFile.h"
#include "app/view/component/win/OpenDialog.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Callback.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/Graphics.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"
#include "platform/io/Files.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace app {

using platform::Event;
using platform::Tween;

namespace {

// Both before the screen's scale, as the title they measure grows with it: a title scaled past 100 px
// would otherwise count as open and never open.
constexpr double kOpenBarHeight = 100;
// Presses above this stage y leave the list open: the top bar's own band.
constexpr double kTopBand = 70;
// The title's alpha while closed; open() fades it to 1 and close() sets it back.
constexpr double kBarAlpha = 0.5;
// The new-file button is drawn whole and dims while pressed, as a row does: a see-through button on
// the list's card read as one that is switched off.
constexpr double kNewBtnPressedAlpha = 0.6;
constexpr double kScreenMarginX = 20;
constexpr double kScreenMarginY = 200;
// Used on both sides, so rows, mask and new-file button are 20 narrower than the card.
constexpr double kInset = 10;
constexpr double kScrollGap = 20;
constexpr double kMaskCorner = 20;
constexpr double kRowGap = 5;
// The catch rectangle starts this far up and left of the list.
constexpr double kCatchOffset = -50;

template <class T>
std::shared_ptr<T> part(const platform::Container& skin, const QString& owner, const QString& name)
{
    // A child of that name but another type gives null too, so a wrong skin fails here with the
    // part's name and not later at its first use.
    auto found = std::dynamic_pointer_cast<T>(skin.getChildByName(name));
    if (!found)
        throw platform::Error(owner + QStringLiteral(": the skin has no part \"") + name + QLatin1Char('"'));
    return found;
}

// Only a note file that its bare name picks in the note folder is listed, counted and opened.
bool isNoteFile(const platform::FolderEntry& entry)
{
    // The checks on the entry itself come first, so getPath() is asked only about files with a
    // note extension.
    return !entry.folder && LocalFileItem::isExect(entry.name) &&
           GlobalFile::getInstance().getPath(entry.name);
}

} // namespace

// The skin must not be null: init() reads its parts straight away.
LocalFileList::LocalFileList(std::shared_ptr<platform::Container> barSkin) : m_barSkin(std::move(barSkin)) {}

LocalFileList::~LocalFileList()
{
    // The scroller exists only once a first listing has arrived.
    if (m_scroll)
        m_scroll->dispose();
}

void LocalFileList::init()
{
    Container::init();
    const QString owner = QStringLiteral("LocalFileList");
    bg = part<platform::Container>(*m_barSkin, owner, QStringLiteral("bg"));
    tag = part<platform::Container>(*m_barSkin, owner, QStringLiteral("tag"));
    clickTag = part<platform::StateButton>(*m_barSkin, owner, QStringLiteral("clickTag"));
    // The closed size is noted before anything can grow the title; close() restores it from here.
    m_barWid = bg->width();
    m_barHei = bg->height();
    const phone::PhoneInfo& screen = phone::PhoneInfo::getInstance();
    // minWid and minHei act as upper limits: the card takes the smaller of the limit and the
    // screen less its margin.
    m_listWid = std::min(screen.scrWidth - kScreenMarginX, minWid);
    m_listHei = std::min(screen.scrHeight - kScreenMarginY, minHei);

    newBtn = pub::Skin::librarys().getSprite(NEW_BTN_SKIN);
    if (!newBtn)
        throw platform::Error(QStringLiteral("未找到皮肤文件:") + NEW_BTN_SKIN);
    const auto newHit = part<platform::StateButton>(*newBtn, NEW_BTN_SKIN, QStringLiteral("clickTag"));
    const auto newBg = part<platform::Container>(*newBtn, NEW_BTN_SKIN, QStringLiteral("bg"));
    const auto icon = part<platform::Container>(*newBtn, NEW_BTN_SKIN, QStringLiteral("icon"));
    // Heights go to the parts and the icon scales whole: scaling the button itself would stretch
    // its label upright only.
    const GlobalSet& set = GlobalSet::getInstance();
    newHit->setWidth(m_listWid - 2 * kInset);
    newHit->setHeight(set.renewNum(newBtnHei));
    newBg->setWidth(m_listWid - 2 * kInset);
    newBg->setHeight(set.renewNum(newBg->height()));
    icon->setScaleX(set.sizeScale);
    icon->setScaleY(set.sizeScale);
    // Centring follows the scaling, as it reads the icon's grown size.
    icon->setX(newBg->x() + (newBg->width() - icon->width()) * 0.5);
    icon->setY(newBg->y() + (newBg->height() - icon->height()) * 0.5);
    newBtn->setName(QStringLiteral("newBtn"));
    newBtn->setX(kInset);
    // Its height on the card is not known until opened() places it.
    newBtn->setVisible(false);
    addChild(newBtn);
    newBtn->addEventListener(Event::MOUSE_DOWN, this, &LocalFileList::onNewPress);
    newBtn->addEventListener(Event::CLICK, this, &LocalFileList::onNewClick);

    // Centred on the title by what it draws, so a turned arrow stays in place.
    tag->setX(bg->x() + m_barWid - tag->width());
    // Moves the arrow by the distance between the two middles: with the title at y 0 and 60 high,
    // an arrow drawn around y 20 goes down by 10.
    tag->setY(tag->y() + bg->y() + m_barHei * 0.5 - tag->getBounds(m_barSkin.get()).center().y());
    clickTag->addEventListener(Event::MOUSE_DOWN, this, &LocalFileList::onTitlePress);
    // Kept ready but put into the bar only while the card is open.
    m_cover = platform::make<platform::Shape>();
    m_cover->setName(QStringLiteral("localListCover"));
    setVisible(false);
}

void LocalFileList::onTitlePress(Event&)
{
    if (bg->height() > GlobalSet::getInstance().renewNum(kOpenBarHeight))
        close();
    else
        open();
}

void LocalFileList::open()
{
    // Raised before the stage listener is added: the press that opens may still travel up to the
    // stage, and onStagePress() ignores it while this is set.
    _isShowing = true;
    m_open = true;
    if (platform::Stage* stage = this->stage())
        stage->addEventListener(Event::MOUSE_DOWN, this, &LocalFileList::onStagePress);
    newBtn->setVisible(false);

    // Held weakly, so the tween's callback does not keep a discarded list alive.
    const auto self = std::weak_ptr(std::static_pointer_cast<LocalFileList>(shared_from_this()));
    Tween::to(bg, kOpenTime, {{"height", m_listHei}, {"alpha", 1}, {"width", m_listWid}},
              {.onComplete = [self] {
                  if (const auto list = self.lock())
                      list->opened();
              }});
    Tween::to(tag, kOpenTime, {{"x", bg->x() + m_listWid - tag->width()}});
    tag->setRotation(180);
    // The press area takes its full width at once and does not wait for the growth.
    clickTag->setWidth(m_listWid);
    drawCatch(graphics());
    // close() makes the matching call that lifts this.
    GlobalSet::getInstance().freezeList(true, GlobalSet::IsLock::Yes);
}

void LocalFileList::drawCatch(platform::Graphics& graphics) const
{
    const platform::Stage* stage = this->stage();
    if (!stage)
        return;
    graphics.clear();
    // A fill of alpha 0 is invisible but still takes the pointer, which a container without any
    // drawing would let through.
    graphics.beginFill(0xFFFFFF, 0);
    graphics.drawRect(kCatchOffset, kCatchOffset, stage->stageWidth(), stage->stageHeight());
    graphics.endFill();
}

// Runs when the growth ends, because bg has its final height only then. The button's place is
// turned from the skin's coordinates into the list's: with skin and bg at 0, a card of 600, a
// button of 50 and the list at y 60 it is 600 - 50 - 60 = 490.
void LocalFileList::opened()
{
    _isShowing = false;
    // On the bottom edge of the opened card.
    newBtn->setY(m_barSkin->y() + bg->y() + bg->height() - newBtn->height() - y());
    newBtn->setVisible(true);
    platform::Container* bar = parent();
    const platform::Stage* stage = this->stage();
    // The parent check keeps a cover already in place from being drawn and added again.
    if (bar && stage && m_cover->parent() != bar) {
        // The stage's corner in the bar's coordinates, so the cover starts there wherever the bar
        // stands.
        const QPointF origin = bar->globalToLocal(QPointF(0, 0));
        m_cover->graphics().clear();
        m_cover->graphics().beginFill(0xFFFFFF, 0);
        m_cover->graphics().drawRect(origin.x(), origin.y(), stage->stageWidth(), stage->stageHeight());
        m_cover->graphics().endFill();
        // At the list's own index the cover slips in directly beneath it, over the bar's earlier
        // children, and takes the presses meant for those.
        bar->addChildAt(m_cover, bar->getChildIndex(*this));
    }
    // With a new reading due the list stays hidden here, and takeListing() shows it with fresh
    // rows; otherwise the rows at hand are shown.
    if (m_reRead)
        readFolder(OpenFirst::No);
    else
        setVisible(true);
}

void LocalFileList::refreshItem(OpenFirst openFile)
{
    readFolder(openFile);
}

void LocalFileList::readFolder(OpenFirst openFirst)
{
    // Lowered as the reading starts, so a change reported while it runs raises it again for the
    // next opening.
    m_reRead = false;
    // If readings 4 and 5 are both under way, the answer to 4 finds m_listing at 5 and is dropped,
    // along with its wish to open a file.
    const quint64 listing = ++m_listing;
    platform::Callback<void(std::optional<std::vector<platform::FolderEntry>>)> arrived(
        this, [this, listing, openFirst](std::optional<std::vector<platform::FolderEntry>> entries) {
            // Of two listings under way, the later one tells what the folder holds.
            if (listing == m_listing)
                takeListing(entries, openFirst);
        });
    platform::Files::listLater(folderPath(), [arrived](auto entries) { arrived(std::move(entries)); });
}

QString LocalFileList::folderPath()
{
    // A missing folder lists nothing.
    return pub::PhoneCrl::getInstance().getSdFile(GlobalSet::getInstance().defaultPath).value_or(QString());
}

void LocalFileList::makeScroller()
{
    // Made once, by the first listing, and kept for later ones.
    m_content = platform::make<platform::Container>();
    m_content->setName(QStringLiteral("content"));
    addChild(m_content);
    // The rows get what is left between the list's top and the button: 600 - 60 - 50 - 20 = 470
    // for a card of 600, a list at y 60 and a button of 50.
    const double scrollHei = m_listHei - y() - newBtn->height() - kScrollGap;
    m_scroll = platform::make<phone::PhScrollBar>(nullptr, m_listWid, scrollHei, false);
    m_scroll->smallScrollEnabled = false;
    m_scroll->setTarget(m_content);
    addChild(m_scroll);
    auto mask = platform::make<platform::Shape>();
    // A mask works by its shape, so the fill needs no visible colour.
    mask->graphics().beginFill(0, 0);
    mask->graphics().drawRoundRect(kInset, 0, m_listWid - 2 * kInset, scrollHei, kMaskCorner, kMaskCorner);
    mask->graphics().endFill();
    // The same start that takeListing() gives the content, so the first row begins at the mask's
    // upper edge.
    mask->setY(m_scroll->startPoint);
    addChild(mask);
    m_content->setMask(mask);
    m_scroll->setMaskShape(std::move(mask));
}

// Replaces all rows by those of a new listing and, if asked, opens a file. While the card is still
// growing the list is not shown from here; that is left to opened().
void LocalFileList::takeListing(const std::optional<std::vector<platform::FolderEntry>>& entries,
                                OpenFirst openFirst)
{
    if (!m_content)
        makeScroller();
    // A reading that failed is treated like an empty folder.
    _listAry = entries.value_or(std::vector<platform::FolderEntry>());
    // Rows that arrive after a close wait hidden for the next opening.
    if (m_open && !_isShowing)
        setVisible(true);
    for (const auto& row : m_rows)
        m_content->removeChild(*row);
    m_rows.clear();
    // Each new listing starts scrolled to the top.
    m_content->setY(m_scroll->startPoint);

    std::vector<platform::FolderEntry> notes;
    std::copy_if(_listAry.begin(), _listAry.end(), std::back_inserter(notes), isNoteFile);
    // The last note file cannot be deleted from the list: its button is active only when there are
    // at least two.
    const auto showClose = notes.size() > 1 ? LocalFileItem::ShowClose::Yes : LocalFileItem::ShowClose::No;
    const auto self = std::weak_ptr(std::static_pointer_cast<LocalFileList>(shared_from_this()));
    const double rowWid = m_listWid - 2 * kInset;
    double nextY = 0;
    for (const platform::FolderEntry& entry : notes) {
        const auto row = platform::make<LocalFileItem>(entry.path, rowWid, showClose);
        row->setName(QStringLiteral("item") + QString::number(m_rows.size()));
        row->setX(kInset);
        row->setY(nextY);
        // Rows of height 60 thus stand at 0, 65, 130.
        nextY += row->height() + kRowGap;
        row->callSel = platform::Callback<void()>(this, &LocalFileList::close);
        // The rows are owned by this list, so their way back to it must be weak, or neither would
        // ever be freed.
        row->localList = self;
        m_content->addChild(row);
        m_rows.push_back(row);
    }

    if (openFirst == OpenFirst::No)
        return;
    if (!notes.empty()) {
        // The first in the listing's order, which is not sorted here.
        GlobalFile::getInstance().openFile(notes.front().name);
        return;
    }
    // Notes need a file to go to: with none left, a new one under a free name, listed at once.
    GlobalFile::getInstance().newFile();
    // Makes any reading still under way stale, as it may have been taken before the new file
    // existed. The folder is then read directly, and OpenFirst::No ends the nested call before it
    // could come here again.
    ++m_listing;
    takeListing(platform::Files::list(folderPath()), OpenFirst::No);
}

void LocalFileList::onStagePress(Event& e)
{
    const auto* mouse = dynamic_cast<const platform::MouseEvent*>(&e);
    const platform::Stage* stage = this->stage();
    if (!mouse || !stage)
        return;
    // Stage coordinates, like the bounds compared with it below.
    const QPointF at(mouse->stageX(), mouse->stageY());
    // The catch rectangle lies over the title too, so the title's press that closes arrives here.
    const bool onTitle = clickTag->getBounds(stage).contains(at);
    if (_isShowing || (!onTitle && (at.y() < GlobalSet::getInstance().renewNum(kTopBand) ||
                                    bg->getBounds(stage).contains(at))))
        return;
    // Reached by a press on the title, or by one below the top band and outside the card, once the
    // growth is over.
    close();
}

void LocalFileList::close()
{
    // Rows, the new-file button and outside presses all end here; a repeated call must not lift
    // the freeze or reset the title a second time.
    if (!m_open)
        return;
    m_open = false;
    _isShowing = false;
    if (platform::Stage* stage = this->stage())
        stage->removeEventListener(Event::MOUSE_DOWN, this, &LocalFileList::onStagePress);
    GlobalSet::getInstance().freezeList(false, GlobalSet::IsLock::Yes);
    newBtn->setVisible(false);
    setVisible(false);
    graphics().clear();
    // The tweens stop before the closed size is set, because a running one would overwrite it at
    // its next step.
    Tween::killTweensOf(bg.get());
    Tween::killTweensOf(tag.get());
    bg->setWidth(m_barWid);
    bg->setHeight(m_barHei);
    bg->setAlpha(kBarAlpha);
    tag->setX(bg->x() + m_barWid - tag->width());
    tag->setRotation(0);
    clickTag->setWidth(m_barWid);
    // Once the cover is off, the bar's other children get their presses again.
    if (m_cover->parent())
        m_cover->parent()->removeChild(*m_cover);
}

void LocalFileList::onNewPress(Event&)
{
    platform::Stage* stage = this->stage();
    // Without a stage the release could not be caught, so the button is not dimmed either.
    if (!stage)
        return;
    newBtn->setAlpha(kNewBtnPressedAlpha);
    m_newPress = stage->capturePointer(
        *newBtn, {.lifted = [this](const platform::PointerTrack&) { newBtn->setAlpha(1); }});
}

void LocalFileList::onNewClick(Event&)
{
    // Closed first, so the freeze and the cover are gone before the new screen comes up.
    close();
    const auto screen = OpenDialog::getInstance().openNewFile();
    // Whatever the screen made is listed at the next opening.
    screen->setCallRemove(platform::Callback<void()>(this, [this] { m_reRead = true; }));
}

} // namespace app
