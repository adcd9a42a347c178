#pragma once

#include "app/data/QxfFileData.h"
#include "platform/codec/ZipArchive.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// The two forms an input of note_file_fuzz takes. Most are a note file's bytes as they lie on disk.
// One that starts with the tag holds the archive's entries themselves, between separators, in the
// order of entryNames(): the archive's checksums turn down nearly every change made inside an entry,
// so this form lets changes reach the main data map, the category list and the share record.
namespace noteFileInput {

inline const QByteArray kTag = QByteArrayLiteral("QXF-ENTRIES\n");
inline const QByteArray kSeparator = QByteArrayLiteral("\n--entry--\n");

inline QStringList entryNames()
{
    return {app::QxfFileData::FN_DATA, app::QxfFileData::FN_SORT, app::QxfFileData::FN_VER,
            app::QxfFileData::FN_USER};
}

// The archive of an input in the entries form (entries past the last separator are absent); none
// for an input in the file form.
inline std::optional<platform::ZipArchive> entriesOf(const QByteArray& input)
{
    if (!input.startsWith(kTag))
        return std::nullopt;
    platform::ZipArchive zip;
    qsizetype at = kTag.size();
    for (const QString& name : entryNames()) {
        const qsizetype end = input.indexOf(kSeparator, at);
        zip.setEntry(name, input.mid(at, end < 0 ? -1 : end - at));
        if (end < 0)
            break;
        at = end + kSeparator.size();
    }
    return zip;
}

// The entries form of an archive; none when an entry holds the separator.
inline std::optional<QByteArray> inputOf(const platform::ZipArchive& zip)
{
    QByteArray input = kTag;
    const QStringList names = entryNames();
    for (const QString& name : names) {
        const QByteArray entry = zip.entry(name).value_or(QByteArray());
        if (entry.contains(kSeparator))
            return std::nullopt;
        input += entry;
        if (name != names.last())
            input += kSeparator;
    }
    return input;
}

} // namespace noteFileInput
