#pragma once

#include "platform/core/Value.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace app {

// The app state record "qxCache" in the store: view mode, open file, last update description and
// last sync start. The store keeps copies, so every setter saves the whole record.
class CacheActive
{
public:
    static inline const QString CACHE_ID = QStringLiteral("qxCache");

    // Reads the record from the store, or starts an empty one; returns it.
    platform::Value& readCache();
    // Whether the record reached storage.
    bool saveCache();

    QString currentMode();
    void setCurrentMode(const QString& value);
    QString currentFile();
    void setCurrentFile(const QString& value);
    // Null when the record holds none; parsed once, then the same document each time.
    std::shared_ptr<pugi::xml_document> upFile();
    // Keeps a copy of the node (or of a document's children) and stores its text.
    void setUpFile(const pugi::xml_node& value);
    // "2014-2-3 9点": the local date and hour of the last sync start.
    QString synDate();
    void setSynDate(const QString& value);

    // The record itself; a change made here reaches storage with the next save.
    platform::Value& data();

private:
    QString text(const QString& field);
    void setText(const QString& field, const QString& value);

    platform::Value _data;
    bool m_read = false;
    std::shared_ptr<pugi::xml_document> _upFile;
};

} // namespace app
