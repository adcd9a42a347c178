/*
 * Holds one stored record in memory, loading it on first use through data(), which the field
 * getters and setters share. The update description exists twice: as text inside the record and as
 * a parsed document kept beside it, so both have to change together.
 */
#include "app/view/component/control/CacheActive.h"

#include "_public/_control/Cache.h"
#include "platform/core/Trace.h"

#include <sstream>

namespace app {

platform::Value& CacheActive::readCache()
{
    _data = pub::Cache::getInstance().getData(CACHE_ID);
    if (!_data.isObject())
        _data = platform::Value::object();
    // The parsed document belongs to the record just replaced. A repeated read also drops changes
    // made through data() that were not saved.
    _upFile.reset();
    m_read = true;
    return _data;
}

platform::Value& CacheActive::data()
{
    // A save before the first read would put an empty record over the stored one.
    return m_read ? _data : readCache();
}

bool CacheActive::saveCache()
{
    return pub::Cache::getInstance().saveData(data(), CACHE_ID);
}

QString CacheActive::text(const QString& field)
{
    const platform::Value& value = data().get(field);
    // A missing field and a stored empty string look the same to the caller.
    return value.isUndefined() ? QString() : value.toString();
}

void CacheActive::setText(const QString& field, const QString& value)
{
    data().set(field, value);
    saveCache();
}

QString CacheActive::currentMode()
{
    return text(QStringLiteral("currentMode"));
}

void CacheActive::setCurrentMode(const QString& value)
{
    setText(QStringLiteral("currentMode"), value);
}

QString CacheActive::currentFile()
{
    return text(QStringLiteral("currentFile"));
}

void CacheActive::setCurrentFile(const QString& value)
{
    setText(QStringLiteral("currentFile"), value);
}

QString CacheActive::synDate()
{
    return text(QStringLiteral("synDate"));
}

void CacheActive::setSynDate(const QString& value)
{
    setText(QStringLiteral("synDate"), value);
}

std::shared_ptr<pugi::xml_document> CacheActive::upFile()
{
    if (_upFile)
        return _upFile;
    const platform::Value& stored = data().get(QStringLiteral("upFile"));
    if (stored.isUndefined())
        return nullptr;
    auto document = std::make_shared<pugi::xml_document>();
    const QByteArray text = stored.toString().toUtf8();
    // A failed parse is not remembered, so the next call tries the stored text again.
    if (!document->load_buffer(text.constData(), size_t(text.size()))) {
        platform::trace(QStringLiteral("qxCache: the stored update description is not XML"));
        return nullptr;
    }
    _upFile = document;
    return _upFile;
}

void CacheActive::setUpFile(const pugi::xml_node& value)
{
    auto document = std::make_shared<pugi::xml_document>();
    // pugixml does not append a document node to another document, so its children are copied one
    // by one; an element is copied whole with its subtree.
    if (value.type() == pugi::node_document) {
        for (const pugi::xml_node& child : value.children())
            document->append_copy(child);
    } else {
        document->append_copy(value);
    }
    std::ostringstream text;
    document->save(text, "", pugi::format_raw | pugi::format_no_declaration);
    // If this is the first use of the record, setText() loads it and clears this pointer; upFile()
    // then parses the new text.
    _upFile = document;
    setText(QStringLiteral("upFile"), QString::fromStdString(text.str()));
}

} // namespace app
