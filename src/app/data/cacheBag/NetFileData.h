#pragma once

#include "_public/_net/XmlElement.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace app {

// One file of the server file list: an entry element with the attributes id, fn, type, admin, len,
// cd and ed.
class NetFileData
{
public:
    explicit NetFileData(const pub::XmlElement& xmlList = {});

    // A null element leaves the fields as they are; a missing attribute gives the empty text.
    void setXmlList(const pub::XmlElement& xmlList);
    // A new document holding one element "item" with the attributes id, type, fn, admin, len, cd, ed.
    std::shared_ptr<pugi::xml_document> xmlList() const;

    // One entry per child element of the list reply, in order.
    static std::vector<NetFileData> readList(const pub::XmlElement& list);

    // The server file id: its folder on the server and the key of a delete.
    QString id;
    // The file name with its extension.
    QString file;
    // The file type without its dot.
    QString type;
    QString admin;
    QString len;
    QString cd;
    QString ed;
};

} // namespace app
