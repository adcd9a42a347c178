/*
 * Reads entries of the server's file list into plain text fields and writes one back as a pugixml
 * document of its own. The list reader builds each record through the constructor, which shares
 * its reading step with later refills.
 */
#include "app/data/cacheBag/NetFileData.h"

#include <utility>

namespace app {

NetFileData::NetFileData(const pub::XmlElement& xmlList)
{
    setXmlList(xmlList);
}

void NetFileData::setXmlList(const pub::XmlElement& xmlList)
{
    // Default construction passes a null element and stops here, with every field still empty.
    if (xmlList.isNull())
        return;
    id = xmlList.attribute(QStringLiteral("id"));
    file = xmlList.attribute(QStringLiteral("fn"));
    type = xmlList.attribute(QStringLiteral("type"));
    admin = xmlList.attribute(QStringLiteral("admin"));
    len = xmlList.attribute(QStringLiteral("len"));
    cd = xmlList.attribute(QStringLiteral("cd"));
    ed = xmlList.attribute(QStringLiteral("ed"));
}

std::shared_ptr<pugi::xml_document> NetFileData::xmlList() const
{
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_node item = doc->append_child("item");
    // The pairs refer to the fields instead of copying them, so they must not outlive this object.
    const std::pair<const char*, const QString&> attributes[] = {
        {"id", id}, {"type", type}, {"fn", file}, {"admin", admin}, {"len", len}, {"cd", cd}, {"ed", ed},
    };
    // Empty fields are written too, as attributes with an empty value.
    for (const auto& [name, value] : attributes)
        item.append_attribute(name) = value.toUtf8().constData();
    return doc;
}

std::vector<NetFileData> NetFileData::readList(const pub::XmlElement& list)
{
    std::vector<NetFileData> files;
    for (const pub::XmlElement& entry : list.children())
        files.emplace_back(entry);
    return files;
}

} // namespace app
