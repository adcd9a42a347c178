/*
 * Fills the editor page from a note, lets the user change it and hands the result to DataManage.
 * init() wires the parts once; setXmlObj() then decides whether the page creates or changes a
 * note, and sets labels, buttons and texts to match. Colour and category live in _color, _sort and
 * m_lostSortID and are painted whenever they are set, while the texts and dates stay in their
 * fields until save() collects them. Sizes flow from setSize() into layoutButtons(), and the soft
 * keyboard reuses that path with half the screen height.
 */
#include "app/view/component/edit/EditNote.h"

#include "_public/_filters/useFilter.h"
#include "_public/_ui/ButtonId.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/view/component/edit/TimeSel.h"
#include "app/view/component/sort/SortEditItem.h"
#include "app/view/component/sort/SortSel.h"
#include "calendar/config/Global.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "component/universal/button/BtnAdjustable.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/ButtonGroud.h"
#include "phone/ui/PhAlert.h"
#include "phone/ui/PhColorPicker.h"
#include "platform/core/Error.h"
#include "platform/core/Make.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace app {

using platform::Event;
using platform::TextField;

namespace {

constexpr double kFieldY = 10;
constexpr double kButtonBottom = 20;
constexpr double kButtonGap = 10;
constexpr double kContentBgRoom = 130;
constexpr double kContentRoom = 100;
constexpr double kContentInset = 30;
constexpr double kCounterLift = 50;
constexpr double kCounterRight = 60;
constexpr double kLineInset = 32;
constexpr double kTitleRight = 15;
// Over the soft keyboard.
constexpr double kKeyboardContentY = 10;
constexpr double kKeyboardContentBgY = 5;

// Colours a part through the shared filter helper, which takes its settings as a Value object. A
// double holds every 32-bit colour exactly.
void tint(platform::DisplayObject& target, quint32 color)
{
    platform::Value settings = platform::Value::object();
    settings.set(QStringLiteral("color"), platform::Value(double(color)));
    pub::useFilter(target, pub::useFilter::COLOR, settings);
}

// Writes the scaled format twice: as the default, for text set or typed later, and onto the text
// already in the field.
void scaleFormat(TextField& field)
{
    platform::TextFormat format = field.defaultTextFormat();
    GlobalSet::getInstance().renewFormat(format);
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

std::shared_ptr<component::BtnAdjustable> makeButton(const QString& label)
{
    auto button = platform::make<component::BtnAdjustable>();
    button->setLabel(label);
    return button;
}

} // namespace

EditNote::EditNote() : ScreenCanvas(SKIN) {}

EditNote::~EditNote() = default;

// The parts are found and wired when the page is made, so that the opening's writes find them even
// before the page reaches the stage.
void EditNote::init()
{
    ScreenCanvas::init();
    setUseBackHide(true);
    _title = requirePart<TextField>(QStringLiteral("_title"));
    _titleTip = requirePart<TextField>(QStringLiteral("_titleTip"));
    _content = requirePart<TextField>(QStringLiteral("_content"));
    _contentTip = requirePart<TextField>(QStringLiteral("_contentTip"));
    tip = requirePart<TextField>(QStringLiteral("tip"));
    _contentBg = requirePart<platform::DisplayObject>(QStringLiteral("_contentBg"));
    _proBg = requirePart<platform::DisplayObject>(QStringLiteral("_proBg"));
    _line = requirePart<platform::DisplayObject>(QStringLiteral("_line"));
    bg = requirePart<platform::DisplayObject>(QStringLiteral("bg"));
    colShim = requirePart<platform::Container>(QStringLiteral("colShim"));
    sortItem = requirePart<platform::Container>(QStringLiteral("sortItem"));
    // Checked once here, because setColor() and showSort() use these children without testing them
    // again. A skin that lacks one fails when the page is made, not at the first tap.
    if (!colShim->getChildByName(QStringLiteral("colShape")) ||
        !sortItem->getChildByName(QStringLiteral("colShape")) ||
        !std::dynamic_pointer_cast<TextField>(sortItem->getChildByName(QStringLiteral("txt"))))
        throw platform::Error(QStringLiteral("皮肤%1缺少部件:colShape/txt").arg(SKIN));

    const GlobalSet& set = GlobalSet::getInstance();
    backBtn = addChild(makeButton(BACK_LABEL));
    okBtn = addChild(makeButton(CREATE_LABEL));
    backBtn->callClickPure = platform::Callback(this, &EditNote::close);
    okBtn->callClickPure = platform::Callback(this, &EditNote::save);
    set.renewFormatBtn(backBtn.get());
    set.renewFormatBtn(okBtn.get());

    // Emptying the fields through the setters also brings the tips and the counter into their
    // starting state.
    setTitle(QString());
    setContent(QString());

    startSel = addChild(platform::make<TimeSel>(QStringLiteral("开始")));
    endSel = addChild(platform::make<TimeSel>(QStringLiteral("结束")));
    startSel->setX(kMargin);
    startSel->setY(kFieldY);
    endSel->setY(kFieldY);
    okBtn->setX(kMargin);
    // Has to wait until both buttons and both time fields exist, since setSize() places them all.
    setSize(global.scrWidth, global.scrHeight);

    colShim->addEventListener(Event::CLICK, this, &EditNote::onColorTap);
    sortItem->addEventListener(Event::CLICK, this, &EditNote::onSortTap);
    colShim->setButtonMode(true);
    sortItem->setButtonMode(true);
    // The containers take the taps themselves, so a touch on the coloured shape or the text inside
    // counts as one on the whole item.
    colShim->setMouseChildren(false);
    sortItem->setMouseChildren(false);
    _title->addEventListener(platform::FocusEvent::FOCUS_IN, this, &EditNote::onTitleIn);
    _title->addEventListener(platform::FocusEvent::FOCUS_OUT, this, &EditNote::onTitleOut);
    _content->addEventListener(platform::FocusEvent::FOCUS_IN, this, &EditNote::onContentIn);
    _content->addEventListener(platform::FocusEvent::FOCUS_OUT, this, &EditNote::onContentOut);
    _content->addEventListener(Event::CHANGE, this, &EditNote::onContentChange);
    _content->addEventListener(TextField::SOFT_KEYBOARD_ACTIVATE, this, &EditNote::onKeyboardUp);
    _content->addEventListener(TextField::SOFT_KEYBOARD_DEACTIVATE, this, &EditNote::onKeyboardDown);

    _titleTip->setText(TITLE_TIP);
    _contentTip->setText(CONTENT_TIP);
    _titleTip->setMouseEnabled(false);
    _contentTip->setMouseEnabled(false);

    // The resting places, taken before the keyboard can move anything; showKeyboardLayout()
    // returns to them.
    m_contentY = _content->y();
    m_contentBgGap = _content->y() - _contentBg->y();

    scaleFormat(*_title);
    scaleFormat(*_content);
    set.renewTxt(_titleTip.get());
    set.renewTxt(_contentTip.get());
    // Paints the starting state, colour 0 and the mark for no category, so that the page is
    // consistent before any note is opened.
    setColor(_color);
    showSort();
}

const platform::Date& EditNote::startDate() const
{
    return startSel->time();
}

void EditNote::setStartDate(const std::optional<platform::Date>& value)
{
    startSel->setTime(value);
}

const platform::Date& EditNote::endDate() const
{
    return endSel->time();
}

void EditNote::setEndDate(const std::optional<platform::Date>& value)
{
    endSel->setTime(value);
}

// Switches the page between creating and changing. The note is held, not copied, and its fields
// stay untouched until save().
void EditNote::setXmlObj(std::shared_ptr<calendar::XmlObj> value)
{
    _xmlObj = std::move(value);
    // A kept category id belongs to the note opened before. _sort is left alone, which is how a
    // new note inherits the last category.
    m_lostSortID.reset();
    if (!_xmlObj) {
        okBtn->setLabel(CREATE_LABEL);
        if (delBtn && delBtn->visible())
            delBtn->setVisible(false);
    } else {
        okBtn->setLabel(CHANGE_LABEL);
        if (!delBtn) {
            delBtn = addChild(makeButton(DELETE_LABEL));
            delBtn->callClickPure = platform::Callback(this, &EditNote::askDelete);
        }
        delBtn->setVisible(true);
    }
    // Follows the change to the delete button, whose visibility decides between two and three
    // columns.
    layoutButtons();
    // The focus moves before the texts are written, so setTitle() finds the title focused and
    // leaves its tip as the focus handler set it.
    if (platform::Stage* onStage = stage())
        onStage->setFocus(_title.get());
    if (!_xmlObj) {
        setTitle(QString());
        setContent(QString());
        return;
    }
    setTitle(_xmlObj->title);
    setContent(_xmlObj->content);
    setColor(_xmlObj->color);
    const auto& list = calendar::DataManage::getInstance().sortXML();
    // The lookup gives an empty node when no category has this id, which leads to the branch that
    // keeps the id.
    const pugi::xml_node item = calendar::DataManage::item(list, _xmlObj->sortID);
    if (item) {
        setSort(calendar::SortData(item));
    } else {
        // Its category has gone, or the file has no list: the note keeps its id until one is picked.
        setSort(std::nullopt);
        // Has to follow setSort(), which clears the kept id.
        m_lostSortID = _xmlObj->sortID;
    }
}

QString EditNote::title() const
{
    return _title->text();
}

void EditNote::setTitle(const QString& value)
{
    _title->setText(value);
    // While the user is in the field, the focus handlers govern the tip. Off the stage there is no
    // focus, so the tip simply follows the text.
    if (!stage() || stage()->focus() != _title.get())
        _titleTip->setVisible(value.isEmpty());
}

QString EditNote::content() const
{
    return _content->text();
}

void EditNote::setContent(const QString& value)
{
    _content->setText(value);
    if (!stage() || stage()->focus() != _content.get())
        _contentTip->setVisible(value.isEmpty());
    // Called directly, so that text set by code is counted without waiting for a CHANGE event.
    updateCounter();
}

void EditNote::setColor(quint32 value)
{
    _color = value;
    tint(*colShim->getChildByName(QStringLiteral("colShape")), value);
}

void EditNote::setSort(const std::optional<calendar::SortData>& value)
{
    _sort = value;
    // Any explicit choice replaces the kept id, also a choice of none.
    m_lostSortID.reset();
    showSort();
}

void EditNote::showSort()
{
    // The plain cast rests on the check in init(), which proved that this child is a text field.
    const auto mark = std::static_pointer_cast<TextField>(sortItem->getChildByName(QStringLiteral("txt")));
    mark->setText(_sort ? SortEditItem::mark(*_sort) : NO_SORT);
    tint(*sortItem->getChildByName(QStringLiteral("colShape")),
         _sort ? platform::Value(_sort->color).toUint32() : kNoSortColor);
}

void EditNote::updateCounter()
{
    // Shows what is left of 500: 12 characters give 488, and 510 give -10, as nothing here stops
    // the typing. QString counts UTF-16 units, so most emoji take two or more.
    tip->setText(QString::number(kCounterBase - _content->text().size()));
}

// Lays the page out for a given area. okBtn's y is set early because layoutButtons() copies it to
// the other buttons. At 640 by 960 that y is 850, and the time fields are 310 wide at x 5 and 325,
// leaving a gap of 10.
void EditNote::setSize(double width, double height)
{
    _width = width;
    _height = height;
    okBtn->setY(height - kBtnHeight - kButtonBottom);
    const double fieldWidth = width / 2 - 10;
    startSel->setWidth(fieldWidth);
    endSel->setWidth(fieldWidth);
    endSel->setX(width - fieldWidth - kMargin);
    _contentBg->setWidth(width - 2 * kMargin);
    _proBg->setWidth(width - 2 * kMargin);
    bg->setWidth(width);
    bg->setHeight(height);
    // Both heights are worked out from the current y, so the lower edges stay put wherever the
    // parts begin: at height 960 the background ends at 830. Anyone moving these parts has to do
    // so before calling setSize().
    _contentBg->setHeight(height - kContentBgRoom - _contentBg->y());
    _content->setHeight(height - kContentRoom - _content->y());
    _content->setWidth(width - kContentInset);
    tip->setY(_content->y() + _content->height() - kCounterLift);
    tip->setX(width - kCounterRight);
    _line->setWidth(width - kLineInset);
    _title->setWidth(width - _title->x() - kTitleRight);
    layoutButtons();
}

// Shares the width among the visible buttons, using the _width and okBtn's y that setSize() left
// behind. okBtn keeps the x given in init().
void EditNote::layoutButtons()
{
    const double y = okBtn->y();
    backBtn->setY(y);
    if (delBtn && delBtn->visible()) {
        // For a width of 640, b is 202.95: the buttons are cut to 202 whole units, while the
        // places use the full value, about 213 for delete and 426 for back.
        const double b = (_width - 25) * 0.33;
        for (const auto& button : {okBtn, delBtn, backBtn})
            button->setSize(unsigned(b), unsigned(kBtnHeight));
        delBtn->setY(y);
        delBtn->setX(b + kButtonGap);
        backBtn->setX(delBtn->x() + b + kButtonGap);
    } else {
        // For a width of 640 both buttons are 310 wide, and back starts at 325, level with the end
        // field.
        const double b = (_width - 20) / 2;
        okBtn->setSize(unsigned(b), unsigned(kBtnHeight));
        backBtn->setSize(unsigned(b), unsigned(kBtnHeight));
        backBtn->setX(kMargin + b + kButtonGap);
    }
}

// Gathers the page into the note and passes it to the model. An opened note is changed in place,
// so whoever else holds that object sees the new values too.
void EditNote::save()
{
    calendar::DataManage& model = calendar::DataManage::getInstance();
    if (!_xmlObj) {
        _xmlObj = std::make_shared<calendar::XmlObj>();
        _xmlObj->status = calendar::XmlObj::ADD;
        _xmlObj->setCreateDate(platform::Date());
    } else {
        _xmlObj->status = calendar::XmlObj::EDIT;
    }
    // Only a note with neither a picked category nor a kept id gets a default, the first element
    // of the list; the predicate skips comments and other non-element nodes.
    if (!_sort && !m_lostSortID) {
        const auto& list = model.sortXML();
        const pugi::xml_node first = list ? list->document_element().find_child([](const pugi::xml_node& n) {
            return n.type() == pugi::node_element;
        })
                                          : pugi::xml_node();
        // Without a list there is no category to give.
        if (first)
            setSort(calendar::SortData(first));
    }
    _xmlObj->startDate = startSel->time();
    _xmlObj->endDate = endSel->time();
    // The order of preference is the picked category, then the id kept from a category no longer
    // listed, then an empty id.
    _xmlObj->sortID = _sort ? QString::number(_sort->id) : m_lostSortID.value_or(QString());
    _xmlObj->color = _color;
    _xmlObj->title = title();
    _xmlObj->content = content();
    // Only a note without an id is numbered, so an edited one keeps its own.
    if (calendar::Global::getInstance().autoID && _xmlObj->id.isEmpty())
        _xmlObj->id = QString::number(calendar::XmlObj::getIndex());
    // Comes after all the fields and the id, because this call is where the model receives the
    // note.
    model.changeData(_xmlObj);
    close();
}

void EditNote::askDelete()
{
    if (!_xmlObj)
        return;
    phone::PhAlert::show(
        DELETE_TIP, DELETE_TITLE,
        [page = std::weak_ptr(std::static_pointer_cast<EditNote>(shared_from_this()))](
            const platform::Value& button) {
            const auto held = page.lock();
            if (held && button.get(QStringLiteral("id")).toString() == pub::ButtonId::YES)
                held->deleteNote();
        },
        phone::ButtonGroud::records(
            {{QStringLiteral("是"), pub::ButtonId::YES}, {QStringLiteral("否"), pub::ButtonId::NO}}));
}

void EditNote::deleteNote()
{
    // Tested again, because the answer comes later and the page may have been refilled for a new
    // note by then.
    if (!_xmlObj)
        return;
    calendar::DataManage::getInstance().delData(_xmlObj);
    GlobalFile::getInstance().refreshShow(1000);
    close();
}

void EditNote::close()
{
    homeScreen();
}

void EditNote::onColorTap(platform::MouseEvent&)
{
    const auto picker = GlobalSet::getInstance().showColorPicker(int(_color));
    // Added at each opening and taken off in onColorSelect(), so that a selection leaves no
    // listener behind on the picker.
    if (picker)
        picker->addEventListener(phone::PhColorPicker::SELECT, this, &EditNote::onColorSelect);
}

void EditNote::onColorSelect(Event& e)
{
    // The page keeps no pointer to the picker, so it is recovered from the event.
    auto* picker = dynamic_cast<phone::PhColorPicker*>(e.currentTarget());
    if (!picker)
        return;
    picker->removeEventListener(phone::PhColorPicker::SELECT, this, &EditNote::onColorSelect);
    setColor(picker->color());
}

void EditNote::onSortTap(platform::MouseEvent&)
{
    // A chooser that is still alive is brought forward instead of a second one being made.
    if (const auto shown = m_sortSel.lock()) {
        shown->intoActive();
        return;
    }
    const auto made = platform::make<SortSel>();
    made->addToStage();
    made->setUseBackHide(true);
    made->addEventListener(SortSel::SELECT, this, &EditNote::onSortSelect);
    // Kept weakly, so the page does not prolong the chooser's life; once it has gone, the next tap
    // makes a new one.
    m_sortSel = made;
}

void EditNote::onSortSelect(Event&)
{
    if (const auto chooser = m_sortSel.lock())
        setSort(chooser->selData);
}

void EditNote::onTitleIn(Event&)
{
    // The tip goes as soon as the field is entered, even while it is empty; onTitleOut() brings it
    // back if nothing was typed.
    _titleTip->setVisible(false);
}

void EditNote::onTitleOut(Event&)
{
    _titleTip->setVisible(_title->text().isEmpty());
}

void EditNote::onContentIn(Event&)
{
    _contentTip->setVisible(false);
}

void EditNote::onContentOut(Event&)
{
    _contentTip->setVisible(_content->text().isEmpty());
    updateCounter();
}

void EditNote::onContentChange(Event&)
{
    updateCounter();
}

void EditNote::onKeyboardUp(Event&)
{
    showKeyboardLayout(true);
}

void EditNote::onKeyboardDown(Event&)
{
    showKeyboardLayout(false);
}

// The content alone over the keyboard, the buttons lifted above it.
void EditNote::showKeyboardLayout(bool keyboard)
{
    // The new places have to be set before setSize() below, which derives the heights from them.
    // Subtracting the stored gap returns the background to exactly where it started.
    _content->setY(keyboard ? kKeyboardContentY : m_contentY);
    _contentBg->setY(keyboard ? kKeyboardContentBgY : m_contentY - m_contentBgGap);
    for (const auto& part :
         std::initializer_list<std::shared_ptr<platform::DisplayObject>>{_title, _line, startSel, endSel})
        part->setVisible(!keyboard);
    // With the keyboard up both tips stay hidden; afterwards each returns only over an empty
    // field.
    _titleTip->setVisible(!keyboard && _title->text().isEmpty());
    _contentTip->setVisible(!keyboard && _content->text().isEmpty());
    // Half the screen stands for the area above the keyboard. For a height of 960 the page is laid
    // out at 480, so the buttons move to y 370 and the content, starting at 10, is 370 high.
    setSize(global.scrWidth, keyboard ? global.scrHeight / 2.0 : global.scrHeight);
}

} // namespace app
