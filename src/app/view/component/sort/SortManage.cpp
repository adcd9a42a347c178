/*
 * Lists the open file's categories, keeps one row selected, and adds, changes or deletes
 * categories. Rows are built from the XML list, each with its own SortData; the edit screen's
 * COMPLETE carries changes back into the XML, and then the file is saved. Rebuilding replaces
 * every row, so a category is remembered by id, not by row, across a rebuild or a question. One
 * selection tag and one delete button serve all the rows and go to whichever is selected.
 */
#include "app/view/component/sort/SortManage.h"

#include "_public/_net/Librarys.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/view/component/part/TitleBarUse.h"
#include "app/view/component/sort/SortEdit.h"
#include "app/view/component/sort/SortEditItem.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/SortData.h"
#include "phone/data/PhoneInfo.h"
#include "phone/event/EffectEvent.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"

#include <algorithm>

namespace app {

using pub::ButtonId;

namespace {

constexpr double kHolderGap = 5;
constexpr double kViewInset = 10;
constexpr double kViewGap = 20;
constexpr double kDeleteInset = 20;

// The open file's category list; null without one.
pugi::xml_node sortList()
{
    // A null node is enough for callers that only read: it has no children, so buildRows simply
    // makes no rows.
    const auto& list = calendar::DataManage::getInstance().sortXML();
    return list ? list->document_element() : pugi::xml_node();
}

pugi::xml_node sortItem(quint32 id)
{
    return calendar::DataManage::item(calendar::DataManage::getInstance().sortXML(), QString::number(id));
}

void setAttribute(pugi::xml_node node, const char* name, const QString& value)
{
    // Setting a value on a missing attribute does nothing in pugixml, so it has to be appended
    // first.
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value.toUtf8().constData());
}

} // namespace

SortManage::SortManage() = default;

SortManage::~SortManage() = default;

void SortManage::init()
{
    ScreenCanvasUse::init();
    menuBar->setTitle(TITLE);
    createBtn(phone::ButtonGroud::records({{QStringLiteral("新增分类"), ButtonId::NEW},
                                           {QStringLiteral("修改分类"), ButtonId::EDIT},
                                           {QStringLiteral("返回"), ButtonId::BACK}}));
    btn->addEventListener(platform::Event::CLICK, this, &SortManage::onButton);

    holder = addChild(platform::make<platform::Container>());
    holder->setX(kViewInset);
    holder->setY(menuBar->height() + kHolderGap);
    canvas = holder->addChild(platform::make<platform::Container>());
    // The view is 10 in from each side. With the buttons at 1200 and a title bar of 100 its height
    // is 1080; starting at 105 it ends at 1185, which leaves 15 above the buttons.
    scroller = holder->addChild(platform::make<phone::PhScrollBar>(
        canvas, global.scrWidth - 2 * kViewInset, btn->y() - menuBar->height() - kViewGap, true));
    scroller->smallScrollEnabled = true;
    canvas->setMask(scroller->maskShape());
    canvas->addEventListener(platform::Event::CLICK, this, &SortManage::onRowTap);
    buildRows();
}

void SortManage::effectState(const QString& state)
{
    // The list may have changed while the screen was away, so the rows are read again and the
    // selected category is found by its id.
    ScreenCanvasUse::effectState(state);
    if (state == phone::EffectEvent::EFFECT_SHOW)
        buildRows(Keep::Selected);
}

void SortManage::removeComplete()
{
    // The edit screen was put on the stage on its own, so it has to be removed along with this
    // one.
    if (const auto edit = editScreen())
        edit->removeComplete();
    ScreenCanvasUse::removeComplete();
}

void SortManage::buildRows(Keep keep)
{
    // Read before the rows are cleared, since the selection is dropped with them.
    const auto before = selected();
    // A plain flag and id: an optional here drew a false "maybe uninitialized" from the optimizer.
    const bool keepOne = keep == Keep::Selected && before && before->data();
    const quint32 keptId = keepOne ? before->data()->id : 0;
    canvas->removeChildren();
    m_rows.clear();
    selRow.reset();

    // Collected first because a row's position depends on how many there are.
    std::vector<pugi::xml_node> items;
    for (const pugi::xml_node& item : sortList().children("item"))
        items.push_back(item);
    const auto n = quint32(items.size());
    for (quint32 i = 0; i < n; ++i) {
        const auto row = platform::make<SortEditItem>();
        // This is the position in the file, counted from 0, not the category's id.
        row->setXmlID(i);
        // The file's order is shown upside down: of 3 rows 70 high, the first item lies at 140 and
        // the last at 0, so a newly appended category comes out on top.
        row->setY(row->bg()->height() * (n - i - 1));
        row->setData(std::make_shared<calendar::SortData>(items[i]));
        canvas->addChild(row);
        m_rows.push_back(row);
    }

    // The fallback is the file's first category, which is the bottom row. It stands when no
    // selection is kept or the kept id is gone.
    std::shared_ptr<SortEditItem> chosen = m_rows.empty() ? nullptr : m_rows.front();
    if (keepOne) {
        const auto kept = std::find_if(m_rows.begin(), m_rows.end(),
                                       [keptId](const auto& row) { return row->data()->id == keptId; });
        if (kept != m_rows.end())
            chosen = *kept;
    }
    if (chosen)
        select(chosen);
}

void SortManage::select(const std::shared_ptr<SortEditItem>& row)
{
    selRow = row;
    // Made at the first selection, because the button's square size is taken from a row's strip.
    // The members keep both alive while rows are rebuilt.
    if (!selTag) {
        selTag = requireSprite(SELECT_TAG);
        selTag->setName(SELECT_TAG);
        delBtn = library.getButton(DELETE_BUTTON);
        if (!delBtn)
            throw platform::Error(QStringLiteral("未找到皮肤文件:") + DELETE_BUTTON);
        delBtn->setName(DELETE_BUTTON);
        delBtn->addEventListener(platform::Event::CLICK, this, &SortManage::onDelete);
        const double side = row->bg()->height();
        delBtn->setWidth(side);
        delBtn->setHeight(side);
    }
    row->bg()->addChild(selTag);
    // With a strip 720 wide and a button of 70, the button stands at 630, which leaves 20 at the
    // right edge.
    delBtn->setX(row->bg()->width() - delBtn->width() - kDeleteInset);
    row->addChild(delBtn);
}

void SortManage::onRowTap(platform::MouseEvent& e)
{
    // The tap may land on something inside a row, so the search climbs from there to the row and
    // gives up at the canvas.
    for (auto* node = dynamic_cast<platform::DisplayObject*>(e.target()); node && node != canvas.get();
         node = node->parent()) {
        // The delete button sits inside the selected row; without this check its taps would count
        // as row taps too.
        if (node == delBtn.get())
            return;
        if (auto* row = dynamic_cast<SortEditItem*>(node)) {
            select(std::static_pointer_cast<SortEditItem>(row->shared_from_this()));
            return;
        }
    }
}

void SortManage::onDelete(platform::Event&)
{
    const auto row = selected();
    if (!row || !row->data())
        return;
    // The question is about this category, whatever the rows are when it is answered.
    const quint32 id = row->data()->id;
    // Held weakly, so an open question does not keep the screen alive, and an answer after the
    // screen is gone does nothing.
    const auto self = std::weak_ptr(std::static_pointer_cast<SortManage>(shared_from_this()));
    phone::PhAlert::show(
        DELETE_TIP, phone::PhAlert::DEFAULT_TITLE,
        [self, id](const platform::Value& button) {
            const auto held = self.lock();
            if (held && button.get(QStringLiteral("id")).toString() == ButtonId::YES)
                held->deleteSort(id);
        },
        phone::ButtonGroud::records(
            {{QStringLiteral("是"), ButtonId::YES}, {QStringLiteral("否"), ButtonId::NO}}));
}

// Looks the category up again by id, as it may have gone since the question was asked. In that
// case nothing is saved, but the rows are still brought up to date.
void SortManage::deleteSort(quint32 id)
{
    // Notes of the category keep its id.
    if (const pugi::xml_node item = sortItem(id)) {
        item.parent().remove_child(item);
        save();
    }
    buildRows();
}

// Returns false, with nothing written, when the list no longer has the id. The caller must then
// not treat the edit as stored; saving is also left to it.
bool SortManage::changeItem(const calendar::SortData& item)
{
    const pugi::xml_node node = sortItem(item.id);
    if (!node)
        return false;
    setAttribute(node, "title", item.title);
    setAttribute(node, "color", platform::Value::numberToString(item.color));
    // An icon equal to the title's first character is stored as empty, so the mark keeps following
    // the title. "Work" with "W" stores nothing, and a rename to "Home" then shows "H"; "Work"
    // with "X" stores "X".
    setAttribute(node, "icon", item.tip == SortEditItem::firstChar(item.title) ? QString() : item.tip);
    return true;
}

void SortManage::onButton(platform::Event&)
{
    const QString id = btn->selectObj.get(QStringLiteral("id")).toString();
    if (id == ButtonId::NEW) {
        openEdit(nullptr);
    } else if (id == ButtonId::EDIT) {
        // The edit screen gets the row's own SortData, not a copy, which is what lets
        // onEditComplete match the row by pointer.
        const auto row = selected();
        if (row)
            openEdit(row->data());
        else
            phone::PhAlert::show(SELECT_FIRST_TIP);
    } else if (id == ButtonId::BACK) {
        backScreen();
    }
}

void SortManage::openEdit(std::shared_ptr<calendar::SortData> item)
{
    auto screen = sortEdit.lock();
    if (!screen) {
        screen = platform::make<SortEdit>();
        sortEdit = screen;
        screen->addToStage();
        screen->setUseBackHide(true);
        // Added only when the screen is made. Adding it again on reuse could have one edit handled
        // twice.
        screen->addEventListener(SortEdit::COMPLETE, this, &SortManage::onEditComplete);
    } else {
        screen->intoActive();
    }
    // Comes last on both paths, because it writes to the screen's controls. It also replaces
    // whatever item a reused screen had, and null starts a new category.
    screen->setData(std::move(item));
}

void SortManage::onEditComplete(platform::Event&)
{
    const auto screen = editScreen();
    if (!screen)
        return;
    // An item means the enter button has already written the inputs into it; none means a new
    // category still has to be built.
    if (const auto item = screen->data()) {
        const auto row = selected();
        // The row is redrawn only if it still shows this very object; after a rebuild it holds
        // another one.
        if (row && row->data() == item)
            row->setData(item);
        if (!changeItem(*item)) {
            // Gone from the list meanwhile: the rows show what is left.
            buildRows(Keep::Selected);
            return;
        }
    } else {
        // Must run before sortList(), since it creates the list in a file that has none. It also
        // makes the new item the screen's own, so a further COMPLETE without setData would count
        // as a change.
        const auto added = screen->newData();
        // Copies the element, because the item's XML belongs to a document of its own.
        sortList().append_copy(added->xmlList()->document_element());
        buildRows();
    }
    // Reached after a stored change or an addition; an edit whose category is gone has returned
    // above.
    save();
}

void SortManage::save()
{
    GlobalFile::getInstance().saveFile();
}

} // namespace app
