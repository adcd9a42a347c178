#pragma once

#include "platform/core/Value.h"

#include <QString>

namespace platform {

// A named, persistent map of key to Value, kept as one AMF 3 object in "<name>.amf" in private
// storage and written there, atomically, after each change.
//
// The store holds snapshots: set() copies the value in and get() hands out a copy, so memory and file
// never differ. A record changed through another holder reaches the store only when it is set again.
// A missing file is an empty store; an unreadable or damaged one is an empty store and a trace line,
// and is replaced by the next write.
class LocalStore
{
public:
    // Reads the file at once. The name must be a bare file name.
    explicit LocalStore(const QString& name);

    // Undefined when the key is missing.
    Value get(const QString& key) const;
    bool contains(const QString& key) const;
    // Each returns whether the file was written.
    bool set(const QString& key, const Value& value);
    bool remove(const QString& key);
    bool clear();

    QString filePath() const { return m_path; }

private:
    void load();
    bool save() const;

    QString m_path;
    Value m_data = Value::object();
};

} // namespace platform
