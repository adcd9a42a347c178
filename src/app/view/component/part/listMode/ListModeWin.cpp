/*
 * Feeds the notes to a web list in batches and turns a tapped row back into its note. loadFull and
 * searchKey choose the ids and the map, loadList sends the first batch, and each COMPLETE of the
 * panel asks for the next. A row is known by its index in m_idPool, so the pool and m_currentMap
 * must change together. m_detached governs the display: while it is set, window events are not
 * listened to and note changes are only remembered, until removeThis(false) attaches the list
 * again.
 */
#include "app/view/component/part/listMode/ListModeWin.h"

#include "app/data/GlobalFile.h"
#include "app/view/component/StageComponent.h"
#include "app/view/component/control/CacheActive.h"
#include "app/view/component/part/listMode/SearchBar.h"
#include "app/view/component/part/listMode/WebListPanel.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "calendar/data/XmlParam.h"
#include "calendar/events/EditEvent.h"
#include "calendar/events/EventDispatch.h"
#include "calendar/events/NoteShowEvent.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/event/PhWinEvent.h"
#include "phone/screen/ScreenManage.h"
#include "platform/core/Make.h"
#include "platform/core/Trace.h"
#include "webBridge/WebStageView.h"

namespace app {

using calendar::DataManage;
using calendar::XmlObj;
using calendar::XmlParam;
using phone::EffectEvent;
using phone::PhWinEvent;
using platform::Event;
using platform::Value;

namespace {

// The order matters: week, month and repeating notes return before startDate is touched. What
// remains is a pure date, for which rowOf has already made sure that startDate is there and valid.
QString timeLabel(const XmlObj& note)
{
    if (note.mode == XmlObj::WEEK_TAG)
        return QStringLiteral("第%1周").arg(note.otherData);
    if (note.mode == XmlObj::MONTH_TAG)
        return QStringLiteral("%1月份").arg(note.otherData);
    if (!note.pureDate())
        return QStringLiteral("重复事件");
    // Months count from 0: month 2 and day 5 give 03/05.
    return QStringLiteral("%1/%2")
        .arg(note.startDate->month() + 1, 2, 10, QLatin1Char('0'))
        .arg(note.startDate->date(), 2, 10, QLatin1Char('0'));
}

// Screen height / 800 rounded up to hundredths, in whole numbers: 1080 gives 1.35, not 1.36.
double sizeScaleOf(int screenHeight)
{
    // Adding 799 before the whole division rounds up: 1281 gives 128899 / 800 = 161, so 1.61. The
    // 64-bit product cannot overflow.
    return double((qint64(screenHeight) * 100 + 799) / 800) / 100;
}

} // namespace

ListModeWin::ListModeWin() = default;

ListModeWin::~ListModeWin() = default;

void ListModeWin::init()
{
    Container::init();
    const GlobalSet& set = GlobalSet::getInstance();
    const phone::PhoneInfo& screen = phone::PhoneInfo::getInstance();
    m_screenWidth = int(screen.scrWidth);
    m_screenHeight = int(screen.scrHeight);
    setY(set.canvasY);

    m_searchBar = platform::make<SearchBar>();
    addChild(m_searchBar);
    m_searchBar->setListWin(this);

    const double barHeight = m_searchBar->height();
    // The height left under the search bar: with a screen of 800, canvasY 40, a bar of 60 and
    // bottomHei 50 it is 800 - 90 - 50 - 20 = 640.
    const int height = int(m_screenHeight - (set.canvasY + barHeight - 10) - set.bottomHei - 20);
    m_panel =
        platform::make<WebListPanel>(m_screenWidth, height, platform::Callback(this, &ListModeWin::onRowTap));
    // Listened to before loadFull sends the first batch, so that no COMPLETE is missed.
    m_panel->addEventListener(Event::COMPLETE, this, &ListModeWin::onNextBatch);
    m_panel->setY(barHeight);
    addChild(m_panel);

    loadFull();
    m_editIndex = set.editIndex;
    // Nothing was detached yet: this call makes the first subscriptions to the window and home
    // page events.
    removeThis(false);
    // These two stay subscribed while the list is detached; otherwise onNotesChanged could not
    // remember a change made in that time.
    auto& bus = calendar::EventDispatch::getInstance();
    bus.addEventListener(calendar::EditEvent::CHANGE_DATA, this, &ListModeWin::onNotesChanged);
    bus.addEventListener(calendar::EditEvent::INPUT_DATA, this, &ListModeWin::onNotesChanged);
}

GlobalSet::ListModeHook ListModeWin::hook()
{
    return {platform::Callback(this, &ListModeWin::freeze), platform::Callback(this, &ListModeWin::openLock),
            platform::Callback(this, &ListModeWin::setWebVisible)};
}

void ListModeWin::loadList(const Value& map, int count)
{
    // Callers set m_idPool first, because pageBatch(0) below already reads it.
    m_currentMap = map;
    m_count = count;
    // Cut toward zero: -1 for no rows, 0 up to 39 rows.
    m_lastPage = int(count / double(kPageLength) - 1);
    m_searchBar->setTipStr(QStringLiteral("共%1条").arg(count));
    m_page = 0;
    m_panel->setData(pageBatch(0));
}

void ListModeWin::loadFull()
{
    DataManage& data = DataManage::getInstance();
    m_idPool = data.dataObj.idPool();
    loadList(data.mainData(), data.dataLen());
}

void ListModeWin::reloadClear()
{
    m_searchBar->clearText();
    loadFull();
}

void ListModeWin::searchKey(const QString& key)
{
    // No key means no filter: the order is again that of the data's own id pool, not that of the
    // map.
    if (key.isEmpty()) {
        loadFull();
        return;
    }
    QStringList pool;
    Value found = Value::object();
    const Value& map = DataManage::getInstance().mainData();
    if (const auto object = map.objectData()) {
        for (const auto& [id, entry] : object->members.entries()) {
            // The map can hold entries that are not notes; they must not enter the pool, whose
            // size is the row count.
            if (!DataManage::isItemData(entry))
                continue;
            if (XmlObj::textOf(entry, XmlParam::TITLE).contains(key, Qt::CaseInsensitive) ||
                XmlObj::textOf(entry, XmlParam::CONTENT).contains(key, Qt::CaseInsensitive)) {
                // Under its key in the map, as the full list names it.
                found.set(id, entry);
                pool.append(id);
            }
        }
    }
    m_idPool = pool;
    loadList(found, int(pool.size()));
}

Value ListModeWin::rowOf(const Value& record, int uid, int screenHeight)
{
    const XmlObj note(record);
    // An undefined result tells pageBatch to leave the row out. Other kinds of notes may lack a
    // start date and get a null year below.
    if (note.pureDate() && !(note.startDate && note.startDate->isValid()))
        return Value();
    const auto sort = DataManage::getInstance().getSort(note.sortID);
    const QString mark = sort ? sort->tip : QString();
    QString content = note.title;
    // A note without a title shows the start of its text, with dots only if something was cut off.
    if (content.isEmpty()) {
        content = note.content.left(kContentLength);
        if (note.content.size() > kContentLength)
            content += QStringLiteral("...");
    }
    Value row = Value::object();
    row.set(QStringLiteral("title"), mark.isEmpty() ? NO_SORT : mark);
    row.set(QStringLiteral("content"), webBridge::WebStageView::replaceStr(content));
    row.set(QStringLiteral("date"),
            note.startDate && note.startDate->isValid() ? Value(note.startDate->fullYear()) : Value::null());
    row.set(QStringLiteral("timer"), timeLabel(note));
    // The index in the pool, not the note's id: onRowTap gets it back as text.
    row.set(QStringLiteral("uid"), uid);
    row.set(QStringLiteral("sizeScale"), sizeScaleOf(screenHeight));
    return row;
}

Value ListModeWin::pageBatch(int page) const
{
    Value rows = Value::array();
    // With pages of 20 and 45 rows, page 2 covers 40 to 44. A page past the end starts above this
    // limit and stays empty.
    const int end = std::min(m_count, kPageLength * page + kPageLength);
    for (int i = kPageLength * page; i < end; ++i) {
        const Value record = i < m_idPool.size() ? m_currentMap.get(m_idPool.at(i)) : Value();
        if (!DataManage::isItemData(record)) {
            platform::trace(QStringLiteral("无数据1"));
            // A skipped record still uses up its index, so the uid of the rows after it stays
            // right.
            continue;
        }
        Value row = rowOf(record, i, m_screenHeight);
        if (row.isUndefined()) {
            platform::trace(QStringLiteral("无数据2"));
            continue;
        }
        rows.push(row);
    }
    Value batch = Value::object();
    batch.set(QStringLiteral("arr"), rows);
    // Set to 1 on the closing batch. For 45 rows in pages of 20, m_lastPage is 1 and page 2 is
    // marked; for 40 rows page 2 is marked too, but empty. Without rows m_lastPage is -1, and the
    // test for page > 0 keeps the first batch unmarked.
    batch.set(QStringLiteral("pageId"), page > 0 && page == m_lastPage + 1 ? 1 : 0);
    return batch;
}

void ListModeWin::onNextBatch(Event&)
{
    ++m_page;
    m_panel->pageData(pageBatch(m_page));
}

void ListModeWin::onRowTap(const QString& text)
{
    bool number = false;
    const int uid = text.toInt(&number);
    // The list may have changed while the page's call waited: a row it no longer has opens nothing.
    const Value record = number && uid >= 0 && uid < m_count && uid < m_idPool.size()
                             ? m_currentMap.get(m_idPool.at(uid))
                             : Value();
    if (!DataManage::isItemData(record)) {
        platform::trace(QStringLiteral("ListModeWin: no note at row ") + text);
        return;
    }
    calendar::EventDispatch::getInstance().dispatchEvent(
        calendar::NoteShowEvent(calendar::NoteShowEvent::SHOW_NOTE, std::make_shared<XmlObj>(record)));
    thenPageHide();
}

void ListModeWin::onNotesChanged(Event&)
{
    // A detached list puts the reload off until removeThis(false). An attached one repeats the
    // search with the text in the field, so the user's filter survives the change.
    if (m_detached)
        m_notesChanged = true;
    else
        searchKey(m_searchBar->text());
}

// True detaches, false attaches. The home page may be null, in which case only the window events
// are switched.
void ListModeWin::removeThis(bool value)
{
    auto& history = phone::ScreenManage::getInstance();
    const auto home = GlobalFile::getInstance().homePage();
    m_detached = value;
    if (value) {
        history.removeEventListener(PhWinEvent::WIN_SHOW, this, &ListModeWin::onWinShow);
        history.removeEventListener(PhWinEvent::WIN_HIDE, this, &ListModeWin::onWinHide);
        if (home)
            home->removeEventListener(EffectEvent::EFFECT_HIDE, this, &ListModeWin::onHomeHide);
        return;
    }
    history.addEventListener(PhWinEvent::WIN_SHOW, this, &ListModeWin::onWinShow);
    history.addEventListener(PhWinEvent::WIN_HIDE, this, &ListModeWin::onWinHide);
    if (home)
        home->addEventListener(EffectEvent::EFFECT_HIDE, this, &ListModeWin::onHomeHide);
    // The flag is cleared before the reload, so several changes made while detached cost one
    // reload. It drops the search text and shows the full list.
    if (m_notesChanged) {
        m_notesChanged = false;
        reloadClear();
    }
}

void ListModeWin::setWebVisible(bool value)
{
    if (m_detached)
        return;
    setVisible(value);
    if (!value) {
        m_panel->webList()->hide(false);
        return;
    }
    // A different editIndex since the last load means that the rows are out of date, so they are
    // loaded again before the web view is shown.
    const int editIndex = GlobalSet::getInstance().editIndex;
    if (editIndex != m_editIndex) {
        m_editIndex = editIndex;
        reloadClear();
    }
    m_panel->webList()->show();
}

void ListModeWin::freeze(GlobalSet::IsLock isLock)
{
    if (m_detached)
        return;
    // With the lock the list also stops listening, so a closing window cannot bring the web view
    // back. Without it the next WIN_HIDE shows the view again.
    if (isLock == GlobalSet::IsLock::Yes)
        removeThis(true);
    m_panel->webList()->hide(true);
}

void ListModeWin::openLock()
{
    if (!m_detached || GlobalFile::getInstance().cacheFile().currentMode() != GlobalSet::LIST_DATE)
        return;
    // Must come before setWebVisible, which does nothing while m_detached is set.
    removeThis(false);
    setWebVisible(true);
}

void ListModeWin::onWinShow(Event&)
{
    setWebVisible(false);
}

void ListModeWin::onWinHide(Event&)
{
    setWebVisible(true);
}

void ListModeWin::onHomeHide(Event&)
{
    // Locking drops the window and EFFECT_HIDE listeners, so the return is awaited through a
    // separate EFFECT_SHOW_END listener.
    freeze(GlobalSet::IsLock::Yes);
    if (const auto home = GlobalFile::getInstance().homePage())
        home->addEventListener(EffectEvent::EFFECT_SHOW_END, this, &ListModeWin::onHomeShowEnd);
}

void ListModeWin::onHomeShowEnd(Event&)
{
    // Serves one return only: the next EFFECT_HIDE adds the listener again.
    if (const auto home = GlobalFile::getInstance().homePage())
        home->removeEventListener(EffectEvent::EFFECT_SHOW_END, this, &ListModeWin::onHomeShowEnd);
    removeThis(false);
    setWebVisible(true);
}

} // namespace app
