/*
 * Serves a keyed map from memory and mirrors it to one file. The constructor loads the file once
 * through load(); after that, get() and contains() look only at m_data, while set(), remove() and
 * clear() change m_data first and then have save() rewrite the whole file.
 */
#include "platform/io/LocalStore.h"

#include "platform/codec/Amf3Reader.h"
#include "platform/codec/Amf3Writer.h"
#include "platform/core/Trace.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/Paths.h"

namespace platform {

namespace {

// A deep copy that keeps shared handles shared within the value, by the same bytes the file holds.
Value snapshot(const Value& value)
{
    return Amf3Reader::read(Amf3Writer::write(value)).value_or(Value());
}

} // namespace

// A name that joinBareName() refuses leaves m_path empty: load() then reads nothing and every
// save() returns false, so the store lives in memory only.
LocalStore::LocalStore(const QString& name)
    : m_path(Paths::joinBareName(Folders::storageFolder(), name + QStringLiteral(".amf")).value_or(QString()))
{
    load();
}

void LocalStore::load()
{
    if (m_path.isEmpty() || !Files::exists(m_path))
        return;
    const std::optional<QByteArray> bytes = Files::readBytesNow(m_path);
    if (!bytes) {
        trace(QStringLiteral("local store: cannot read %1, starting empty").arg(m_path));
        return;
    }
    QString error;
    const std::optional<Value> read = Amf3Reader::read(*bytes, &error);
    if (!read || !read->isObject()) {
        trace(QStringLiteral("local store: %1 is damaged (%2), starting empty")
                  .arg(m_path, read ? QStringLiteral("not an object") : error));
        return;
    }
    m_data = *read;
}

Value LocalStore::get(const QString& key) const
{
    return snapshot(m_data.get(key));
}

bool LocalStore::contains(const QString& key) const
{
    return m_data.has(key);
}

bool LocalStore::set(const QString& key, const Value& value)
{
    m_data.set(key, snapshot(value));
    // A failed save() does not undo the change in m_data. Because the whole map is written each
    // time, the next successful save() carries this change too.
    return save();
}

bool LocalStore::remove(const QString& key)
{
    m_data.remove(key);
    return save();
}

bool LocalStore::clear()
{
    m_data = Value::object();
    return save();
}

bool LocalStore::save() const
{
    if (m_path.isEmpty())
        return false;
    if (Files::writeAtomic(m_path, Amf3Writer::write(m_data), ParentFolders::Create))
        return true;
    trace(QStringLiteral("local store: cannot write %1").arg(m_path));
    return false;
}

} // namespace platform
