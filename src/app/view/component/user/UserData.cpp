/*
 * Moves an account record between plain fields and one XML element, with m_xml as the kept copy of
 * that element. Incoming text goes through fromText to setXmlList, which fills both the fields and
 * m_xml. Outgoing data goes through xmlList, which reads the fields only while m_xml is null. Fill
 * the fields of a new record before the first xmlList or toStoreText call, since toStoreText calls
 * xmlList too.
 */
#include "app/view/component/user/UserData.h"

#include <pugixml.hpp>
#include <sstream>

namespace app {

namespace {

// Text that is missing, negative, too large or not a plain number gives 0: "12" gives 12, while
// "-3" and "12a" give 0.
unsigned toUnsigned(const QString& text)
{
    bool ok = false;
    const unsigned value = text.toUInt(&ok);
    return ok ? value : 0;
}

QString toText(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromStdString(out.str());
}

} // namespace

UserData::UserData(const QString& id_) : usernum(id_) {}

std::shared_ptr<UserData> UserData::fromText(const QString& text)
{
    const std::optional<pub::XmlElement> xml = pub::XmlElement::parse(text);
    if (!xml || xml->isNull())
        return nullptr;
    auto record = std::make_shared<UserData>();
    record->setXmlList(*xml);
    return record;
}

pub::XmlElement UserData::xmlList()
{
    if (!m_xml.isNull())
        return m_xml;
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("i");
    const auto write = [&element](const QString& attribute, const QString& value) {
        element.append_attribute(attribute.toUtf8().constData()).set_value(value.toUtf8().constData());
    };
    write(ID, id);
    write(BBSID, bbsid);
    write(FACE, face);
    write(NAME, name);
    write(USER_NUM, usernum);
    write(LEVEL, QString::number(level));
    write(SEX, sex);
    write(RECORD, QString::number(record));
    write(EMAIL, Email);
    write(PW, pw);
    // A failed parse leaves m_xml null, so the next call builds the element again.
    m_xml = pub::XmlElement::parse(toText(document)).value_or(pub::XmlElement());
    return m_xml;
}

void UserData::setXmlList(const pub::XmlElement& xml)
{
    if (xml.isNull())
        return;
    m_xml = xml;
    id = xml.attribute(ID);
    bbsid = xml.attribute(BBSID);
    face = xml.attribute(FACE);
    name = xml.attribute(NAME);
    usernum = xml.hasAttribute(USER_NUM) ? xml.attribute(USER_NUM) : QStringLiteral("0");
    level = toUnsigned(xml.attribute(LEVEL));
    sex = xml.attribute(SEX);
    record = toUnsigned(xml.attribute(RECORD));
    Email = xml.attribute(EMAIL);
    pw = xml.attribute(PW);
    state = xml.attribute(STATE);
    city = xml.attribute(CITY);
    date = xml.attribute(DATE);
    intoData = xml.attribute(INTO_DATE);
}

QString UserData::toStoreText()
{
    pugi::xml_document document;
    // The element is parsed into a separate document, so blanking the password below leaves m_xml
    // and pw as they were.
    const QByteArray text = xmlList().toXmlString().toUtf8();
    document.load_buffer(text.constData(), static_cast<size_t>(text.size()), pugi::parse_default,
                         pugi::encoding_utf8);
    pugi::xml_node element = document.document_element();
    pugi::xml_attribute password = element.attribute("pw");
    // A record without the attribute gets one, so the stored text carries pw="" in either case.
    if (!password)
        password = element.append_attribute("pw");
    password.set_value("");
    return toText(document);
}

} // namespace app
