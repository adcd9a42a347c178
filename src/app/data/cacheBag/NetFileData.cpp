#include "app/data/cacheBag/NetFileData.h"

namespace app {

NetFileData::NetFileData(const pub::XmlElement& xmlList)
{
    setXmlList(xmlList);
}

void NetFileData::setXmlList(const pub::XmlElement& xmlList)
{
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

std::vector<NetFileData> NetFileData::readList(const pub::XmlElement& list)
{
    std::vector<NetFileData> files;
    for (const pub::XmlElement& entry : list.children())
        files.emplace_back(entry);
    return files;
}

} // namespace app
