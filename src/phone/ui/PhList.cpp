/*
 * Turns an array or XML text into records and stacks one row object per record, while PhScrollBar
 * clips and drags the container that holds them. setData is the whole path: it removes the old
 * rows, refills the records through takeRecords and makes new rows through build. selData looks up
 * the same records by the scroller's index, so their order has to match the rows.
 */
#include "phone/ui/PhList.h"

#include "_public/_control/ChildCtrl.h"
#include "phone/data/PhoneInfo.h"
#include "phone/ui/PhScrollBar.h"
#include "platform/core/Trace.h"
#include "platform/display/Shape.h"

#include <cmath>
#include <pugixml.hpp>
#include <sstream>

namespace phone {

using platform::Value;

PhList::PhList(ListItemClass iListItem, double wid, double hei, bool showBar)
    : m_itemClass(std::move(iListItem)),
      m_width(wid == kScreenSize ? PhoneInfo::getInstance().scrWidth : wid),
      m_height(hei == kScreenSize ? PhoneInfo::getInstance().scrHeight : hei), m_showBar(showBar)
{
}

PhList::~PhList() = default;

void PhList::init()
{
    Container::init();
    content = addChild(platform::make<platform::Container>());
    scrollBar = addChild(platform::make<PhScrollBar>(content, m_width, m_height, m_showBar));
    scrollBar->smallScrollEnabled = true;
    // Comes after the content was added: maskShape puts the mask into the content's parent, which
    // must exist by then.
    content->setMask(scrollBar->maskShape());
}

void PhList::setWidth(double value)
{
    m_width = value;
    scrollBar->setWidth(value);
}

void PhList::setHeight(double value)
{
    m_height = value;
    scrollBar->setHeight(value);
}

void PhList::setData(const Value& value)
{
    _data = value;
    pub::ChildCtrl::getInstance().removeAll(content.get());
    takeRecords();
    build();
}

void PhList::takeRecords()
{
    records.clear();
    if (_data.isArray()) {
        for (qsizetype i = 0; i < _data.length(); ++i)
            records.push_back(_data.at(i));
        return;
    }
    if (!_data.isXml() || _data.stringValue().isEmpty())
        return;
    pugi::xml_document document;
    const QByteArray text = _data.stringValue().toUtf8();
    if (!document.load_buffer(text.constData(), size_t(text.size()))) {
        platform::trace(QStringLiteral("PhList: the data is no XML; the list stays empty"));
        return;
    }
    // A document's records are its top elements, an element's its child elements.
    const bool isDocument = _data.xmlForm() == Value::XmlForm::Document;
    // A root with two child elements gives one record as a document, the root itself, and two
    // records as an element.
    const pugi::xml_node node = isDocument ? pugi::xml_node(document) : document.document_element();
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        std::ostringstream out;
        child.print(out, "", pugi::format_raw);
        records.push_back(Value::xml(QString::fromStdString(out.str())));
    }
}

void PhList::build()
{
    double y = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::shared_ptr<IListItem> item = m_itemClass();
        item->setData(records[i]);
        item->setIndex(int(i));
        platform::DisplayObject& row = item->displayObject();
        row.setY(y);
        content->addChild(row.shared_from_this());
        // Set before the height is read, since a row may change its height with its width.
        row.setWidth(m_width);
        // Fractions are dropped so that rows start on whole pixels: rows 40.6 high start at 0, 40
        // and 80.
        y += std::trunc(row.height());
    }
}

Value PhList::selData() const
{
    const unsigned index = scrollBar->selIndex();
    // Covers an empty list as well as an index past the last record.
    return index < records.size() ? records[index] : Value::null();
}

} // namespace phone
