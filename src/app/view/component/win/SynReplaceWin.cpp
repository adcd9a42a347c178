/*
 * Lets the user settle a sync conflict by ticking note versions in a scrolling list. setAnswer
 * stores who is waiting, and showList rebuilds the rows through addItem, which links pairs and
 * preselects one side. enter and back both finish in end, enter by way of hand, which turns the
 * ticks into a merge. m_answer is emptied before it is called, so onLeave, which runs when the
 * screen leaves, does not answer a second time. init must come before showList, which uses the
 * content and the scroll bar made there.
 */
#include "app/view/component/win/SynReplaceWin.h"

#include "_public/_ui/ButtonId.h"
#include "app/view/component/part/TitleBarUse.h"
#include "app/view/component/win/SynItemCode.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/ScreenEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Make.h"
#include "platform/display/Shape.h"

#include <utility>

namespace app {

using calendar::DataManage;
using calendar::XmlObj;
using platform::Value;
using pub::Answer;
using pub::ButtonId;

namespace {

constexpr double kSkinInset = 5;
constexpr double kContentInset = 10;
constexpr double kRowBottom = 50;
constexpr double kScrollGap = 10;
// Before every row but the server row of a pair, which sits close under its local row.
constexpr double kRowGap = 3;

} // namespace

SynReplaceWin::SynReplaceWin() : ScreenCanvasUse(SKIN) {}

SynReplaceWin::~SynReplaceWin()
{
    // There is no scroll bar if init never ran.
    if (m_scroll)
        m_scroll->dispose();
}

void SynReplaceWin::init()
{
    ScreenCanvasUse::init();
    menuBar->setTitle(TITLE);
    skin->setX(kSkinInset);
    skin->setY(menuBar->height() + kSkinInset);

    createBtn(phone::ButtonGroud::records({{QStringLiteral("确定"), ButtonId::ENTER},
                                           {QStringLiteral("返回"), ButtonId::BACK}}));
    btn->setName(QStringLiteral("btn"));
    // Replaces the position createBtn gave the row, and must come before the scroll bar is made,
    // since the list's visible height is measured up to the buttons.
    btn->setY(global.scrHeight - btn->height() - kRowBottom);
    btn->addEventListener(platform::Event::CLICK, this, &SynReplaceWin::onBtn);
    addEventListener(phone::ScreenEvent::REMOVE_ACTIVE, this, &SynReplaceWin::onLeave);

    m_content = platform::make<platform::Container>();
    m_content->setName(QStringLiteral("content"));
    m_content->setX(kContentInset);
    m_content->setY(skin->y() + kContentInset);
    addChild(m_content);
    // The visible height runs from the content's top to 10 px above the buttons: with the buttons
    // at 800 and the content at 120 it is 800 - 10 - 120 = 670.
    m_scroll = platform::make<phone::PhScrollBar>(nullptr, global.scrWidth,
                                                  btn->y() - kScrollGap - m_content->y(), true);
    m_scroll->smallScrollEnabled = true;
    // showList puts the content back to this y, so a new list opens at its top.
    m_scroll->startPoint = unsigned(m_content->y());
    m_scroll->setTarget(m_content);
    addChild(m_scroll);
    // The mask has to start where the content does; it keeps scrolled rows from showing over the
    // title bar and the buttons.
    const auto& mask = m_scroll->maskShape();
    mask->setY(m_content->y());
    m_content->setMask(mask);
}

void SynReplaceWin::setAnswer(IAskUser::OnMerge answer)
{
    if (const IAskUser::OnMerge replaced = std::exchange(m_answer, std::move(answer)))
        replaced(Answer::replaced(), {});
}

void SynReplaceWin::showList(const Value& localObj, const Value& netObj, const QSet<QString>& localDel)
{
    // Rows must leave the display before the list is cleared, as m_rows is what tells which
    // children to remove.
    for (const auto& row : m_rows)
        m_content->removeChild(*row);
    m_rows.clear();
    m_nextY = 0;
    m_content->setY(m_scroll->startPoint);

    // Ids whose server version already stands under its local row. A local note in localDel never
    // gets in here, so its server version is still listed, as a single row, by the second loop.
    QSet<QString> paired;
    for (const QString& id : localObj.keys()) {
        const Value local = localObj.get(id);
        if (!DataManage::isItemData(local) || localDel.contains(id))
            continue;
        const auto localItem =
            platform::make<SynItemCode>(std::make_shared<XmlObj>(local), SynItemCode::LOCAL);
        // The local row goes in first: it takes the upper place, and the server row is then
        // compared with it and linked to it.
        addItem(localItem, nullptr);
        const Value net = netObj.get(id);
        if (!DataManage::isItemData(net))
            continue;
        addItem(platform::make<SynItemCode>(std::make_shared<XmlObj>(net), SynItemCode::NET, true), localItem);
        paired.insert(id);
    }
    // netObj is the caller's: a twin taken is skipped here rather than deleted from it.
    for (const QString& id : netObj.keys()) {
        const Value net = netObj.get(id);
        if (DataManage::isItemData(net) && !paired.contains(id))
            addItem(platform::make<SynItemCode>(std::make_shared<XmlObj>(net), SynItemCode::NET), nullptr);
    }
}

void SynReplaceWin::addItem(const std::shared_ptr<SynItemCode>& item, const std::shared_ptr<SynItemCode>& partner)
{
    m_content->addChild(item);
    if (partner) {
        item->setGroup(partner);
        partner->setGroup(item);
        const XmlObj& net = *item->xmlObj;
        const XmlObj& local = *partner->xmlObj;
        // The server version is preselected only if its title is at least as long and its content
        // strictly longer. With equal titles, content of 30 against 20 characters picks the server
        // and 20 against 20 keeps the local one; a shorter server title keeps the local one
        // whatever the content. One row of the pair starts ticked.
        const bool takeNet = net.title.size() >= local.title.size() && net.content.size() > local.content.size();
        item->setSelected(takeNet);
        partner->setSelected(!takeNet);
    } else {
        // With rows 60 high, a local row sits at 3, its server row directly under it at 63, and
        // the next note at 123 + 3 = 126.
        m_nextY += kRowGap;
    }
    item->setY(m_nextY);
    m_nextY += item->height();
    m_rows.push_back(item);
}

void SynReplaceWin::enter()
{
    bool bothOff = false;
    for (const auto& row : m_rows) {
        const auto partner = row->group();
        // A pair is judged once, at its server row. Single rows never raise the question.
        bothOff = bothOff || (row->isNet && partner && !row->selected() && !partner->selected());
    }
    if (!bothOff) {
        hand();
        return;
    }
    // Nothing is handed over until the alert is answered, and any answer but "删除" leaves the ticks
    // and the one waiting as they were. The weak pointer is there because the screen may be gone
    // by then.
    phone::PhAlert::show(BOTH_OFF_TIP, QStringLiteral("删除提示"), {},
                         phone::ButtonGroud::records({{QStringLiteral("删除"), ButtonId::ENTER},
                                                      {QStringLiteral("取消"), ButtonId::CANCEL}}),
                         [self = std::weak_ptr(std::static_pointer_cast<SynReplaceWin>(shared_from_this()))](
                             const Answer& answer) {
                             const auto win = self.lock();
                             if (win && answer.chose(ButtonId::ENTER))
                                 win->hand();
                         });
}

void SynReplaceWin::back()
{
    end(Answer::chosen(ButtonId::BACK));
}

void SynReplaceWin::onBtn(platform::Event&)
{
    const QString id = std::exchange(btn->selectObj, Value()).get(QStringLiteral("id")).toString();
    if (id == ButtonId::ENTER)
        enter();
    else if (id == ButtonId::BACK)
        back();
}

void SynReplaceWin::onLeave(platform::Event&)
{
    // Left by the back key or a step home: the sync must not wait for a choice that never comes.
    if (const IAskUser::OnMerge waiting = std::exchange(m_answer, {}))
        waiting(Answer::closed(), {});
}

void SynReplaceWin::hand()
{
    // netAry gets the server versions to take, localAry the local ones to drop. For a pair,
    // ticking only the server row fills both lists, and ticking only the local row fills neither.
    // With both ticked just the server version is listed, and with none ticked just the local one.
    IAskUser::Merge kept;
    for (const auto& row : m_rows) {
        if (row->isNet && row->selected())
            kept.netAry.push_back(row->xmlObj);
        else if (!row->isNet && !row->selected())
            kept.localAry.push_back(row->xmlObj);
    }
    end(Answer::chosen(ButtonId::ENTER), kept);
}

void SynReplaceWin::end(const Answer& answer, const IAskUser::Merge& merge)
{
    // Answered once: a second tap before the screen has gone hands nothing over.
    if (const IAskUser::OnMerge waiting = std::exchange(m_answer, {}))
        waiting(answer, merge);
    // A second tap while the screen slides out must not take the screen beneath with it.
    if (phone::ScreenManage::getInstance().currentPage().get() == static_cast<phone::IScreen*>(this))
        backScreen();
}

} // namespace app
