#pragma once

#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "support/TempFolder.h"

#include <optional>

// The note of that id as the open note file on disk in the documents folder holds it.
inline std::optional<calendar::XmlObj> noteOnDisk(const TempFolder& docs, const QString& id)
{
    const auto bytes =
        docs.read(QStringLiteral("QxFile/") + app::GlobalFile::getInstance().currentFile()->name());
    if (!bytes)
        return std::nullopt;
    const auto file = app::GlobalSet::byteToFileData(app::DataEncrypt().fileClear(*bytes).value_or(*bytes),
                                                     QStringLiteral("onDisk"));
    const platform::Value record = file ? file->mainXml().get(id) : platform::Value();
    if (!calendar::DataManage::isItemData(record))
        return std::nullopt;
    return calendar::XmlObj(record);
}
