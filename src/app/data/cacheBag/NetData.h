#pragma once

#include <QString>

namespace pugi {
class xml_node;
}

namespace app {

// The share record of a note file ("user.txt"): which server copy the file is and the version last
// synchronised with it. As XML it is one element "d".
class NetData
{
public:
    static inline const QString ADD = QStringLiteral("add");
    static inline const QString EDIT = QStringLiteral("edit");

    // A new record: state "1", join "1", top "0".
    NetData();
    explicit NetData(const pugi::xml_node& d);

    // Every stored field from the element's attributes; a missing attribute gives the empty text.
    void read(const pugi::xml_node& d);
    // The element "d" as text; `id` and `fn` always, the other attributes when not empty.
    QString toXMLString() const;
    // Appends a sharer to `users`, comma-separated.
    void addUser(const QString& uid);

    QString id;
    QString fileName;
    QString len;
    QString pw;
    QString state;
    QString join;
    QString msg;
    QString admin;
    QString users;
    QString top;
    // The version string last uploaded or downloaded; empty until the first sync.
    QString synchroTime;

    // Kept for the upload only; never written to the element.
    QString saveName;
    QString act;
    QString intr;
    QString version;
};

} // namespace app
