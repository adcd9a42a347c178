#pragma once

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace calendar {

// One category item as the category screens read and write it.
class SortData
{
public:
    SortData() = default;
    explicit SortData(const pugi::xml_node& item);

    // A null item is ignored.
    void setXmlList(const pugi::xml_node& item);
    // A new document holding one item with the attributes id, title, color and icon.
    std::shared_ptr<pugi::xml_document> xmlList() const;

    // The id a new category of the list takes; the list's next id moves past it. Never an id the
    // list already holds, whatever the stored next id says.
    static quint32 nextID(pugi::xml_node list);

    quint32 id = 0;
    QString title;
    double color = 0;
    // The icon as stored, without the title fallback.
    QString tip;
    quint32 xmlID = 0;
    bool addData = false;
};

} // namespace calendar
