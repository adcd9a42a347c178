/*
 * Holds the short key strings under which a note's fields are stored. XmlObj both reads and writes
 * through them, so changing a string cuts existing records off from that field.
 */
#pragma once

#include <QString>

namespace calendar {

// The keys of a note record, and the two map keys beside them.
class XmlParam
{
public:
    // createXML stores the map's head record under this key, in the same map that getIndex
    // searches for note ids.
    static inline const QString HEAD = QStringLiteral("head");
    static inline const QString NET_DATA = QStringLiteral("netData");

    static inline const QString ID = QStringLiteral("id");
    // Read into useindex; the note's id has its own key above.
    static inline const QString INDEX = QStringLiteral("i");
    static inline const QString TITLE = QStringLiteral("t");
    static inline const QString CONTENT = QStringLiteral("m");
    static inline const QString COLOR = QStringLiteral("col");
    static inline const QString HEART = QStringLiteral("h");
    static inline const QString CREATE_DATE = QStringLiteral("d");
    // Holds a date, a week or month tag, or a repeat pattern.
    static inline const QString START = QStringLiteral("s");
    static inline const QString END = QStringLiteral("e");
    static inline const QString UID = QStringLiteral("uid");
    static inline const QString AUTHOR = QStringLiteral("u");
    static inline const QString SORTID = QStringLiteral("so");
    static inline const QString CLASSID = QStringLiteral("cl");
    static inline const QString FLAG = QStringLiteral("fl");
    static inline const QString STATUS = QStringLiteral("stu");
    static inline const QString REMIND = QStringLiteral("rm");
    // Absence reads as shared, while the flags around it read as off.
    static inline const QString SHARE = QStringLiteral("sh");
    static inline const QString LOCK = QStringLiteral("lo");
    static inline const QString READER = QStringLiteral("re");
    static inline const QString BACKLOG = QStringLiteral("bl");
};

} // namespace calendar
