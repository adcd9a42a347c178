/*
 * Builds the starting category list as XML: a root element with its attributes, then one item for
 * each row of a fixed table.
 */
#include "app/model/data/DefaultData.h"

namespace app {

std::shared_ptr<pugi::xml_document> DefaultData::sortMode()
{
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node list = doc->append_child("xml");
    list.append_attribute("cid") = "2";
    list.append_attribute("sel") = "0";
    struct Item { const char* id; const char* color; const char* title; const char* icon; };
    // pugixml copies these texts into the document, so a caller's edits never reach the table.
    static const Item items[] = {
        {"0", "12468143", "工作", "作"},
        {"1", "9123652", "生活", "生"},
    };
    for (const Item& it : items) {
        pugi::xml_node item = list.append_child("item");
        item.append_attribute("id") = it.id;
        item.append_attribute("color") = it.color;
        item.append_attribute("title") = it.title;
        item.append_attribute("icon") = it.icon;
    }
    return doc;
}

} // namespace app
