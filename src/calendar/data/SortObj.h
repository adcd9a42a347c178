#pragma once

#include <QString>
#include <pugixml.hpp>

namespace calendar {

// One category as the calendar core hands it out.
class SortObj
{
public:
    // Reads an item of the category list; an empty mark falls back to the title's first character.
    void dataXML(const pugi::xml_node& item);

    QString id;
    QString title;
    double color = 0;
    QString tip;
    bool isDefault = false;
};

} // namespace calendar
