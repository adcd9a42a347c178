#pragma once

#include "_public/_net/XmlElement.h"

#include <QString>
#include <memory>

namespace app {

// An account record: the form in which the account server sends an account, the local store keeps
// it and the login and registration forms fill it.
class UserData
{
public:
    // The attributes of the record element "i".
    static inline const QString ID = QStringLiteral("id");
    static inline const QString BBSID = QStringLiteral("bbsid");
    static inline const QString FACE = QStringLiteral("f");
    static inline const QString NAME = QStringLiteral("n");
    static inline const QString USER_NUM = QStringLiteral("u");
    static inline const QString LEVEL = QStringLiteral("l");
    static inline const QString SEX = QStringLiteral("s");
    static inline const QString RECORD = QStringLiteral("r");
    static inline const QString EMAIL = QStringLiteral("e");
    static inline const QString PW = QStringLiteral("pw");
    static inline const QString STATE = QStringLiteral("st");
    static inline const QString CITY = QStringLiteral("c");
    static inline const QString DATE = QStringLiteral("d");
    static inline const QString INTO_DATE = QStringLiteral("intod");

    explicit UserData(const QString& id_ = {});
    // A record read from a record element's text; none when the text holds no element.
    static std::shared_ptr<UserData> fromText(const QString& text);

    // The record element: built from the fields the first time it is asked for and kept from then
    // on, so later changes of the fields do not reach it.
    pub::XmlElement xmlList();
    // Keeps the element as the record and reads every field from it; a null element is ignored.
    void setXmlList(const pub::XmlElement& xml);
    // The record's text as the local store keeps it: the password attribute always empty.
    QString toStoreText();

    QString name = QStringLiteral("佚名");
    QString face;
    QString id;
    QString pw;
    QString state;
    QString usernum;
    QString sex;
    QString city;
    QString bbsid;
    QString date;
    QString intoData;
    QString Email;
    unsigned record = 0;
    unsigned level = 0;

private:
    pub::XmlElement m_xml;
};

} // namespace app
