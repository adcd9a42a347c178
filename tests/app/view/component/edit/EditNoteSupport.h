#pragma once

#include "app/data/DataEncrypt.h"
#include "app/data/GlobalFile.h"
#include "app/data/GlobalSet.h"
#include "app/data/QxfFileData.h"
#include "app/view/component/edit/EditNote.h"
#include "calendar/data/DataManage.h"
#include "calendar/data/XmlObj.h"
#include "support/TempFolder.h"

#include <memory>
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

// As the calendar opens the editor: made once and shown, then re-shown; then the start, the end
// and last the note.
inline void openEditor(app::EditNote& editor, std::shared_ptr<calendar::XmlObj> note,
                       const platform::Date& start, const platform::Date& end)
{
    if (editor.stage())
        editor.intoActive();
    else
        editor.addToStage();
    editor.setStartDate(start);
    editor.setEndDate(end);
    editor.setXmlObj(std::move(note));
}
