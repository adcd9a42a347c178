#pragma once

#include <QString>

namespace pub {

// The ids of the buttons that the app's questions and button rows offer; their handlers switch on
// these.
struct ButtonId
{
    static inline const QString ENTER = QStringLiteral("enter");
    static inline const QString CANCEL = QStringLiteral("cancel");
    static inline const QString CLOSE = QStringLiteral("close");
    static inline const QString BACK = QStringLiteral("back");
    // Make the new file; upgrade now; send the message.
    static inline const QString COMPLETE = QStringLiteral("complete");
    static inline const QString NOW = QStringLiteral("now");
    static inline const QString SEN = QStringLiteral("sen");
    // A sync conflict: keep the local copy, keep the cloud copy, or merge note by note.
    static inline const QString LOCAL = QStringLiteral("local");
    static inline const QString NET = QStringLiteral("net");
    static inline const QString USER = QStringLiteral("user");
    // The category screens: add, change, ask for management; the delete question's yes and no.
    static inline const QString NEW = QStringLiteral("new");
    static inline const QString EDIT = QStringLiteral("edit");
    static inline const QString SORT = QStringLiteral("sort");
    static inline const QString YES = QStringLiteral("yes");
    static inline const QString NO = QStringLiteral("no");
    // The account screens: log in, register, the forum site, log out; the file drawer's register.
    static inline const QString INTO = QStringLiteral("into");
    static inline const QString REGISTER = QStringLiteral("register");
    static inline const QString RESIGN = QStringLiteral("resign");
    static inline const QString BBS = QStringLiteral("bbs");
    static inline const QString EXIT = QStringLiteral("exit");
};

} // namespace pub
