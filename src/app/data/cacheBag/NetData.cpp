/*
 * Converts a share record between its fields and the attributes of one XML element with pugixml.
 * Reading and writing use the same attribute names, and an empty field left out on writing reads
 * back as empty, so the stored fields survive the round trip.
 */
#include "app/data/cacheBag/NetData.h"

#include <pugixml.hpp>

#include <sstream>

namespace app {

namespace {

QString attr(const pugi::xml_node& d, const char* name)
{
    return QString::fromUtf8(d.attribute(name).value());
}

void put(pugi::xml_node& d, const char* name, const QString& value)
{
    // pugixml copies the text, so the temporary UTF-8 buffer need only last for this statement.
    d.append_attribute(name).set_value(value.toUtf8().constData());
}

void putIfSet(pugi::xml_node& d, const char* name, const QString& value)
{
    if (!value.isEmpty())
        put(d, name, value);
}

} // namespace

NetData::NetData()
    : state(QStringLiteral("1"))
    , join(QStringLiteral("1"))
    , top(QStringLiteral("0"))
{
}

NetData::NetData(const pugi::xml_node& d)
{
    // The defaults of a new record do not apply here: an element without "state" gives an empty
    // state, not "1".
    read(d);
}

void NetData::read(const pugi::xml_node& d)
{
    id = attr(d, "id");
    fileName = attr(d, "fn");
    len = attr(d, "len");
    pw = attr(d, "pw");
    state = attr(d, "state");
    join = attr(d, "join");
    msg = attr(d, "msg");
    admin = attr(d, "admin");
    users = attr(d, "users");
    top = attr(d, "top");
    synchroTime = attr(d, "syn");
}

QString NetData::toXMLString() const
{
    pugi::xml_document doc;
    pugi::xml_node d = doc.append_child("d");
    put(d, "id", id);
    put(d, "fn", fileName);
    putIfSet(d, "len", len);
    putIfSet(d, "pw", pw);
    putIfSet(d, "state", state);
    putIfSet(d, "join", join);
    putIfSet(d, "msg", msg);
    putIfSet(d, "admin", admin);
    putIfSet(d, "users", users);
    putIfSet(d, "top", top);
    putIfSet(d, "syn", synchroTime);
    std::ostringstream out;
    d.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

void NetData::addUser(const QString& uid)
{
    // The first sharer gets no comma: adding "a" and then "b" to an empty list gives "a,b".
    if (!users.isEmpty())
        users += QLatin1Char(',');
    users += uid;
}

} // namespace app
